<?php
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); exit; }
/* Werte aus Anfrage und Datenbank als Text der XHTML-Seite: von XML verbotene Zeichen als U+FFFD, ungültiges UTF-8 ersetzt */
function xhtml_text($value) {
   $text = preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\u{FFFD}", (string) $value);
   return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
$WebRolle_Array = Array();
?>
