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
      /* Der Schlüssel der Site: der ihrer Installation (SITE_KEY, ohne ihn ihr Ordner) für die Anwendung des Modells; ein SITE_KEY unter 32 Bytes ist keiner */
      $site_key = getenv('SITE_KEY');
      if (is_string($site_key) && strlen($site_key) < 32) { trigger_error('SITE_KEY hat ' . strlen($site_key) . ' Bytes, ein Schlüssel der Site braucht mindestens 32', E_USER_ERROR); exit; }
      $site_key = hash_hmac('sha256', '4:shop,0:,0:,', is_string($site_key) ? $site_key : __DIR__);
      /* Name und Pfad der Sitzung sind die der Site: ihr Schlüssel und der Ordner des angefragten Skripts, wie ein Browser ihn sendet; vor einem Ordner mit , oder ;, die kein Pfad eines Cookies trägt, endet der Pfad */
      session_name('S' . substr($site_key, 0, 20));
      $session_path = rtrim(dirname(isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '/'), '/') . '/';
      $session_path = substr($session_path, 0, strrpos(substr($session_path, 0, strcspn($session_path, ',;')), '/') + 1);
      $session_path = preg_replace_callback('~[^-A-Za-z0-9._\~!$&\'()*+=:@/[\]]~', function ($byte) { return sprintf('%%%02X', ord($byte[0])); }, $session_path);
      session_set_cookie_params(['path' => $session_path, 'httponly' => true, 'samesite' => 'Lax', 'secure' => !empty($_SERVER['HTTPS']) && $_SERVER['HTTPS'] !== 'off']);
      /* Zustand und Startzeit eines Prozesses dieses Rechners, wie Linux sie in /proc/PID/stat nennt; null, wo das System sie nicht nennt */
      if (!function_exists('process_stat')) {
         function process_stat($pid) {
            $stat = @file_get_contents('/proc/' . $pid . '/stat');
            $fields = is_string($stat) && strrpos($stat, ')') !== false ? explode(' ', substr($stat, strrpos($stat, ')') + 2)) : array();
            return isset($fields[19]) ? array($fields[0], $fields[19]) : null;
         }
      }
      /* Ein Aufruf des Speichers der Sitzung (session_start, session_write_close), der fehlschlägt, eine Ausnahme wirft (wie RedisException) oder beim Schreiben warnt (session_write_close meldet dann trotzdem Erfolg; eine Notiz oder ein Hinweis auf Veraltetes ist keine Warnung): die Sitzung endet ungeschrieben, ohne Cookie einer Sitzung, die PHP für den Speicher neu machte; was der Speicher meldet, das Passwort seines Pfads (auth=) und jede Kennung einer Sitzung darin (22 und mehr ihrer Zeichen) verdeckt, ist der letzte Fehler, nach einem Erfolg eine Zeile der Site im Log, nie eine Warnung von PHP; was @ unterdrückt oder error_reporting nicht meldet, bleibt ungesagt */
      if (!function_exists('session_store')) {
         /* Was strtr in dem verdeckt, was der Speicher meldet: sein Pfad, gelesen wie phpredis ihn liest (Server getrennt von Leerraum und Kommas, Parameter nach dem ersten ? von arg_separator.input, Namen dekodiert wie von parse_str) */
         /* Als *** verdeckt: der Wert jedes auth (auch AUTH, %61uth, auth[]) und jedes stream[passphrase], bis ein Parameter, den phpredis kennt, oder ein Server beginnt, und das Passwort vor dem @ eines Servers; so auch jeder Server allein, alles auch wie html_errors es nennt */
         function store_masks($path) {
            $separator = ini_get('arg_separator.input');
            $param_split = '/(' . ($separator === '' ? '(?!)' : '[' . preg_quote($separator, '/') . ']+') . ')/';
            $known = array('auth', 'database', 'persistent', 'persistent_id', 'prefix', 'read_timeout', 'retry_interval', 'stream', 'timeout', 'weight');
            $masks = array();
            /* Ein Passwort roh und dekodiert, dazu jedes Stück ab 4 Zeichen ohne Leerraum oder Komma an seinen Enden, das phpredis allein nennen kann (getaddrinfo for Stück); nie ein leerer Schlüssel, bei dem strtr warnt */
            $hide = function ($secret) use (&$masks) { for ($from = 0; $from + 4 <= strlen($secret); $from++) { for ($to = $from + 4; $to <= strlen($secret); $to++) { $piece = substr($secret, $from, $to - $from); if (trim($piece, " \t\n\r\v\f,") === $piece) { $masks[$piece] = '***'; } } } if ($secret !== '') { $masks[$secret] = '***'; } };
            $shown = ''; $secret = null;
            $pieces = preg_split('/([\s,]+)/', $path, -1, PREG_SPLIT_DELIM_CAPTURE);
            foreach ($pieces as $at => $piece) {
               if ($at % 2 === 1) { continue; }
               $blank = $at > 0 ? $pieces[$at - 1] : '';
               /* Nach einem Passwort gehört ein Stück zu ihm, außer es beginnt einen Server (Schema://, unix:, Host:Port) */
               $goes_on = $secret !== null && !preg_match('~^([A-Za-z][-+.A-Za-z0-9]*://|unix:|(\[[^\]]*\]|[-.A-Za-z0-9]+):[0-9]+([/?]|$))~', $piece);
               if (!$goes_on && $secret !== null) { $hide($secret); $secret = null; }
               $server = $goes_on ? '' : $piece;
               if (preg_match('~^([A-Za-z][-+.A-Za-z0-9]*://([^:@]*:)?)(.*)@~s', $server, $user)) { $hide($user[3]); $server = substr($server, strlen($user[0])); }
               $query = $goes_on ? -1 : strpos($server, '?');
               $shown_piece = ($user ? $user[1] . '***@' : '') . ($query === false ? $server : substr($server, 0, $query + 1));
               $cut = false;
               foreach ($query === false ? array() : preg_split($param_split, $goes_on ? $piece : substr($server, $query + 1), -1, PREG_SPLIT_DELIM_CAPTURE) as $i => $param) {
                  $sep = $i % 2 === 1 ? $param : ($i > 0 ? $sep : '');
                  if ($i % 2 === 1) { continue; }
                  parse_str(explode('=', $param, 2)[0], $named);
                  $name = strtolower((string) key($named));
                  if ($secret !== null && !in_array($name, $known, true)) { $secret .= ($i > 0 ? $sep : $blank) . $param; $cut = $cut || $i === 0; continue; }
                  if ($secret !== null) { $hide($secret); $secret = null; }
                  $eq = $name === 'auth' || $name === 'stream' && is_array(current($named)) && strtolower((string) key(current($named))) === 'passphrase' ? strpos($param, '=') : false;
                  $shown_piece .= $sep . ($eq === false ? $param : substr($param, 0, $eq + 1) . '***');
                  if ($eq !== false) { $secret = substr($param, $eq + 1); parse_str($param, $value); array_walk_recursive($value, function ($plain) use ($hide) { $hide((string) $plain); }); }
               }
               /* Ein Stück, das mit dem Passwort davor beginnt, zeigt sein Ende nach *** */
               if (($cut ? '***' : '') . $shown_piece !== $piece) { $masks[$piece] = ($cut ? '***' : '') . $shown_piece; }
               $shown .= ($cut ? '' : $blank) . $shown_piece;
            }
            if ($secret !== null) { $hide($secret); }
            if ($path !== '') { $masks[$path] = $shown; }
            foreach ($masks as $from => $to) { $masks[htmlspecialchars((string) $from, ENT_COMPAT | ENT_SUBSTITUTE)] = htmlspecialchars($to, ENT_COMPAT | ENT_SUBSTITUTE); }
            return $masks;
         }
         function session_store($call) {
            $said = array();
            $warned = false;
            set_error_handler(function ($errno, $errstr) use (&$said, &$warned) { if (error_reporting() & $errno) { $said[] = $errstr; $warned = $warned || ($errno & (E_NOTICE | E_USER_NOTICE | E_DEPRECATED | E_USER_DEPRECATED)) === 0; } return true; });
            try { $done = $call() && ($call !== 'session_write_close' || !$warned); } catch (Throwable $thrown) { $done = false; $said[] = get_class($thrown) . ': ' . $thrown->getMessage(); } finally { restore_error_handler(); }
            /* Das Passwort des Pfads verdeckt, wo immer der Speicher ihn nennt, dann jede Kennung einer Sitzung */
            $said = $said === array() ? '' : preg_replace('/[' . (array('4' => '0-9a-f', '5' => '0-9a-v')[ini_get('session.sid_bits_per_character')] ?? '-,0-9A-Za-z') . ']{22,}/', '[Kennung]', strtr(implode('; ', $said), store_masks((string) ini_get('session.save_path'))));
            if ($said !== '' && $done) { error_log(log_text('Sitzung mit Warnung: ihr Speicher ' . session_module_name() . ' meldet ' . $said)); } elseif ($said !== '') { @trigger_error($said, E_USER_WARNING); }
            if (!$done) { session_unstored(); }
            return $done;
         }
         function session_unstored() {
            if (!headers_sent()) { header_remove('Set-Cookie'); }
            if (session_status() === PHP_SESSION_ACTIVE) { session_abort(); }
         }
         /* Die Sitzung am Ende der Anfrage geschrieben, nach jeder anderen Funktion des Endes und nach der gesendeten Antwort: schlägt das fehl, eine Zeile ins Log, die den Speicher nennt, kein Fatal Error von PHP */
         register_shutdown_function(function () { register_shutdown_function(function () { while (ob_get_level() > 0) { ob_end_flush(); } flush(); if (session_status() === PHP_SESSION_ACTIVE && !session_store('session_write_close')) { error_log(log_text('Sitzung nicht zu speichern: ihr Speicher ' . session_module_name() . ' meldet ' . (error_get_last()['message'] ?? 'nichts'))); } }); });
      }
      error_clear_last();
      $session_started = session_store('session_start');
      /* Ein gezeigtes Formular noch einmal gesendet, vor allem anderen: läuft sein erstes Senden noch (lebt sein Prozess, derselbe seit dem Nehmen; einer eines anderen Rechners bis 30 Sekunden nach dem Nehmen), die Sitzung alle 50 ms neu gelesen; die Sitzung einer erneuerten Anmeldung führt nur das noch einmal gesendete Formular der Anmeldung, seine Felder die ihres ersten Sendens, bis 10 Minuten danach in die neue, solange diese Benutzer und Rollen der Anmeldung hält, jede andere Anfrage in eine leere */
      $form_sent = isset($_POST['form_id']) && is_string($_POST['form_id']) ? $_POST['form_id'] : '';
      for ($form_wait = 0; $session_started; $form_wait++) {
         if (isset($_SESSION['session_renewed'][1]) && is_string($_SESSION['session_renewed'][1])) {
            $session_pointer = $_SESSION['session_renewed'];
            $session_follow = $form_sent !== '' && hash_equals((string) $session_pointer[0], $form_sent) && time() < (int) ($session_pointer[2] ?? 0) + 600 && is_string($session_pointer[3] ?? null) && hash_equals($session_pointer[3], hash_hmac('sha256', serialize(array($_GET, $_POST)), $site_key));
            $session_renewed = $session_follow ? $session_pointer[1] : session_create_id();
            session_abort();
            session_id($session_renewed);
            if (!($session_started = session_store('session_start'))) { break; }
            if ($session_follow && !hash_equals(is_string($session_pointer[4] ?? null) ? $session_pointer[4] : '', hash_hmac('sha256', serialize(array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null)), $site_key))) { $session_renewed = session_create_id(); session_abort(); session_id($session_renewed); if (!($session_started = session_store('session_start'))) { break; } }
         }
         $form_state = $_SESSION['form_ids'][$form_sent] ?? true;
         $form_running = isset($form_state[2]) && is_array($form_state) && ($form_state[1] !== gethostname() || $form_state[2] !== getmypid() && (isset($form_state[3]) ? ($form_stat = process_stat((int) $form_state[2])) !== null && !in_array($form_stat[0], array('Z', 'X', 'x'), true) && $form_stat[1] === $form_state[3] : !function_exists('posix_kill') || posix_kill($form_state[2], 0) || posix_get_last_error() === 1));
         if (!$form_running || $form_wait === 600 || time() >= $form_state[0] + 30) { break; }
         session_abort(); usleep(50000); $session_started = session_store('session_start');
      }
      /* Eine Sitzung, die nicht zu starten oder zu lesen ist (ihr Speicher nicht zu erreichen, sein Ordner fehlt oder ist nicht zu schreiben): nichts weiter, die Fehlerseite der Site, ins Log der Speicher und was PHP sagte */
      if (!$session_started) { trigger_error('Sitzung nicht zu starten: ihr Speicher ' . session_module_name() . ' meldet ' . (error_get_last()['message'] ?? 'nichts'), E_USER_ERROR); exit; }
      if (is_string($form_state)) { header('HTTP/1.1 303 See Other'); header('Location: ' . $form_state); ob_flush(); exit; }
      if ($form_state !== true) {
         $form_refusal = array(409, $form_running ? 'sein erstes Senden hat nach 30 Sekunden keine Antwort' : 'sein erstes Senden endete ohne Antwort', 'Formular ohne Antwort', 'Das erste Senden dieses Formulars ' . ($form_running ? 'hat nach 30 Sekunden noch keine Antwort.' : 'endete ohne seine Antwort.') . ' Was es auftrug, kann ausgeführt worden sein: sehen Sie nach, bevor Sie es noch einmal senden.');
         /* Ein abgewiesenes Formular ($form_refusal: Status, Grund, Titel, Text): ins Log die Seite und der Grund, dem Besucher eine kurze Seite mit dem Weg zurück zu ihr */
         while (ob_get_level() > 0) { ob_end_clean(); }
         $form_script = isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '';
         error_log(log_text('Formular der Seite ' . $form_script . ' abgewiesen: ' . $form_refusal[1]));
         $params = $_GET;
         unset($params['Submit'], $params['form_name'], $params['form_token']);
         $params = http_build_query($params);
         $form_link = './' . rawurlencode(substr(strrchr('/' . $form_script, '/'), 1)) . ($params === '' ? '' : '?' . $params);
         if (!headers_sent()) { http_response_code($form_refusal[0]); header('Content-Type: text/html; charset=utf-8'); }
         echo '<!DOCTYPE html><html><head><title>', $form_refusal[2], '</title></head><body><p>', $form_refusal[3], '</p><p><a href="', htmlspecialchars($form_link, ENT_QUOTES, 'UTF-8'), '">Zurück zum Formular</a></p></body></html>';
         exit;
      }
   }
   if (ob_get_level() === 0) { ob_start(); }
   $form_token = isset($_POST['form_token']) && is_string($_POST['form_token']) ? $_POST['form_token'] : '';
   $form_sent = isset($_POST['form_id']) && is_string($_POST['form_id']) ? $_POST['form_id'] : '';
   /* Ein Token, das eine An- oder Abmeldung ersetzte, kennt die Sitzung nur als Hash mit dem Schlüssel der Site: es nennt den Grund, nimmt aber nichts */
   $form_before = is_string($_SESSION['form_token_before'] ?? null) && hash_equals($_SESSION['form_token_before'], hash_hmac('sha256', $form_token, $site_key)) ? (isset($_SESSION['user_nickname']) ? 'Anmeldung' : 'Abmeldung') : '';
   $form_refusal = !isset($_SESSION['form_token']) || !is_string($_SESSION['form_token']) || !hash_equals($_SESSION['form_token'], $form_token) ? ($form_before !== '' ? array(403, 'sein Token ist das der Sitzung vor der ' . $form_before . ' (vor ihr gezeigt)', 'Formular abgelehnt', 'Das Formular wurde vor der ' . $form_before . ' gezeigt und gilt nach ihr nicht mehr. Der Weg zurück zeigt es neu.') : array(403, 'sein Token ist nicht das der Sitzung (von anderswo gesendet oder abgelaufen)', 'Formular abgelehnt', 'Das Formular wurde von anderswo gesendet oder ist abgelaufen.')) : (($_SESSION['form_ids'][$form_sent] ?? null) !== true ? array(403, 'seine Kennung ist in der Sitzung nicht offen (abgelaufen)', 'Formular abgelehnt', 'Das Formular ist abgelaufen.') : null);
   if ($form_refusal !== null) {
      /* Ein abgewiesenes Formular ($form_refusal: Status, Grund, Titel, Text): ins Log die Seite und der Grund, dem Besucher eine kurze Seite mit dem Weg zurück zu ihr */
      while (ob_get_level() > 0) { ob_end_clean(); }
      $form_script = isset($_SERVER['SCRIPT_NAME']) && is_string($_SERVER['SCRIPT_NAME']) ? $_SERVER['SCRIPT_NAME'] : '';
      error_log(log_text('Formular der Seite ' . $form_script . ' abgewiesen: ' . $form_refusal[1]));
      $params = $_GET;
      unset($params['Submit'], $params['form_name'], $params['form_token']);
      $params = http_build_query($params);
      $form_link = './' . rawurlencode(substr(strrchr('/' . $form_script, '/'), 1)) . ($params === '' ? '' : '?' . $params);
      if (!headers_sent()) { http_response_code($form_refusal[0]); header('Content-Type: text/html; charset=utf-8'); }
      echo '<!DOCTYPE html><html><head><title>', $form_refusal[2], '</title></head><body><p>', $form_refusal[3], '</p><p><a href="', htmlspecialchars($form_link, ENT_QUOTES, 'UTF-8'), '">Zurück zum Formular</a></p></body></html>';
      exit;
   }
   /* Das Token der Sitzung, mit der die Aktion beginnt, als Hash mit dem Schlüssel der Site, genommen vor dem Code des Modells: das, welches eine An- oder Abmeldung ersetzt, auch wo dieser Code die Sitzung beendet */
   $form_token_before = hash_hmac('sha256', $form_token, $site_key);
   $session_login = array(session_id(), $_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null);
   register_shutdown_function(function () {
      global $session_login, $form_taken;
      if (isset($session_login) && array_slice($session_login, 1) !== array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null)) {
         /* Die Sitzung der Kennung, mit der die Anfrage kam, nennt danach nur noch einem neuen Senden des genommenen Formulars mit den Feldern seines ersten Sendens, 10 Minuten lang, die neue, wie die Aktion sie auch hinterließ; das ersetzte Token hält die neue nur als Hash mit dem Schlüssel der Site; weiter mit neuer Kennung, neuem Token und dem Schlüssel der Site, ohne den keine Seite Rollen und Benutzer der Sitzung nimmt */
         if (headers_sent()) {
            if (session_status() === PHP_SESSION_ACTIVE) { session_destroy(); }
         } else {
            /* Erst die neue Sitzung mit den Werten (eine Kennung, die die Aktion selbst machte, endet), dann die alte; die Kennungen nennt der Server */
            $session_values = session_status() === PHP_SESSION_ACTIVE ? $_SESSION : null;
            $session_renewed = session_create_id();
            if ($session_values !== null) { if (session_id() !== $session_login[0]) { session_destroy(); } else { session_abort(); } }
            ini_set('session.use_strict_mode', '0');
            /* Jedes Starten und Schreiben geprüft, beide Sitzungen neu gelesen (PHP meldet ein Schreiben, das der Speicher ablehnte, als Erfolg): hält die alte nicht nur den Verweis oder die neue nicht Benutzer und Rollen der Aktion, die Fehlerseite der Site, kein Cookie einer nicht gespeicherten Sitzung, in der alten weder Benutzer noch Rollen und das Nehmen ohne Antwort */
            error_clear_last(); $session_stored = true;
            if ($session_values === null) { session_id($session_login[0]); $session_stored = session_store('session_start'); $session_values = $_SESSION; session_abort(); }
            session_id($session_renewed); $session_stored = $session_stored && session_store('session_start'); $_SESSION = $session_values; $_SESSION['form_token_before'] = $GLOBALS['form_token_before'] ?? null; $_SESSION['form_token'] = bin2hex(random_bytes(32)); $_SESSION['site_key'] = $GLOBALS['site_key']; $session_stored = $session_stored && session_store('session_write_close');
            session_id($session_login[0]); $session_stored = $session_stored && session_store('session_start'); $session_pointed = array('session_renewed' => array(is_string($GLOBALS['form_taken'] ?? null) ? $GLOBALS['form_taken'] : '', $session_renewed, time(), hash_hmac('sha256', serialize(array($_GET, $_POST)), $GLOBALS['site_key']), hash_hmac('sha256', serialize(array($session_values['Rollen_liste'] ?? null, $session_values['user_nickname'] ?? null)), $GLOBALS['site_key']))); $_SESSION = $session_pointed; $session_stored = $session_stored && session_store('session_write_close');
            $session_stored = $session_stored && session_store('session_start') && $_SESSION === $session_pointed; session_abort();
            session_id($session_renewed); $session_stored = $session_stored && session_store('session_start') && array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null) === array($session_values['Rollen_liste'] ?? null, $session_values['user_nickname'] ?? null);
            if (!$session_stored) { $session_failure = 'Sitzung nicht zu erneuern: ihr Speicher ' . session_module_name() . ' meldet ' . (error_get_last()['message'] ?? 'nichts'); session_unstored(); session_id($session_login[0]); $session_login = null; session_store('session_start'); unset($_SESSION['Rollen_liste'], $_SESSION['user_nickname']); header_remove('Set-Cookie'); $GLOBALS['site_error_page'](E_USER_ERROR, $session_failure, __FILE__, __LINE__); }
         }
         $session_login = array(session_id(), $_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null);
      }
      /* Ein genommenes Formular, dessen Aktion ohne Antwort endete (auf ihrer Fehlerseite, in einem Fehler, mit exit): ein neues Senden wird abgewiesen */
      if (isset($form_taken) && session_status() === PHP_SESSION_ACTIVE && is_array($_SESSION['form_ids'][$form_taken] ?? null)) { $_SESSION['form_ids'][$form_taken] = false; }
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
   /* Das Formular ist genommen, bevor eine Operation läuft: mit der Zeit des Nehmens, dem Rechner, dem Prozess und seiner Startzeit in die gespeicherte Sitzung; hält die Sitzung, neu gelesen, das Nehmen nicht, läuft keine Operation, die Fehlerseite der Site, das Formular bleibt offen */
   $form_taken = $form_sent;
   $form_taking = array(time(), gethostname(), getmypid(), process_stat('self')[1] ?? null);
   $_SESSION['form_ids'][$form_taken] = $form_taking;
   error_clear_last();
   if (!headers_sent() && (!session_store('session_write_close') || !session_store('session_start') || ($_SESSION['form_ids'][$form_taken] ?? null) !== $form_taking)) {
      $form_taken = null;
      session_unstored();
      trigger_error('Formular nicht genommen: die Sitzung hält das Nehmen nicht, ihr Speicher ' . session_module_name() . ' meldet ' . (error_get_last()['message'] ?? 'nichts'), E_USER_ERROR);
      exit;
   }
   
   
   /* Redirect zur TargetPage */
   if (isset($session_login) && array_slice($session_login, 1) !== array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null)) {
      /* Die Sitzung der Kennung, mit der die Anfrage kam, nennt danach nur noch einem neuen Senden des genommenen Formulars mit den Feldern seines ersten Sendens, 10 Minuten lang, die neue, wie die Aktion sie auch hinterließ; das ersetzte Token hält die neue nur als Hash mit dem Schlüssel der Site; weiter mit neuer Kennung, neuem Token und dem Schlüssel der Site, ohne den keine Seite Rollen und Benutzer der Sitzung nimmt */
      if (headers_sent()) {
         if (session_status() === PHP_SESSION_ACTIVE) { session_destroy(); }
      } else {
         /* Erst die neue Sitzung mit den Werten (eine Kennung, die die Aktion selbst machte, endet), dann die alte; die Kennungen nennt der Server */
         $session_values = session_status() === PHP_SESSION_ACTIVE ? $_SESSION : null;
         $session_renewed = session_create_id();
         if ($session_values !== null) { if (session_id() !== $session_login[0]) { session_destroy(); } else { session_abort(); } }
         ini_set('session.use_strict_mode', '0');
         /* Jedes Starten und Schreiben geprüft, beide Sitzungen neu gelesen (PHP meldet ein Schreiben, das der Speicher ablehnte, als Erfolg): hält die alte nicht nur den Verweis oder die neue nicht Benutzer und Rollen der Aktion, die Fehlerseite der Site, kein Cookie einer nicht gespeicherten Sitzung, in der alten weder Benutzer noch Rollen und das Nehmen ohne Antwort */
         error_clear_last(); $session_stored = true;
         if ($session_values === null) { session_id($session_login[0]); $session_stored = session_store('session_start'); $session_values = $_SESSION; session_abort(); }
         session_id($session_renewed); $session_stored = $session_stored && session_store('session_start'); $_SESSION = $session_values; $_SESSION['form_token_before'] = $GLOBALS['form_token_before'] ?? null; $_SESSION['form_token'] = bin2hex(random_bytes(32)); $_SESSION['site_key'] = $GLOBALS['site_key']; $session_stored = $session_stored && session_store('session_write_close');
         session_id($session_login[0]); $session_stored = $session_stored && session_store('session_start'); $session_pointed = array('session_renewed' => array(is_string($GLOBALS['form_taken'] ?? null) ? $GLOBALS['form_taken'] : '', $session_renewed, time(), hash_hmac('sha256', serialize(array($_GET, $_POST)), $GLOBALS['site_key']), hash_hmac('sha256', serialize(array($session_values['Rollen_liste'] ?? null, $session_values['user_nickname'] ?? null)), $GLOBALS['site_key']))); $_SESSION = $session_pointed; $session_stored = $session_stored && session_store('session_write_close');
         $session_stored = $session_stored && session_store('session_start') && $_SESSION === $session_pointed; session_abort();
         session_id($session_renewed); $session_stored = $session_stored && session_store('session_start') && array($_SESSION['Rollen_liste'] ?? null, $_SESSION['user_nickname'] ?? null) === array($session_values['Rollen_liste'] ?? null, $session_values['user_nickname'] ?? null);
         if (!$session_stored) { $session_failure = 'Sitzung nicht zu erneuern: ihr Speicher ' . session_module_name() . ' meldet ' . (error_get_last()['message'] ?? 'nichts'); session_unstored(); session_id($session_login[0]); $session_login = null; session_store('session_start'); unset($_SESSION['Rollen_liste'], $_SESSION['user_nickname']); header_remove('Set-Cookie'); $GLOBALS['site_error_page'](E_USER_ERROR, $session_failure, __FILE__, __LINE__); }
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
