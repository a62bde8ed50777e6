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
   <title>Start</title>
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
               include("save.php");
               
            }
         }
      ?>
      <form class='' action='start.php' method='POST'>
         <table cellpadding='3'>
         <tr><td><label for='who'>Name</label></td>
         <td><input id='who' type='text' name='who' value=''></input></td>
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
      