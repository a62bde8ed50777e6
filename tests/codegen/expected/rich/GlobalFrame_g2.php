<div class='' >
<h1 class='' align=''>two</h1>


</div>
