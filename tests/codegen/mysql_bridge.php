<?php
// Test-only: the mysql_* functions the generated site calls, on mysqli, for
// running it on PHP 8 (prepended to every request by the site test). A
// call without a link uses the connection opened last, as mysql_* did.
mysqli_report(MYSQLI_REPORT_OFF);
$GLOBALS['mysql_bridge_link'] = null;

function mysql_bridge_link($link)
{
    return $link ? $link : $GLOBALS['mysql_bridge_link'];
}

function mysql_connect($host = null, $user = null, $password = null)
{
    $link = @mysqli_connect($host, $user, $password);
    if ($link) {
        $GLOBALS['mysql_bridge_link'] = $link;
    }
    return $link;
}

function mysql_pconnect($host = null, $user = null, $password = null)
{
    return mysql_connect($host, $user, $password);
}

function mysql_select_db($name, $link = null)
{
    return mysqli_select_db(mysql_bridge_link($link), $name);
}

function mysql_query($query, $link = null)
{
    return mysqli_query(mysql_bridge_link($link), $query);
}

function mysql_error($link = null)
{
    $link = mysql_bridge_link($link);
    return $link ? mysqli_error($link) : mysqli_connect_error();
}

function mysql_real_escape_string($text, $link = null)
{
    return mysqli_real_escape_string(mysql_bridge_link($link), (string) $text);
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
