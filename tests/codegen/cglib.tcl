# Helpers of the code generator's Tcl tests: models built through the ::c
# commands, the scripts' answers the generator asks for, runs into a fresh
# directory, and whole files read and compared byte for byte.
source [file join $::testSupportDir recorder.tcl]

namespace eval ::cg {
    variable here [file dirname [info script]]
    variable runs 0
}

# The attribute of an element with the given role.
proc ::cg::attr {elem role} {
    foreach a [::c::getSubElements $elem] {
        if {[::c::getRole $a] eq $role} { return $a }
    }
    error "no attribute $role of [::c::getClassName $elem]"
}
# A new element of type with the given attribute values; answers it.
proc ::cg::new {type args} {
    set e [::c::${type}_new]
    foreach {role value} $args { ::c::setValue_internal [attr $e $role] $value }
    return $e
}
# Appends child to the list attribute role of elem; answers the child.
proc ::cg::add {elem role child} {
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}
proc ::cg::setv {elem role value} { ::c::setValue_internal [attr $elem $role] $value }

# A root with an application holding every required part; answers a dict
# root app zone bar sheet meta db.
proc ::cg::site {{name shop}} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name $name]]
    dict create root $root app $app \
        zone [add $app webZone [::c::RootWebZone_new]] \
        bar [add $app navigationBar [::c::NavigationBar_new]] \
        sheet [add $app styleSheet [new StyleSheet name site]] \
        meta [add $app meta [new MetaInformation name meta]] \
        db [add $app database [::c::DataBase_new]]
}
# A page with its frame in zone (or sub-zone); answers the page.
proc ::cg::page {zone name {title ""}} {
    set p [add $zone webTargets [new WebPage name $name title $title]]
    add $p frame [::c::Frame_new]
    return $p
}
proc ::cg::frameOf {page} { ::c::getFirst [attr $page frame] }

# The scripts' answers: path expressions THIS.<role>.VALUE read the model.
proc ::cg::path {obj path} {
    if {$obj eq "0x0" || $obj eq ""} { return "" }
    ::c::getValue [attr $obj [lindex [split $path .] 1]]
}
proc ::cg::answers {} {
    ::rec::answer ::c::evalSimplePathExpression { ::cg::path {*}$args }
    ::rec::answer getErrorLink { return login }
    ::rec::answer getRoleList { return "" }
    ::rec::answer getStyleSheetBlock { return nav }
}
::cg::answers

# A new empty output directory.
proc ::cg::freshDir {} {
    variable runs
    set dir [file join [pwd] cg-out-[pid]-[incr runs]]
    file delete -force $dir
    file mkdir $dir
    return $dir
}
# Runs the generator on root into dir: {ok|error message}; the script calls
# are in ::rec::calls.
proc ::cg::run {root dir} {
    set ::rec::outputDirectory $dir
    ::rec::reset
    set code [catch {::c::startProcessor_codeGen $root} msg]
    list [expr {$code ? "error" : "ok"}] $msg
}
proc ::cg::read {path} {
    set fd [open $path rb]
    set data [::read $fd]
    close $fd
    return $data
}
# The files of dir, sorted.
proc ::cg::files {dir} {
    lsort [lmap f [glob -nocomplain -tails -directory $dir * .*] { if {$f in {. ..}} continue; set f }]
}
# Compares every file of dir with the expected directory of the case;
# answers the list of differing or missing names (empty when equal).
proc ::cg::compare {dir case} {
    variable here
    set want [file join $here expected $case]
    set bad {}
    foreach name [lsort -unique [concat [files $dir] [files $want]]] {
        set a [file join $dir $name]
        set b [file join $want $name]
        if {![file exists $a] || ![file exists $b] || [read $a] ne [read $b]} { lappend bad $name }
    }
    return $bad
}
# Copies dir's files as the expected files of case (used once, by hand,
# after reviewing the output).
proc ::cg::bless {dir case} {
    variable here
    set want [file join $here expected $case]
    file delete -force $want
    file mkdir $want
    foreach name [files $dir] { file copy [file join $dir $name] $want }
}
proc ::cg::cleanup {} { foreach d [glob -nocomplain [file join [pwd] cg-out-[pid]-*]] { file delete -force $d } }

