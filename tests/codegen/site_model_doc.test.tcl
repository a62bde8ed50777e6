# A model written from docs/model.md's sentences alone, served on PHP-FPM
# behind nginx with docs/serving.md's lines (fpmlib.tcl): its start page
# is the page named index, a custom style block that the page takes styles
# its body, and a field of its form carries the check of the document's
# part "Form conditions", built by the document's code block as it stands
# (a definition with the parameter min, given 1900). The bare address
# answers with the start page, the check refuses an early year with its
# message above the form, whose field comes back empty, and a later year
# goes on to the action's success page. The form's select of three courts,
# without a size, is written size='0' and shows its first option again when
# the form is refused; the action's parameter that no field fills is unset
# for its operation. Every wait is bounded by a condition; the servers are
# stopped by their process ids.
source [file join [file dirname [info script]] fpmlib.tcl]
source [file join $::site::here .. .. examples webshop shop.tcl]

# The first code block below the heading of docs/model.md, as a script.
proc docBlock {heading} {
    set text [::cg::read [file join $::site::here .. .. docs model.md]]
    set at [string first "\n$heading\n" $text]
    if {$at < 0} { error "docs/model.md: no heading '$heading'" }
    set part [lindex [regexp -inline {^[^#]*} [string range $text [expr {$at + [string length $heading] + 2}] end]] 0]
    if {![regexp {(?:\n    [^\n]*)+} $part block]} { error "docs/model.md: no code block below '$heading'" }
    regsub -all -line {^    } [string trimleft $block \n] ""
}
proc status {r} { ::site::get $r status }
proc body {r} { ::site::get $r body }

file mkdir $::site::dir
try {
    # The application's parts; the database the test's server holds.
    set s [::cg::site]
    set root [dict get $s root]
    set zone [dict get $s zone]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} {
        ::cg::setv [dict get $s db] $role $value
    }
    # The style sheet site.css: the block note, a rule of the class .note,
    # taken by the page index.
    set note [shop::add [dict get $s sheet] custom [shop::new CustomStyleSheetBlock name note]]
    set pair [shop::add $note pairs [shop::new StyleSheetPair category Color attribute color]]
    shop::add $pair value [shop::new ColorValue color #c00000]
    set index [::cg::page $zone index Start]
    shop::set_ $index styleSheetBlock $note
    # The form of the start page, sent to the action record, whose success
    # page is done; its field year gets the document's check.
    set record [::cg::action $zone record [::cg::page $zone done Done]]
    set form [shop::add [::cg::frameOf $index] components [shop::new Formular action $record]]
    apply [list {root form} [docBlock "### Form conditions"]] $root $form
    # A select of courts without a size; the parameter note, which no field
    # fills, refused by the action's operation when it is set.
    set court [::cg::field $form FormularSelectElement name court label Court]
    shop::add $court options [shop::new FormularConstantSelectOption values {'Court 1', 'Court 2', 'Court 3'}]
    ::cg::actual WebNodeActualParam $form actualParams [::cg::webFormal $record court] Variable $court
    ::cg::webFormal $record note
    shop::add $record operations [shop::new PHPOperation content {if (isset($note)) { trigger_error('note is set', E_USER_ERROR); }}]
    set site [::site::generate $s]

    ::site::startDatabase
    ::fpm::serve [list $site]
    set r [::site::request ""]
    ::t::check "GET / answers the page index under serving.md's step 7" {
        list [status $r] [regexp {<title>Start</title>} [body $r]]
    } {200 1}
    ::t::check "... its body takes the class of the block the page names" {
        regexp {<body class='note'>} [body $r]
    } 1
    set css [::site::request site.css]
    ::t::check "the style sheet holds the block as the rule of the class .note" {
        list [status $css] [regexp {^\.note \{/\*Color Attributes \*/\s*color:#c00000;\s*\}} [body $css]]
    } {200 1}

    set r [::site::submit index.php "" {year 1850 court {Court 3}}]
    ::t::check "the document's check refuses a year before its parameter's 1900 with its message above the form" {
        list [status $r] [regexp {Fehler in Feld 'Year': too early</td></tr>.*<form } [body $r]]
    } {200 1}
    ::t::check "... and shows the form again with the field empty" {
        regexp {<input id='year' type='text' name='year' value=''>} [body $r]
    } 1
    ::t::check "... the select without a size as size='0', no option chosen: the browser shows the first, not the one sent" {
        set from [string first "<select name='court'" [body $r]]
        set select [string range [body $r] $from [string first </select> [body $r] $from]]
        list [regexp -inline {size='[^']*'} $select] [regexp -all -inline {<option[^>]*>} $select]
    } {size='0' {{<option value='Court 1'>} {<option value='Court 2'>} {<option value='Court 3'>}}}
    set r [::site::submit index.php "" {year 1950 court {Court 3}}]
    ::t::check "a year from 1900 passes: the action's success page, its parameter that no field fills unset" {
        list [status $r] [::site::get $r location]
    } {303 ./done.php}
} finally {
    ::fpm::stop
    ::site::finish
}
