<?php
// The mysql_* functions that a generated site calls, on mysqli, so that the
// site runs unchanged on PHP 7 and later, which no longer have them. Load
// it in front of every request with PHP's auto_prepend_file, e.g.
//   php -d auto_prepend_file=share/php/mysql_compat.php -S 127.0.0.1:8080 -t SITE
// A call without a link uses the connection opened last, as mysql_* did.
mysqli_report(MYSQLI_REPORT_OFF);
$GLOBALS['mysql_compat_link'] = null;

function mysql_compat_link($link)
{
    return $link ? $link : $GLOBALS['mysql_compat_link'];
}

function mysql_connect($host = null, $user = null, $password = null)
{
    $link = @mysqli_connect($host, $user, $password);
    if ($link) {
        $GLOBALS['mysql_compat_link'] = $link;
    }
    return $link;
}

function mysql_pconnect($host = null, $user = null, $password = null)
{
    return mysql_connect($host, $user, $password);
}

function mysql_select_db($name, $link = null)
{
    return mysqli_select_db(mysql_compat_link($link), $name);
}

function mysql_set_charset($charset, $link = null)
{
    return mysqli_set_charset(mysql_compat_link($link), $charset);
}

function mysql_query($query, $link = null)
{
    return mysqli_query(mysql_compat_link($link), $query);
}

function mysql_error($link = null)
{
    $link = mysql_compat_link($link);
    return $link ? mysqli_error($link) : mysqli_connect_error();
}

function mysql_real_escape_string($text, $link = null)
{
    return mysqli_real_escape_string(mysql_compat_link($link), (string) $text);
}

function mysql_num_fields($result)
{
    return mysqli_num_fields($result);
}

function mysql_field_name($result, $i)
{
    $field = mysqli_fetch_field_direct($result, $i);
    return $field ? $field->name : false;
}

function mysql_fetch_row($result)
{
    $row = mysqli_fetch_row($result);
    return $row === null ? false : $row;
}
