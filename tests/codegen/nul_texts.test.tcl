# A NUL in model texts and names: Tcl holds it as the bytes C0 80, which
# no generated file holds. Where the place takes it the file holds the
# byte 00 (markup, CSS, '...' literals, the model's PHP code); a "..."
# literal writes \000; a PHP or SQL name writes "_"; a file name, a
# field's or a page parameter's name holding one is refused, the refusal
# showing it as \x00. A character above U+FFFF, which Tcl holds as two
# surrogates, is written as its four UTF-8 bytes; a lone surrogate as
# U+FFFD.
source [file join [file dirname [info script]] cglib.tcl]

set s [::cg::site]
set root [dict get $s root]
set block [::cg::add [dict get $s sheet] custom [::cg::new CustomStyleSheetBlock name "ma\0in"]]
set page [::cg::page [dict get $s zone] start "a\0b"]
::cg::setv $page styleSheetBlock $block
set act [::cg::action [dict get $s zone] act $page]
set v [::cg::webFormal $act "v\0w"]
set frame [::cg::frameOf $page]
::cg::add $frame components [::cg::new Heading text "h\0i"]
set smile [encoding convertfrom utf-8 [binary format H* f09f9880]]
::cg::add $frame components [::cg::new Heading text "x${smile}y\uD800z"]
::cg::add [::cg::add $frame components [::c::Paragraph_new]] fragments [::cg::new TextFragment value "p\0q"]
set check [::cg::definition $root "ch\0eck" "if (\$fieldValue == \"\0\") { \$error = 'x'; }"]
set form [::cg::add $frame components [::cg::new Formular action $act]]
::cg::field $form FormularTextElement name name label "La\0bel" -check $check
::cg::field $form FormularCheckboxElement name box label Box value "o\0n"
::cg::actual WebNodeActualParam $form actualParams $v Constant "c\0d"
set table [::cg::add [dict get $s db] dataSources [::cg::new DataSourceDB name "t\0u"]]
::cg::typed [::cg::add $table columns [::cg::new DBColumn name "c\0ol"]]

set dir [::cg::freshDir]
::t::check "a model with NULs in texts and names is generated" {::cg::run $root $dir} [list ok [file join $dir globals.php]]
::t::check "... no file holds Tcl's form of NUL" {
    lmap f [::cg::files $dir] { if {[string first \xC0\x80 [::cg::read [file join $dir $f]]] < 0} continue; set f }
} {}
set pageFile [::cg::read [file join $dir start.php]]
set actionFile [::cg::read [file join $dir act.php]]
::t::cases "... each place holds it as it can" {
    {expr {[string first "<title>a\x00b</title>" $pageFile] >= 0}} ok 1
    {expr {[string first "<h0 class='' align=''>h\x00i</h0>" $pageFile] >= 0}} ok 1
    {expr {[string first "<p class=''>p\x00q" $pageFile] >= 0}} ok 1
    {expr {[string first "x\xF0\x9F\x98\x80y\xEF\xBF\xBDz" $pageFile] >= 0}} ok 1
    {expr {[string first "<body class='ma\x00in'>" $pageFile] >= 0}} ok 1
    {expr {[string first "type='checkbox' name='box' value='<?php echo xhtml_attr('o\x00n'); ?>'" $pageFile] >= 0}} ok 1
    {expr {[string first "array_map('xhtml_value', array('', 'o\x00n'))" $pageFile] >= 0}} ok 1
    {expr {[string first "\${'v\x00w'} = \"c\\000d\";" $actionFile] >= 0}} ok 1
    {expr {[string first "function ch_eck(\$fieldName, \$fieldValue)" $pageFile] >= 0}} ok 1
    {expr {[string first "if (\$fieldValue == \"\x00\")" $pageFile] >= 0}} ok 1
    {expr {[string first "ch_eck(\"La\\000bel\", " $pageFile] >= 0}} ok 1
}
::t::check "... the style sheet's selector" {::cg::read [file join $dir site.css]} ".ma\x00in \{\n\}\n\n\n\n"
::t::match "... the table and its column as SQL names" {::cg::read [file join $dir dbinit.php]} \
    {*DROP TABLE IF EXISTS t_u;CREATE TABLE t_u(c_ol char(255)*}
set php [auto_execok php]
if {$php ne ""} {
    foreach name [::cg::files $dir] {
        if {[file extension $name] ne ".php"} continue
        ::t::check "... php -l $name" {
            catch {exec {*}$php -l [file join $dir $name] 2>@1} out
            set out
        } "No syntax errors detected in [file join $dir $name]"
    }
}

# A file name: the style sheet's, named with a NUL, is refused, not written.
set s [::cg::site]
::cg::setv [dict get $s sheet] name "si\0te"
set dir [::cg::freshDir]
::t::check "a style sheet named with a NUL is refused" {::cg::run [dict get $s root] $dir} \
    [list error {Error during function execution: file name 'si\x00te.css' leaves the output directory}]
::t::check "... and no file of that name is written" {
    lmap f [::cg::files $dir] { if {![string match si* $f]} continue; set f }
} {}

# A field's or a page parameter's name: a NUL in it would not arrive (PHP
# cuts the name there), so the model is refused and writes no file.
set control {has a control character in its name, which a request does not carry as it stands}
foreach {what setup message} [list \
    "a field" {::cg::field [::cg::add $frame components [::cg::new Formular action $page]] FormularTextElement name "na\0me"} \
        "the field 'na\\x00me' of the page 'start' $control" \
    "a page parameter" {::cg::webFormal $page "v\0w"} "the parameter 'v\\x00w' of the page 'start' $control" \
] {
    set s [::cg::site]
    set page [::cg::page [dict get $s zone] start]
    set frame [::cg::frameOf $page]
    eval $setup
    set dir [::cg::freshDir]
    ::t::check "$what named with a NUL is refused" {::cg::run [dict get $s root] $dir} \
        [list error "Error during function execution: $message"]
    ::t::check "... no file is written" {::cg::files $dir} {}
}
::cg::cleanup
