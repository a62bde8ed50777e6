<?php
         
         
         /* Redirect zur TargetPage */
         header('HTTP/1.1 303 See Other');
         header("Location: http://" . $_SERVER['HTTP_HOST'] . dirname($_SERVER['PHP_SELF']) . "/done.php");
         ob_flush();
         exit;
         
      ?>
      