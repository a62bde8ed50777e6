<?php // Stelle Verbindung her mit Datenbank: 
// auf Host: :0
// Datenbanktyp: 
// Benutzer: 
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); exit; }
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
      error_log(log_text("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'"));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
   /* Die Sitzung ohne die Modi, unter denen der Server Texte anders liest, als sie geschrieben sind (\ als Zeichen, "..." als Name), dann geprüft */
   $quoting = array('NO_BACKSLASH_ESCAPES', 'ANSI_QUOTES', 'ANSI', 'DB2', 'MAXDB', 'MSSQL', 'ORACLE', 'POSTGRESQL');
   $modes = mysql_set_charset('utf8mb4', $link) ? mysql_query("SELECT @@SESSION.sql_mode", $link) : false;
   $modes = $modes ? mysql_fetch_row($modes) : false;
   if (! $modes || ! mysql_query("SET SESSION sql_mode = '" . implode(',', array_diff(explode(',', (string) $modes[0]), $quoting)) . "'", $link)) {
      error_log(log_text(mysql_error($link)));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
   $modes = mysql_query("SELECT @@SESSION.sql_mode", $link);
   $modes = $modes ? mysql_fetch_row($modes) : false;
   if (! $modes) {
      error_log(log_text('Abfrage des sql_mode der Sitzung fehlgeschlagen: ' . mysql_error($link)));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
   if (array_intersect(explode(',', (string) $modes[0]), $quoting)) {
      error_log(log_text('sql_mode der Sitzung liest Texte anders, als sie geschrieben sind: ' . $modes[0]));
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
return $link;
}

$link = connect();
?>