<?php
   if (!isset($form_checked_action) || $form_checked_action !== 'login.php') {
      http_response_code(404);
      header('X-Content-Type-Options: nosniff');
      header_remove('X-Powered-By');
      exit;
   }
   unset($form_checked_action);
   if (session_status() !== PHP_SESSION_ACTIVE) {
      ini_set('session.use_strict_mode', '1');
      ini_set('session.use_only_cookies', '1');
      ini_set('session.use_trans_sid', '0');
      session_cache_limiter('nocache');
      /* Der Schlüssel der Site: der ihrer Installation (SITE_KEY, ohne ihn ihr Ordner) für die Anwendung des Modells; ein SITE_KEY unter 32 Zeichen ist keiner */
      $site_key = getenv('SITE_KEY');
      if (is_string($site_key) && strlen($site_key) < 32) { trigger_error('SITE_KEY hat ' . strlen($site_key) . ' Bytes, ein Schlüssel der Site braucht mindestens 32', E_USER_ERROR); exit; }
      $site_key = hash_hmac('sha256', '4:shop,0:,0:,', is_string($site_key) ? $site_key : __DIR__);
      /* Name und Pfad der Sitzung sind die der Site: ihr Schlüssel und der Ordner des angefragten Skripts, wie ein Browser ihn sendet; vor einem Ordner mit , oder ;, die kein Pfad eines Cookies trägt, endet der Pfad */
      session_name('S' . substr($site_key, 0, 20));
      $session_path = rtrim(dirname(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '/'), '/') . '/';
      $session_path = substr($session_path, 0, strrpos(substr($session_path, 0, strcspn($session_path, ',;')), '/') + 1);
      $session_path = preg_replace_callback('~[^-A-Za-z0-9._\~!$&\'()*+=:@/[\]]~', function ($byte) { return sprintf('%%%02X', ord($byte[0])); }, $session_path);
      session_set_cookie_params(['path' => $session_path, 'httponly' => true, 'samesite' => 'Lax', 'secure' => !empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off']);
      session_start();
   }
   if (ob_get_level() === 0) { ob_start(); }
   $form_token = isset($_POST['form_token']) && is_string($_POST['form_token']) ? $_POST['form_token'] : '';
   $form_sent = isset($_POST['form_id']) && is_string($_POST['form_id']) ? $_POST['form_id'] : '';
   /* Das gezeigte Formular noch einmal, während sein erstes Senden läuft: warten auf dessen Antwort, die Sitzung neu gelesen, höchstens 30 Sekunden nach dem Nehmen */
   for ($form_wait = 0; $form_wait < 600 && is_int($_SESSION['form_ids'][$form_sent] ?? null) && time() < $_SESSION['form_ids'][$form_sent] + 30 && !headers_sent(); $form_wait++) { session_abort(); usleep(50000); session_start(); }
   /* ... nachdem es gelang: dieselbe Antwort, nichts läuft noch einmal */
   if (is_string($_SESSION['form_ids'][$form_sent] ?? null)) {
      header('HTTP/1.1 303 See Other');
      header('Location: ' . $_SESSION['form_ids'][$form_sent]);
      ob_flush();
      exit;
   }
   $form_refusal = !isset($_SESSION['form_token']) || !is_string($_SESSION['form_token']) || !hash_equals($_SESSION['form_token'], $form_token) ? 'sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)' : (($_SESSION['form_ids'][$form_sent] ?? null) !== true ? 'seine Kennung ist in der Sitzung nicht offen (schon gesendet oder abgelaufen)' : '');
   if ($form_refusal !== '') {
      /* Ein Formular, dessen Token nicht das der Sitzung ist oder dessen Kennung sie nicht offen hält: ins Log die Seite und der Grund, dem Besucher eine kurze Seite mit dem Weg zurück zu ihr */
      while (ob_get_level() > 0) { ob_end_clean(); }
      $form_script = isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '';
      error_log(log_text('Formular der Seite ' . $form_script . ' abgewiesen: ' . $form_refusal));
      $params = $_GET;
      unset($params['Submit'], $params['form_name'], $params['form_token']);
      $params = http_build_query($params);
      $form_link = './' . rawurlencode(substr(strrchr('/' . $form_script, '/'), 1)) . ($params === '' ? '' : '?' . $params);
      if (!headers_sent()) { http_response_code(403); header('Content-Type: text/html; charset=utf-8'); }
      echo '<!DOCTYPE html><html><head><title>Formular abgelehnt</title></head><body><p>Das Formular wurde von anderswo gesendet oder ist abgelaufen.</p><p><a href="', htmlspecialchars($form_link, ENT_QUOTES, 'UTF-8'), '">Zurück zum Formular</a></p></body></html>';
      exit;
   }
   $session_login = array(session_id(), $_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null);
   register_shutdown_function(function () {
      global $session_login, $form_taken;
      if (isset($session_login) && array_slice($session_login, 1) !== array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null)) {
         /* Die Sitzung der Kennung, mit der die Anfrage kam, endet, wie die Aktion sie auch hinterließ; weiter mit neuer Kennung, neuem Token und dem Schlüssel der Site, ohne den keine Seite Rollen und Benutzer der Sitzung nimmt */
         if (headers_sent()) {
            if (session_status() === PHP_SESSION_ACTIVE) { session_destroy(); }
         } else {
            $session_values = session_status() === PHP_SESSION_ACTIVE ? $_SESSION : null;
            if ($session_values !== null) { session_destroy(); }
            session_id($session_login[0]);
            session_start();
            if ($session_values === null) { $session_values = session_id() === $session_login[0] ? $_SESSION : array(); }
            session_regenerate_id(true);
            $_SESSION = $session_values;
            $_SESSION['form_token'] = bin2hex(random_bytes(32));
            $_SESSION['site_key'] = $GLOBALS['site_key'];
         }
         $session_login = array(session_id(), $_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null);
      }
      /* Ein genommenes Formular, dessen Aktion ohne Antwort endete (auf ihrer Fehlerseite, in einem Fehler, mit exit): ein neues Senden wird abgewiesen */
      if (isset($form_taken) && session_status() === PHP_SESSION_ACTIVE && is_int($_SESSION['form_ids'][$form_taken] ?? null)) { $_SESSION['form_ids'][$form_taken] = false; }
   });
   $permission_list = '';
   $session_roles = ($_SESSION['site_key'] ?? null) === $site_key && isset($_SESSION['Rollen_liste']) && is_string($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '';
   if ((strlen($permission_list) > 0) && (($_SESSION['site_key'] ?? null) !== $site_key || !isset($_SESSION['user_nickname'])))
   {
   header('Location: ./login.php');
   exit;
   } else {
   if ($session_roles !== $permission_list && $permission_list!='')
   {
   $ben_rollen = array_filter(explode(' ', $session_roles), 'strlen');
   $web_rollen = explode(' ', $permission_list);
   $result = array_intersect($ben_rollen, $web_rollen);
   $result1 = count($result);
   if ($result1 < 1) {
   header('Location: ./login.php');
   exit;
   }
   } else {
   }
   }
   include_once('connect.php');
   /* Das Formular ist genommen, bevor eine Operation läuft: mit der Zeit des Nehmens in die gespeicherte Sitzung */
   $form_taken = $form_sent;
   $_SESSION['form_ids'][$form_taken] = time();
   if (!headers_sent()) { session_write_close(); session_start(); }
   
   
   /* Redirect zur TargetPage */
   if (isset($session_login) && array_slice($session_login, 1) !== array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null)) {
      /* Die Sitzung der Kennung, mit der die Anfrage kam, endet, wie die Aktion sie auch hinterließ; weiter mit neuer Kennung, neuem Token und dem Schlüssel der Site, ohne den keine Seite Rollen und Benutzer der Sitzung nimmt */
      if (headers_sent()) {
         if (session_status() === PHP_SESSION_ACTIVE) { session_destroy(); }
      } else {
         $session_values = session_status() === PHP_SESSION_ACTIVE ? $_SESSION : null;
         if ($session_values !== null) { session_destroy(); }
         session_id($session_login[0]);
         session_start();
         if ($session_values === null) { $session_values = session_id() === $session_login[0] ? $_SESSION : array(); }
         session_regenerate_id(true);
         $_SESSION = $session_values;
         $_SESSION['form_token'] = bin2hex(random_bytes(32));
         $_SESSION['site_key'] = $GLOBALS['site_key'];
      }
      $session_login = array(session_id(), $_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null);
   }
   $params = http_build_query(array());
   $form_answer = './thanks.php' . ($params === '' ? '' : '?' . $params);
   /* Die Antwort, die dasselbe gezeigte Formular bei jedem neuen Senden bekommt */
   if (isset($form_taken) && session_status() === PHP_SESSION_ACTIVE) { $_SESSION['form_ids'][$form_taken] = $form_answer; }
   header('HTTP/1.1 303 See Other');
   header('Location: ' . $form_answer);
   ob_flush();
   exit;
   
?>
