# Fields, request names and frames as headless Chromium (through
# ChromeDriver on 127.0.0.1) meets them, on PHP and MariaDB: a value with
# a tab, a line break and two blanks in every kind of field comes back
# exactly as printed (but for the line break a one-line field drops) and
# passes the checks; fields and page parameters named with a blank, a dot,
# "[" and "]" arrive, and a form keeps the page's parameters but its own
# fields; a page of another origin that frames a page of the site shows
# nothing of it, while a frame of the site's own origin shows it. Every
# wait is bounded; the servers and the browser are stopped at the end,
# whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

set value "Tab\tLine\nTwo  Blanks"
# The names of the fields of kinds and of the action keep's parameters.
set kinds {{t x} FormularTextElement t a.rea FormularTextAreaElement a {w[p} FormularPasswordElement w
    {b]x} FormularCheckboxElement b {r r} FormularRadioGroupElement r s.s FormularSelectElement s}
# The parameters of the page named and the fields of ask mapped to them.
set names {{a b} {f 1} c.d f.2 {e[f} {f[3} {g]h} {f]4}}

# The site fld: the page kinds (parameter v, each text field's preset)
# sends a field of every kind to the action keep, which stores them in
# kept and goes on to done with the text field's value as its parameter
# n.1; the page ask sends four fields by GET to the page named, whose
# parameters they are; its parameter h.i nothing maps.
proc fieldSite {} {
    set s [::cg::site fld]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} { ::cg::setv $db $role $value }
    set kept [::cg::add $db dataSources [::cg::new DataSourceDB name kept]]
    set insert [::cg::add $db dataSourceModifications [::cg::new DataSourceInsert name keepAll targetDataSource $kept]]
    set done [::cg::page $zone done Danke]
    set n1 [::cg::webFormal $done n.1]
    ::cg::add [::cg::add [::cg::frameOf $done] components [::c::Paragraph_new]] fragments [::cg::new OutputElement content $n1]
    set keep [::cg::action $zone keep $done]
    set op [::cg::add $keep operations [::cg::new DataBaseOperation filter $insert]]
    set page [::cg::page $zone kinds Felder]
    ::cg::add [::cg::frameOf $page] components [::cg::new Heading text "Alle Felder" level 1]
    set v [::cg::webFormal $page v]
    set f [::cg::add [::cg::frameOf $page] components [::cg::new Formular action $keep]]
    foreach {name type column} $::kinds {
        ::cg::typed [::cg::add $kept columns [::cg::new DBColumn name $column]]
        set param [::cg::webFormal $keep $column]
        ::cg::actual DataSourceActualParam $op params [::cg::dsFormal $insert formalParams $column] Variable $param
        set options [dict get {
            FormularTextElement {pvalue @v} FormularTextAreaElement {pvalue @v} FormularPasswordElement {pvalue @v}
            FormularCheckboxElement {value @value} FormularRadioGroupElement {} FormularSelectElement {size 1}
        } $type]
        set field [::cg::field $f $type name $name label $column {*}[string map [list @value [list $::value] @v $v] $options]]
        ::cg::actual WebNodeActualParam $f actualParams $param Variable $field
        if {$column eq "t"} {
            ::cg::actual WebNodeActualParam [::c::getFirst [::cg::attr $keep successpage]] params $n1 Variable $param
        }
        if {$type eq "FormularRadioGroupElement"} {
            foreach button [list $::value plain] {
                ::cg::add $field elements [::cg::new FormularRadioElement name x value $button label x]
            }
        }
        if {$type eq "FormularSelectElement"} {
            ::cg::add $field options [::cg::new FormularConstantSelectOption values {"Tab\tLine\nTwo  Blanks", "u\u{2028}v", 'x'}]
        }
    }
    set ::cg::sql {keepAll {insert into kept (t, a, w, b, r, s) values ('$t', '$a', '$w', '$b', '$r', '$s')}}
    # The pages ask and named.
    set named [::cg::page $zone named Benannt]
    set ask [::cg::page $zone ask Fragen]
    set f [::cg::add [::cg::frameOf $ask] components [::cg::new Formular action $named]]
    foreach {parameter field} [concat $::names {h.i -}] {
        set p [::cg::webFormal $named $parameter]
        ::cg::add [::cg::add [::cg::frameOf $named] components [::c::Paragraph_new]] fragments [::cg::new OutputElement content $p]
        if {$field ne "-"} {
            ::cg::actual WebNodeActualParam $f actualParams $p Variable [::cg::field $f FormularTextElement name $field label $field]
        }
    }
    return $s
}

