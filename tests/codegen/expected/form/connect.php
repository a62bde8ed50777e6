<?php // Stelle Verbindung her mit Datenbank: 
// auf Host: :0
// Datenbanktyp: 
// Benutzer: 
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
      error_log("Kein Zugriff auf '$host'/'$databaseName' mit: '$user'");
      trigger_error("DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal", E_USER_ERROR);
   }
return $link;
}

$link = connect();
?>