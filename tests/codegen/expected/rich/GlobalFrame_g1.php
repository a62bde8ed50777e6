<div class='' >
<p class=''>one
</p>


</div>