# A site with something of every kind the generator writes today: roles,
# nested zones, pages with paragraphs, links, images, headings, nested
# tables and frame references, two global frames, a navigation bar, a style
# sheet with both kinds of block, meta information, external links and a
# database table; texts that need escaping wherever they go. Answers the
# dict of site with pages p1 p2 p3 added.
proc ::cg::richSite {} {
    set s [site {O'Neil's "shop"}]
    set app [dict get $s app]
    foreach role {Admin O'Neil {Gast $x}} { add $app roles [new WebRole name $role color red] }
    setv $app imagePath /img
    set ext [add $app linksExtern [new LinkTargetExtern name out url {http://example.org/?a=1&b='2'}]]
    set zone [dict get $s zone]
    set p1 [page $zone start {Willkommen <?php & "du"?>}]
    set sub [add $zone webTargets [new SubWebZone name inner]]
    set p2 [page $sub inner {Innen}]
    set p3 [page $zone last Letzte]
    # style sheet
    set sheet [dict get $s sheet]
    set main [add $sheet custom [new CustomStyleSheetBlock name {ma'in}]]
    set pair [add $main pairs [new StyleSheetPair category Color attribute color]]
    add $pair value [new ColorValue color #000080]
    set pair [add $main pairs [new StyleSheetPair category Font attribute font-size]]
    add $pair value [new SizeValue value 14 measure pt]
    set body [add $sheet default [new HtmlStyleSheetBlock name body]]
    set pair [add $body pairs [new StyleSheetPair category Font attribute font-family]]
    add $pair value [new FamilyValue family Arial]
    setv $p1 styleSheetBlock $main
    # page content
    set f1 [frameOf $p1]
    setv $f1 styleSheetBlock $body
    set para [add $f1 components [new Paragraph styleSheetBlock $main]]
    add $para fragments [new TextFragment value {a<b & "c" ?>}]
    add $para fragments [new TextFragment value {to the inner page} link $p2]
    add $para fragments [new TextFragment value {outside} link $ext]
    add $para fragments [new ImageFragment imageName {lo'go.png} text {Logo <x>} width 100 height 50 link $p3]
    add $f1 components [new Heading text {Title & <?php} level 2 styleSheetBlock $main]
    set table [add $f1 components [new Table styleSheetBlock $body]]
    add $table columns [::c::TableColumn_new]
    set row [add $table rows [::c::TableRow_new]]
    set cell [add $row cells [::c::TableCell_new]]
    set cf [add $cell content [::c::Frame_new]]
    add [add $cf components [::c::Paragraph_new]] fragments [new TextFragment value cell]
    set inner [add $cf components [::c::Table_new]]
    set irow [add $inner rows [::c::TableRow_new]]
    add [add [add $irow cells [::c::TableCell_new]] content [::c::Frame_new]] components [new Heading text inner level 3]
    add [add $row cells [::c::TableCell_new]] content [::c::Frame_new]
    # global frames and references
    set g1 [add $app frames [new GlobalFrame name g1]]
    add [add $g1 components [::c::Paragraph_new]] fragments [new TextFragment value one]
    set g2 [add $app frames [new GlobalFrame name g2]]
    add $g2 components [new Heading text two level 1]
    add [frameOf $p2] components [new FrameRef frame $g1]
    add [frameOf $p3] components [::c::FrameRef_new]
    # navigation bar and meta information
    set bar [dict get $s bar]
    setv $bar alignment {ri"ght}
    foreach p [list $p1 $p2 $p3] { add $bar elements [new NavigationBarElement target $p] }
    set meta [dict get $s meta]
    add $meta elements [new MetaInformationElement property keywords value {shop, "<?php"}]
    add $meta elements [new MetaInformationElement property author value me]
    # a database with one table
    set db [dict get $s db]
    setv $db name {sh"op?>}
    setv $db hostName localhost
    setv $db userName {o'neil}
    setv $db userPassword {pa$$"word}
    setv $db dataBaseType MySQL
    set t [add $db dataSources [new DataSourceDB name {person list}]]
    add [add $t columns [new DBColumn name id]] type [::c::DBInteger_new]
    add [add $t columns [new DBColumn name {na"me}]] type [::c::DBString_new]
    ::rec::answer getRoleList { expr {[::c::getValue [::cg::attr [lindex $args 0] name]] eq "start" ? "Admin O'Neil" : ""} }
    ::rec::answer getErrorLink { return {log'in} }
    dict set s p1 $p1
    dict set s p2 $p2
    dict set s p3 $p3
    return $s
}
