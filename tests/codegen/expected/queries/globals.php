<?php
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); exit; }
/* Werte aus Anfrage und Datenbank als Text der XHTML-Seite: von XML verbotene Zeichen als U+FFFD, ungültiges UTF-8 ersetzt */
function xhtml_text($value) {
   $text = preg_replace('/[\x00-\x08\x0B\x0C\x0E-\x1F]|\xEF\xBF[\xBE\xBF]/', "\u{FFFD}", (string) $value);
   return htmlspecialchars($text, ENT_QUOTES | ENT_SUBSTITUTE, 'UTF-8');
}
/* Ein Wert als Attribut wie bei xhtml_text, Tabulator und Zeilenumbruch als Zeichenreferenzen, die XML sonst zu Leerzeichen macht */
function xhtml_attr($value) {
   return strtr(xhtml_text($value), array("\t" => '&#9;', "\n" => '&#10;', "\r" => '&#13;'));
}
/* Der Wert, wie ein Browser ihn aus xhtml_attr zurückschickt: jeder Zeilenumbruch als CR LF */
function xhtml_value($value) {
   return preg_replace('/\r\n|\r|\n/', "\r\n", html_entity_decode(xhtml_text($value), ENT_QUOTES, 'UTF-8'));
}
$WebRolle_Array = Array();
?>