proc hexOf {text} { binary scan [encoding convertto utf-8 $text] H* hex; return $hex }
proc unhex {hex} { expr {$hex eq "-" ? "" : [encoding convertfrom utf-8 [binary format H* $hex]]} }
proc url {path} { return http://127.0.0.1:$::site::port/$path }
# A query of name value ..., every byte of each but letters and digits
# percent-encoded.
proc query {args} {
    join [lmap {name value} $args {
        string cat [encoded $name] = [encoded $value]
    }] &
}
proc encoded {text} {
    binary scan [encoding convertto utf-8 $text] cu* bytes
    join [lmap b $bytes { expr {[string is alnum [format %c $b]] && $b < 128 ? [format %c $b] : [format %%%02X $b]} }] ""
}
# A visit of a form: {"url": ..., "form": form1, "choose": [...], "type": [...]}.
proc formVisit {path choose type} {
    set pairs {}
    foreach {key list} [list choose $choose type $type] {
        lappend pairs "\"$key\": \[[join [lmap {a b} $list { format {[%s, %s]} [::site::json $a] [::site::json $b] }] {, }]\]"
    }
    format {{"url": %s, "form": "form1", %s}} [::site::json [url $path]] [join $pairs {, }]
}
# What a form visit printed: {found refused url {name value ...}}, decoded.
proc formResult {line} {
    list {*}[lrange $line 0 2] [concat {*}[lmap field [lrange $line 3 end] {
        lmap hex [split $field :] { unhex $hex }
    }]]
}
proc paragraphs {page} { lmap {- p} [regexp -all -inline {<p class=''>([^<]*)\n} $page] { set p } }

file mkdir $::site::dir
try {
    ::cg::answers
    set site [::site::serve [fieldSite]]
    set port $::site::port
    # Pages of another origin (other.example is 127.0.0.1 to Chromium) and
    # of the site's own, each with one frame, and a page that sends nothing
    # about frames.
    foreach {name body} [list \
        other.html "<iframe src='[url kinds.php]'></iframe>" \
        other-plain.html "<iframe src='[url plain.html]'></iframe>" \
        self.html "<iframe src='[url kinds.php]'></iframe>" \
        plain.html "<p>Ohne Rahmenregel</p>"] {
        set fd [open [file join $site $name] w]
        puts $fd "<!DOCTYPE html><html><head><title>$name</title></head><body>$body</body></html>"
        close $fd
    }

    # One line each: the form kinds with the value everywhere; with the
    # select's option of a line separator; the form ask; the frames.
    set lines [::site::browser [list \
        [formVisit kinds.php?[query v $value] [list {b]x} $value {r r} $value s.s $value] {}] \
        [formVisit kinds.php?[query v plain] [list s.s "u\u2028v"] {}] \
        [formVisit ask.php?[query h.i carried] {} [list {f 1} one f.2 two {f[3} three {f]4} four]] \
        "{\"frame\": [::site::json http://other.example:$port/other.html]}" \
        "{\"frame\": [::site::json http://other.example:$port/other-plain.html]}" \
        "{\"frame\": [::site::json [url self.html]]}" \
    ]]
    lassign [lmap line [lrange $lines 0 2] { formResult $line }] all separator asked

    # Every kind of field with a tab, a line break and two blanks: shown as
    # printed (a one-line field without the line break), accepted, stored
    # with the browser's CR LF.
    set oneLine [string map {\n ""} $value]
    set crlf [string map {\n \r\n} $value]
    ::t::check "the form with the value in every kind of field: accepted, on to done with the text field's value" {
        lrange $all 0 2
    } [list 1 0 [url done.php?n.1=Tab%09LineTwo++Blanks]]
    ::t::check "... each field sent as printed, a one-line field's preset without the line break" {
        lmap {name type column} $::kinds { dict get [lindex $all 3] $name }
    } [list $oneLine $value $oneLine $value $value $value]
    ::t::check "... stored with CR LF for the line break" {
        ::site::sql "SELECT LOWER(CONCAT_WS(' ', HEX(t), HEX(a), HEX(w), HEX(b), HEX(r), HEX(s))) FROM kept WHERE r <> ''"
    } [join [lmap v [list $oneLine $crlf $oneLine $crlf $crlf $crlf] { hexOf $v }]]
    ::t::check "... and the success page reads its parameter n.1" {paragraphs [::site::body done.php?[query n.1 $oneLine]]} \
        [list $oneLine]
    ::t::check "the select's option with a line separator: accepted and stored in utf8mb4" {
        list [lrange $separator 0 2] [::site::sql "SELECT LOWER(HEX(s)) FROM kept WHERE r = ''"]
    } [list [list 1 0 [url done.php?n.1=plain]] [hexOf "u\u2028v"]]

    # Names with a blank, a dot, "[" and "]": the page named reads what the
    # fields of ask sent and the parameter h.i it was requested with.
    ::t::check "the form ask: on to the page named with its fields and the parameter it was requested with" {
        lrange $asked 0 2
    } [list 1 0 [url named.php?h_i=carried&f_1=one&f_2=two&f_3=three&f%5D4=four]]
    ::t::check "... which shows each" {paragraphs [::site::body [lindex [split [lindex $asked 2] /] end]]} \
        {one two three four carried}
    ::t::check "a page's parameters named with a blank, a dot, \"\[\" and \"\]\", read by their own names" {
        paragraphs [::site::body named.php?[query h.i 5]]
    } {{} {} {} {} 5}
    ::t::check "the form ask carries its page's parameters, but for its own fields as PHP names them" {
        regexp -all -inline {<input type='hidden' name='[^']*' value='[^']*'>} \
            [::site::body ask.php?[query f.2 old {f 1} old h.i carried {x[y} z]]
    } [list "<input type='hidden' name='form_name' value='form1'>" "<input type='hidden' name='h_i' value='carried'>" \
        "<input type='hidden' name='x_y' value='z'>"]

    # Frames: another origin's page shows nothing of the site's page; a
    # page that sends nothing about frames it shows; the site's own origin
    # may frame its pages.
    set frames [lmap line [lrange $lines 3 5] { lmap hex [lrange $line 1 2] { unhex $hex } }]
    ::t::check "a page of another origin framing a page of the site shows nothing of it" {
        string first "Alle Felder" [lindex $frames 0 1]
    } -1
    ::t::check "... but shows a page that sends nothing about frames" {lindex $frames 1} [list [url plain.html] "Ohne Rahmenregel"]
    ::t::check "a page of the site's own origin shows the framed page" {
        list [lindex $frames 2 0] [string match "*Alle Felder*" [lindex $frames 2 1]]
    } [list [url kinds.php] 1]

    ::t::check "PHP reported nothing over these requests" {::site::phpLog} {}
} finally {
    ::site::finish
}
