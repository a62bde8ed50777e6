<?php
$WebRolle_Array = Array('Admin', 'O\'Neil', 'Gast $x');
?>
