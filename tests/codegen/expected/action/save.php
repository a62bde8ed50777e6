<?php
         $name = $_REQUEST['who'];
         
         $city = "Berlin";
         
         
         /* Definition der DataBaseOperation */
         function addPerson($name, $city) {
         global $link;
            list($name, $city) = array_map('mysql_real_escape_string', array($name, $city));
            $result = mysql_query("insert into person (name, city) values ('$name', '$city')",$link);
            if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
            return $result;
         }
         
         /* Aufruf der DataBaseOperation */
         addPerson($name, $city);
         
         /* Definition der DataBaseOperation */
         
         
         /* Aufruf der DataBaseOperation */
         addPerson($name, $city);
         
         /* ErrorHandler-Funktion für die folgende PHPOperation */
         function oopsErrorHandler($errno, $errstr, $errfile, $errline)
         {
            switch ($errno) {
               case E_USER_ERROR:
                  header('HTTP/1.1 303 See Other');
                  header("Location: http://" . $_SERVER['HTTP_HOST'] . dirname($_SERVER['PHP_SELF']) . "/oops.php?errno=" . urlencode($errno) . "&errstr=" . urlencode($errstr) . "&errfile=" . urlencode($errfile) . "&errline=" . urlencode($errline));
                  ob_flush();
                  exit;
            }
         }
         /* Aktivieren des ErrorHandlers */
         set_error_handler("oopsErrorHandler");
         
         /* ErrorHandler-Funktion für die folgende PHPOperation */
         function laterErrorHandler($errno, $errstr, $errfile, $errline)
         {
            switch ($errno) {
               case E_USER_ERROR:
                  header('HTTP/1.1 303 See Other');
                  header("Location: http://" . $_SERVER['HTTP_HOST'] . dirname($_SERVER['PHP_SELF']) . "/later.php?errno=" . urlencode($errno) . "&errstr=" . urlencode($errstr) . "&errfile=" . urlencode($errfile) . "&errline=" . urlencode($errline));
                  ob_flush();
                  exit;
            }
         }
         /* Aktivieren des ErrorHandlers */
         set_error_handler("laterErrorHandler");
         
         /* Aktivieren des ErrorHandlers */
         set_error_handler("oopsErrorHandler");
         
         
         /* Start des benutzerdefinierten PHP-Codes */
         
         error_log("saved $name");
$count = 1; ?>
         
         /* Ende des benutzerdefinierten PHP-Codes */
         
         
         /* Redirect zur TargetPage */
         header('HTTP/1.1 303 See Other');
         header("Location: http://" . $_SERVER['HTTP_HOST'] . dirname($_SERVER['PHP_SELF']) . "/done.php");
         ob_flush();
         exit;
         
      ?>
      