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
      <title>Später</title>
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
      
      </div>
      <!-- Ausgeben des OutputBuffers -->
      <?php ob_flush(); ?>
      </body>
      </html>
      