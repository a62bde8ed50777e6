<?php // Stelle Verbindung her mit Datenbank: 
// auf Host: :0
// Datenbanktyp: 
// Benutzer: 
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); exit; }
function connect(){
$host="";
   $user="";
   $password="";
   $databaseName="";
   $link = mysql_pconnect($host, $user, $password);
   if (! $link){
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
      exit;
   }
   $res = mysql_select_db($databaseName, $link);
   if (! $res) {
      error_log(addcslashes("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'", "\0..\37\177\\"));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
   if (! mysql_set_charset('utf8mb4', $link) || ! mysql_query("SET SESSION sql_mode = TRIM(BOTH ',' FROM REPLACE(CONCAT(',', @@SESSION.sql_mode, ','), ',NO_BACKSLASH_ESCAPES,', ','))", $link)) {
      error_log(addcslashes(mysql_error($link), "\0..\37\177\\"));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
return $link;
}

$link = connect();
?>