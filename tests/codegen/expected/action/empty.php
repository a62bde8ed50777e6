<?php
   if (session_status() !== PHP_SESSION_ACTIVE) {
      ini_set('session.use_strict_mode', '1');
      session_set_cookie_params(['httponly' => true, 'samesite' => 'Lax']);
      session_start();
   }
   if (ob_get_level() === 0) { ob_start(); }
   $form_token = isset($_REQUEST['form_token']) && is_string($_REQUEST['form_token']) ? $_REQUEST['form_token'] : '';
   if (!isset($_SESSION['form_token']) || !is_string($_SESSION['form_token']) || !hash_equals($_SESSION['form_token'], $form_token)) {
      while (ob_get_level() > 0) { ob_end_clean(); }
      http_response_code(403);
      exit;
   }
   $permission_list = '';
   $session_roles = isset($_SESSION['Rollen_liste']) && is_string($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '';
   if ((strlen($permission_list) > 0) && (!isset($_SESSION['user_nickname'])))
   {
   header('Location: login.php');
   exit;
   } else {
   if ($session_roles != $permission_list && $permission_list!='')
   {
   $ben_rollen = explode(' ', $session_roles);
   $web_rollen = explode(' ', $permission_list);
   $result = array_intersect($ben_rollen, $web_rollen);
   $result1 = count($result);
   if ($result1 < 1) {
   header('Location: login.php');
   exit;
   }
   } else {
   }
   }
   include_once('connect.php');
   
   
   /* Redirect zur TargetPage */
   header('HTTP/1.1 303 See Other');
   header('Location: done.php');
   ob_flush();
   exit;
   
?>
