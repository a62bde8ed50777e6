<?php 
if (isset($_SERVER['SCRIPT_FILENAME']) && realpath($_SERVER['SCRIPT_FILENAME']) === __FILE__) { http_response_code(404); header('X-Content-Type-Options: nosniff'); header_remove('X-Powered-By'); exit; }
$navigationbar_alignment="";
if (!$navigationbar_alignment){ $navigationbar_alignment='left'; };
$navigationbar_textwrap="wrap";
$navigationbar_display="$navigationbar_alignment";
if (!($navigationbar_alignment == "left" || $navigationbar_alignment == "right")){
	$navigationbar_textwrap ="nowrap";
       $navigationbar_display ="inline";
}
echo "<ul class=\"navigationbar\" style=\"float: $navigationbar_alignment; white-space: $navigationbar_textwrap\">";
$navelementsarr 	= array();
$navelementsarrname 	= array();
$navelementsarrwebzone = array();

for($i=0;$i<sizeof($navelementsarr);$i++){
if (webZoneAllowed($navelementsarruserlist[$i])){
echo "<li style=\"display: $navigationbar_display\"><a class=\"nav\" href=\"$navelementsarr[$i]\">$navelementsarrname[$i]</a></li>";
} 
} 
echo "</ul><br clear='all'></br>
";
function webZoneAllowed($permission_list)
{
$web_rollen = explode(' ', $permission_list);
$session_roles = ($_SESSION['site_key'] ?? null) === $GLOBALS['site_key'] && isset($_SESSION['Rollen_liste']) && is_string($_SESSION['Rollen_liste']) ? $_SESSION['Rollen_liste'] : '';
$ben_rollen = array_filter(explode(' ', $session_roles), 'strlen');
if ((strlen($permission_list) > 0) && (($_SESSION['site_key'] ?? null) !== $GLOBALS['site_key'] || !isset($_SESSION['user_nickname'])))
{
return false;
} else {
if ($session_roles !== $permission_list && $permission_list!='')
{
$result = array_intersect($ben_rollen, $web_rollen);
$result1 = count($result);
if ($result1 < 1)
{
return false;
}
else {
return true;
}
}
 else {
return true;
}
}
}
?>
