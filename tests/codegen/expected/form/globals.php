<?php
$WebRolle_Array = Array();
?>
