<?php
   /* Starten des OutputBuffering */
   ob_start();
   session_start();
   $permission_list = '';
   if ((strlen($permission_list) > 0) && (!isset($_SESSION['user_nickname'])))
   {
   header('Location: login.php');
   exit;
   } else {
   if ($_SESSION['Rollen_liste'] != $permission_list && $permission_list!='')
   {
   $ben_rollen = explode(' ', $_SESSION['Rollen_liste']);
   $web_rollen = explode(' ', $permission_list);
   $result = array_intersect($ben_rollen, $web_rollen);
   $result1 = count($result);
   if ($result1 < 1) {
   header('Location: login.php');
   exit;
   }
   } else {
   if ($_SERVER['SERVER_PROTOCOL'] == 'HTTP/1.1' &&
   isset($_SERVER['HTTP_ACCEPT']) &&
   preg_match('|application/xhtml\+xml(?!\s*;\s*q=0)|', $_SERVER['HTTP_ACCEPT'])) {
   header('Content-Type: application/xhtml+xml; charset=utf-8');
   header('Vary: Negotiate,Accept');
   } else {
   header('Content-Type: text/html; charset=utf-8');
   header('Vary: Negotiate,Accept');
   }
   }
   }
   echo '<?xml version="1.0" encoding="utf-8"?>', "
"; ?>
   <!DOCTYPE html PUBLIC "-//W3C//DTD XHTML 1.1//EN"
   "http://www.w3.org/TR/xhtml11/DTD/xhtml11.dtd">
   <html xmlns="http://www.w3.org/1999/xhtml">
   <head>
   <meta http-equiv='content-type' content='application/xhtml+xml; charset=utf-8'> </meta>
   <title>Bestellung</title>
   <link rel="stylesheet" media="all" type="text/css" href="site.css"> </link>
   <?php Include('meta.dat');?>
   <?php Include('connect.php');?>
   <?php Include('globals.php');?>
   <?php
      
   ?>
   </head>
   <body class=''>
   <?php Include('navigationbar.php');?>
   <div class='' >
   <!-- Start Formular -->
   <?php
      /* Konsistenz-Checks */
      if (!empty($_REQUEST['Submit'])) {
         $condresult = array();
         /* Definition von Konsistenzcheck-Funktionen */
         
         
         function maxLength($fieldName, $fieldValue, $max) {
            if (strlen($fieldValue) > $max) { $error = "zu lang"; }
            if (!empty($error)) { return array($fieldName => $error); }
            else { return array(); }
         }
         
         function notEmpty($fieldName, $fieldValue) {
            if (trim($fieldValue) == '') { $error = 'leer'; }
            if (!empty($error)) { return array($fieldName => $error); }
            else { return array(); }
         }
         
         /* Aufruf des Konsistenzchecks */
         $condresult = $condresult + notEmpty("Name <you>", $_REQUEST['who']);
         
         /* Aufruf des Konsistenzchecks */
         $condresult = $condresult + maxLength("Notiz", $_REQUEST['note'], 80);
         
         /* Aufruf des Konsistenzchecks */
         $condresult = $condresult + notEmpty("Passwort", $_REQUEST['pw']);
         
         
         
         
         
         
         
         
         if (count($condresult) > 0) {
            $keys = array_keys($condresult);
            echo "<table cellpadding='3'>
";
            for ($i = 0; $i < count($keys); $i++) {
               $key = $keys[$i];
               echo "<tr><td>Fehler in Feld '".htmlspecialchars($key, ENT_QUOTES, 'UTF-8')."': ".htmlspecialchars($condresult[$key], ENT_QUOTES, 'UTF-8')."</td></tr>
";
            }
            echo "</table><br clear='all'></br>
";
            } else {
               /* Einbinden der aufgerufenen Action */
               $params = preg_replace('/\/.*?\?/', '?', $_SERVER['REQUEST_URI']);
               $params = preg_replace('/(\&|\?)Submit=Submit/', '', $params);
               header('HTTP/1.1 303 See Other');
               header("Location: http://" . $_SERVER['HTTP_HOST'] . dirname($_SERVER['PHP_SELF']) . "/thanks.php" . $params );
               ob_flush();
               exit;
            }
         }
      ?>
      <form class='form' action='order.php' method='GET'>
         <table cellpadding='3'>
         <tr><td><label for='who'>Name &lt;you&gt;</label></td>
         <td><input id='who' type='text' name='who' value=''></input></td>
         <td>your name</td></tr>
         
         <tr><td><label for='note'>Notiz</label></td>
         <td><textarea id='note' name='note'><?php echo htmlspecialchars($who, ENT_QUOTES, 'UTF-8'); ?></textarea></td>
         <td></td></tr>
         
         <tr><td><label for='pw'>Passwort</label></td>
         <td><input id='pw' type='password' name='pw' value=''></input></td>
         <td></td></tr>
         
         <tr><td><label for='news'>News</label></td>
         <td><input id='news' type='checkbox' name='news' value='yes'> </input></td></tr>
         
         <tr><td><label for='terms'>AGB's</label></td>
         <td><input id='terms' type='checkbox' name='terms' value='ok'> </input></td></tr>
         
         <tr><td><label for='pay'>Karte</label></td>
         <td><input id='pay' type='radio' name='pay' value='card'> </input></td></tr>
         
         <tr><td><label for='pay'>Rechnung</label></td>
         <td><input id='pay' type='radio' name='pay' value='bill'> </input></td></tr>
         
         <tr><td><label for='pay'>Bar</label></td>
         <td><input id='pay' type='radio' name='pay' value='cash'> </input></td></tr>
         
         
         
         <tr><td><p>Farbe</p></td>
         <td><select name='colour' size='1' >
            <?php
               $values = array('rot', 'blau');
               for ($i = 0; $i < count($values); $i++) {
                  echo "<option> ".htmlspecialchars($values[$i], ENT_QUOTES, 'UTF-8')." </option>";
               }
            ?>
            
         </select></td>
         <td></td></tr>
         
         <tr><td><p>Stadt</p></td>
         <td><select name='city' size='3' multiple='true'>
            <?php
               function cities($country) {
               global $link;
                  list($country) = array_map('mysql_real_escape_string', array($country));
                  $result = mysql_query("select name from city where country = '$country'",$link);
                  if (! $result) { trigger_error(mysql_error(), E_USER_ERROR); }
                  return $result;
               }
               $options = cities("DE");
               $texts = array(); while ($row = mysql_fetch_row($options)) { $texts[] = $row[0]; } $options = $texts;
               for ($i = 0; $i < count($options); $i++) {
                  echo "<option> ".htmlspecialchars($options[$i], ENT_QUOTES, 'UTF-8')." </option>";
               }
            ?>
            
         </select></td>
         <td>Ort</td></tr>
         
         <tr><td><p>Größe</p></td>
         <td><select name='size' size='1' >
            <?php
               $values = array();
               $values = range(36, 46, 2);
               for ($i = 0; $i < count($values); $i++) {
                  echo "<option> ".htmlspecialchars($values[$i], ENT_QUOTES, 'UTF-8')." </option>";
               }
            ?>
            
         </select></td>
         <td></td></tr>
         
         
         <tr><td></td><td><input type='submit' name='Submit' value='Submit'></input>
         <input type='reset' name='Reset' value='Reset'></input></td></tr>
         </table><br clear='all'></br>
      </form>
      <!-- Ende Formular -->
      
      
      </div>
      <!-- Ausgeben des OutputBuffers -->
      <?php ob_flush(); ?>
      </body>
      </html>
      