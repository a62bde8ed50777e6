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
      echo "DB Verbindung fehlgeschlagen! Versuchen Sie es später nochmal\n";
      echo "Kein Zugriff auf '$host'/'$databaseName' mit: '$user'\n";
      exit(1);
   }
   if (! mysql_select_db($databaseName, $link)) {
      echo "Kein Zugriff auf '$host'/'$databaseName' mit: '$user'\n";
      exit(1);
   }
   if (! mysql_set_charset('utf8mb4', $link)) {
      echo "Anfrage fehlgeschlagen: " . mysql_error() . "\n";
      exit(1);
   }
   return $link;
   }

function createDBScheme(){
   $host="";
      $user="";
      $password="";
      $databaseName="";
      $link = connect();
       $query ="DROP TABLE IF EXISTS person;CREATE TABLE person(name char(255)
) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_520_ci";
       $result = mysql_exec_batch($query, $link, true);
       if (!$result){
       	echo "Anfrage fehlgeschlagen: " . mysql_error() . "\n";
         	echo "Konnte Datenbank Schema nicht erstellen, bitte überprüfen Sie Ihre Angaben.\n";
         	exit(1);
       }else{
         echo "Datenbankschema erfolgreich erstellt.\n";
         }
      }
      function mysql_exec_batch ($p_query, $link, $p_transaction_safe = true) {if ($p_transaction_safe) { $p_query = 'START TRANSACTION;' . $p_query . '; COMMIT;'; }; $query_split = preg_split ("/[;]+/", $p_query); foreach ($query_split as $command_line) { $command_line = trim($command_line); if ($command_line != '') {   $query_result = mysql_query($command_line,$link);   if ($query_result == 0) {     break;   }; };}; return $query_result;}
      if (PHP_SAPI !== 'cli') {
      http_response_code(403);
      header('X-Content-Type-Options: nosniff');
      header_remove('X-Powered-By');
      exit;
      }
      $action = isset($_SERVER['argv'][1]) ? $_SERVER['argv'][1] : '';
      if($action=="create")
      createDBScheme();
      else{
      echo "Aufruf: php dbinit.php create
";
      exit(1);
      }
      ?>