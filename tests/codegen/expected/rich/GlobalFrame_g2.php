<?php
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); exit; }
?>
<div class='' >
<h1 class='' align=''>two</h1>


</div>
