# Helpers of the code generator's Tcl tests: models built through the ::c
# commands, the scripts' answers the generator asks for, runs into a fresh
# directory, and whole files read and compared byte for byte.
source [file join $::testSupportDir recorder.tcl]
source [file join $::testSupportDir model.tcl]
namespace eval ::cg { namespace import ::model::* }

namespace eval ::cg {
    variable here [file dirname [info script]]
    variable runs 0
    variable kept {}  ;# output folders that differed from the expected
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

# The single children the tree needs: a column type, an expression.
proc ::cg::typed {elem {type DBString}} { add $elem type [::c::${type}_new]; return $elem }
proc ::cg::constant {owner role {value 1}} {
    typed [add $owner $role [new ConstantExpression value $value]] DBInteger
}
# A formal parameter of a data source or modification (role formalParameters
# or formalParams), of a web node (formalParameter), answered.
proc ::cg::dsFormal {owner role name} { typed [add $owner $role [new DataSourceFormalParam name $name]] }
proc ::cg::webFormal {node name} { typed [add $node formalParameter [new WebNodeFormalParam name $name]] }
# An actual parameter (DataSourceActualParam or WebNodeActualParam) added
# to owner's list role, with the expression of kind Variable, Constant or
# Column; value is the variable's target, the constant's text or the column.
proc ::cg::actual {type owner role formal kind value} {
    set p [add $owner $role [new $type formalParam $formal]]
    set r [dict get {Variable content Constant value Column content} $kind]
    add $p expressions [new WebNode${kind}Expression $r $value]
    return $p
}
# A form element of type with its condition naming definition (or none)
# with the further values.
proc ::cg::field {form type args} {
    set defn ""
    set values {}
    if {[dict exists $args -check]} { set defn [dict get $args -check]; dict unset args -check }
    if {[dict exists $args -values]} { set values [dict get $args -values]; dict unset args -values }
    set el [add $form elements [new $type {*}$args]]
    set cond [add $el condition [new FormularCondition]]
    if {$defn ne ""} { setv $cond condition $defn }
    foreach v $values { add $cond params [new FormularConditionActualParam value $v] }
    return $el
}
# A library of root (made on first use); answers it.
proc ::cg::library {root} {
    set l [::c::getFirst [attr $root library]]
    if {[::c::getClassName $l] ne "Library"} { set l [add $root library [new Library name lib]] }
    return $l
}
proc ::cg::definition {root name body args} {
    set d [add [library $root] formularconditions [new FormularConditionDefinition name $name body $body]]
    foreach p $args { add $d params [new FormularConditionFormalParam name $p] }
    return $d
}
# A web action in zone with its success page; answers the action.
proc ::cg::action {zone name success} {
    set a [add $zone webTargets [new WebAction name $name]]
    add $a successpage [new ActionHandler targetpage $success]
    return $a
}

# The scripts' answers: path expressions THIS.<role>.VALUE read the model.
proc ::cg::path {obj path} {
    if {$obj eq "0x0" || $obj eq ""} { return "" }
    ::c::getValue [attr $obj [lindex [split $path .] 1]]
}
# getSQLQuery answers the text in ::cg::sql under the element's name, else
# "select 1"; a list output is limited when its data source is a limit.
proc ::cg::answers {} {
    ::rec::answer ::c::evalSimplePathExpression { ::cg::path {*}$args }
    ::rec::answer getErrorLink { return login }
    ::rec::answer getRoleList { return "" }
    ::rec::answer getStyleSheetBlock { return nav }
    ::rec::answer getSQLQuery {
        set name [::c::getValue [::cg::attr [lindex $args 0] name]]
        if {[dict exists $::cg::sql $name]} { return [dict get $::cg::sql $name] }
        return "select 1"
    }
    ::rec::answer isLimitDataSource {
        set source [::c::getValue [::cg::attr [lindex $args 0] dataSource]]
        expr {$source ne "0x0" && [::c::getClassName $source] eq "LimitDataSource"}
    }
    ::rec::answer getWebpageName { return list }
}
set ::cg::sql {}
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
# Compares every file of dir with the expected directory of the case (or
# with the folder want); answers one line per differing file, "NAME line
# N: got <...>, expected <...>" (the first line that differs, in each
# file), "NAME: missing" or "NAME: not expected", then "output kept in
# DIR": a folder that differs is not removed by cleanup. Against the
# case's expected files a last line says how a meant change renews them,
# and the lines come joined as one element, so that a failing check shows
# them all. Empty when every file is equal.
proc ::cg::compare {dir case {want ""}} {
    variable here
    variable kept
    set renew [expr {$want eq ""}]
    if {$renew} { set want [file join $here expected $case] }
    set bad {}
    foreach name [lsort -unique [concat [files $dir] [files $want]]] {
        set a [file join $dir $name]
        set b [file join $want $name]
        if {![file exists $a]} {
            lappend bad "$name: missing"
        } elseif {![file exists $b]} {
            lappend bad "$name: not expected"
        } elseif {[set got [read $a]] ne [set expected [read $b]]} {
            lappend bad [firstDifference $name [split $got \n] [split $expected \n]]
        }
    }
    if {[llength $bad]} {
        lappend kept $dir
        lappend bad "output kept in $dir"
        if {$renew} {
            lappend bad "tests/codegen/expected/$case is stale if the generator's or a template's change is meant:\
                scripts/renew-expected.sh renews it, review it with git diff"
            set bad [list [join $bad \n]]
        }
    }
    return $bad
}
# "NAME line N: got <...>, expected <...>" of the first line in which two
# files' lists of lines differ. Of a line over 120 characters, 120 are
# shown, from 40 before the first character that differs.
proc ::cg::firstDifference {name got expected} {
    set i 0
    while {$i < [llength $got] && $i < [llength $expected] && [lindex $got $i] eq [lindex $expected $i]} {
        incr i
    }
    set a [lindex $got $i]
    set b [lindex $expected $i]
    set c 0
    while {$c < [string length $a] && [string index $a $c] eq [string index $b $c]} { incr c }
    set from [expr {[string length $a] > 120 || [string length $b] > 120 ? max(0, $c - 40) : 0}]
    set tell {{lines i from} {
        if {$i >= [llength $lines]} { return "the file's end" }
        set line [lindex $lines $i]
        set shown [string range $line $from [expr {$from + 119}]]
        return "<[expr {$from ? "..." : ""}]$shown[expr {$from + 120 < [string length $line] ? "..." : ""}]>"
    }}
    return "$name line [expr {$i + 1}]: got [apply $tell $got $i $from], expected [apply $tell $expected $i $from]"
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
# Removes the output folders of this process but those a comparison kept.
proc ::cg::cleanup {} {
    variable kept
    foreach d [glob -nocomplain [file join [pwd] cg-out-[pid]-*]] {
        if {$d ni $kept} { file delete -force $d }
    }
}

# A site with something of every kind the generator writes today: roles,
# nested zones, pages with paragraphs, links, images, headings, nested
# tables and frame references, two global frames, a navigation bar, a style
# sheet with both kinds of block, meta information, external links and a
# database table; texts that need escaping wherever they go. Answers the
# dict of site with pages p1 p2 p3 added.
proc ::cg::richSite {} {
    set s [site {O'Neil's "shop"}]
    set app [dict get $s app]
    foreach role {Admin O'Neil {Gast$x}} { add $app roles [new WebRole name $role color red] }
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

# Two tables with the nine column types, one named after a PHP function,
# and a join; the page all lists the second table and the join.
proc ::cg::tablesSite {} {
    set s [site]
    set db [dict get $s db]
    foreach {role value} {name shop hostName db.example.org port 3306 dataBaseType MySQL userName shop
        userPassword secret} { setv $db $role $value }
    set person [add $db dataSources [new DataSourceDB name person]]
    foreach {name type} {id DBInteger name DBString born DBDate} {
        typed [add $person columns [new DBColumn name $name]] $type
    }
    add $db dataSources [new DataSourceJoin name both]
    set count [add $db dataSources [new DataSourceDB name count]]
    foreach {name type} {big DBBigInt f DBFloat d DBDouble stamp DBTimeStamp flag DBBoolean data DBBlob} {
        typed [add $count columns [new DBColumn name $name]] $type
    }
    set frame [frameOf [page [dict get $s zone] all]]
    foreach source [list $count [lindex [::c::getSubElements [attr $db dataSources]] 1]] {
        add $frame components [new ListOutputElement dataSource $source]
    }
    return $s
}

# A filter and a limit with parameters shown by list outputs on the page
# list, an insert and an update without parameters; the SQL texts in
# ::cg::sql.
proc ::cg::querySite {} {
    set s [site]
    set db [dict get $s db]
    set person [add $db dataSources [new DataSourceDB name person]]
    typed [add $person columns [new DBColumn name name]]
    set filter [add $db dataSources [new DataSourceProjectionFilter name byCity sourceDataSource $person]]
    set e [add $filter condition [new BinaryExpression operator =]]
    add $e leftOperand [new ColumnValueExpression]
    constant $e rightOperand
    set city [dsFormal $filter formalParameters city]
    set min [dsFormal $filter formalParameters min]
    add $filter projectionColumns [new ColumnProjection]
    set limit [add $db dataSources [new LimitDataSource name personPage sourceDataSouce $person]]
    constant $limit minRow 0
    constant $limit maxRow 10
    dsFormal $limit formalParameters from
    dsFormal $limit formalParameters to
    set insert [add $db dataSourceModifications [new DataSourceInsert name addPerson targetDataSource $person]]
    dsFormal $insert formalParams name
    constant [add $insert values [new DataSourceValue]] expression
    set update [add $db dataSourceModifications [new DataSourceUpdate name touch]]
    constant $update conditions
    set ::cg::sql {
        byCity {select name from person where city = '$city' and "age" > $min}
        personPage {select name from person limit $from, 2}
        addPerson {insert into person (name) values ('$name')}
        touch {update person set name = name}
    }
    set page [page [dict get $s zone] list Liste]
    set frame [frameOf $page]
    set nav [add [library [dict get $s root]] navigationElement [new NavigationElement name pager \
        code {echo "<a href='$website.php?offset=$forward'>weiter</a>";}]]
    set all [add $frame components [new ListOutputElement dataSource $filter]]
    actual DataSourceActualParam $all dataSourceActualParams $city Constant {Ber"lin $x}
    actual DataSourceActualParam $all dataSourceActualParams $min Column 0x0
    add $frame components [new ListOutputElement dataSource $limit maxNumberOfElements 2 navigationElement $nav]
    add $frame components [new ListOutputElement dataSource $person]
    dict set s filter $filter
    dict set s limit $limit
    return $s
}

# The page order with a form of every element kind but the password: two
# checkboxes, a radio group of three, a select of each option source; the
# conditions name the definitions P, Q, P and none in turn; the form
# passes four parameters to the page thanks, which shows them. A second
# form holds the password field and is sent to the action login.
proc ::cg::formSite {} {
    set s [site]
    set root [dict get $s root]
    set zone [dict get $s zone]
    set db [dict get $s db]
    set cities [add $db dataSources [new DataSourceProjectionFilter name cities]]
    constant $cities condition
    set country [dsFormal $cities formalParameters country]
    set ::cg::sql {cities {select name from city where country = '$country'}}
    set p [definition $root notEmpty {if (trim($fieldValue) == '') { $error = 'leer'; }}]
    set q [definition $root maxLength {if (strlen($fieldValue) > $max) { $error = "zu lang"; }} max]
    definition $root unused {$error = 'nie';}
    set order [page $zone order Bestellung]
    set thanks [page $zone thanks Danke]
    foreach name {who note} { webFormal $thanks $name }
    set block [add [dict get $s sheet] custom [new CustomStyleSheetBlock name form]]
    set form [add [frameOf $order] components [new Formular action $thanks styleSheetBlock $block]]
    set who [field $form FormularTextElement name who label {Name <you>} description {your name} -check $p]
    field $form FormularTextAreaElement name note label Notiz pvalue [lindex [::c::getSubElements [attr $thanks formalParameter]] 0] -check $q -values 80
    field $form FormularTextElement name code label Code -check $p
    field $form FormularCheckboxElement name news label News value yes
    field $form FormularCheckboxElement name terms label {AGB's} value ok checked 1
    set group [field $form FormularRadioGroupElement name pay label Zahlung]
    foreach {value label} {card Karte bill Rechnung cash Bar} {
        add $group elements [new FormularRadioElement name $value value $value label $label]
    }
    set colour [field $form FormularSelectElement name colour label Farbe size 1]
    add $colour options [new FormularConstantSelectOption values {'rot', 'blau'}]
    set city [field $form FormularSelectElement name city label Stadt size 3 multiple 1 description Ort]
    set option [add $city options [new FormularDataSourceSelectOption values $cities]]
    actual DataSourceActualParam $option params $country Constant DE
    set size [field $form FormularSelectElement name size label Gr\u00f6\u00dfe size 1]
    add $size options [new FormularPHPScriptSelectOption script {$values = range(36, 46, 2);}]
    set formals [::c::getSubElements [attr $thanks formalParameter]]
    foreach {kind value} [list Variable $who Constant "Say \"hi\"\t\$now" Column 0x0 Variable 0x0] formal [concat $formals $formals] {
        actual WebNodeActualParam $form actualParams $formal $kind $value
    }
    # The password field in a form of its own, sent to an action (a form
    # sent to a page would put it into the next page's address).
    set login [add [frameOf $order] components [new Formular action [action $zone login $thanks]]]
    field $login FormularPasswordElement name pw label Passwort
    dict set s order $order
    dict set s thanks $thanks
    return $s
}

# The action save, sent by the form of the page start with two parameters:
# two database operations of one modification and a PHP operation with
# three error handlers, two of them for one page; the action empty has no
# operation and no form.
proc ::cg::actionSite {} {
    set s [site]
    set zone [dict get $s zone]
    set db [dict get $s db]
    set person [add $db dataSources [new DataSourceDB name person]]
    typed [add $person columns [new DBColumn name name]]
    set insert [add $db dataSourceModifications [new DataSourceInsert name addPerson targetDataSource $person]]
    set fname [dsFormal $insert formalParams name]
    set fcity [dsFormal $insert formalParams city]
    set ::cg::sql {addPerson {insert into person (name, city) values ('$name', '$city')}}
    set start [page $zone start Start]
    set done [page $zone done Fertig]
    set oops [page $zone oops Fehler]
    set later [page $zone later Sp\u00e4ter]
    set save [action $zone save $done]
    set name [webFormal $save name]
    set city [webFormal $save city]
    set form [add [frameOf $start] components [new Formular action $save]]
    set who [field $form FormularTextElement name who label Name]
    actual WebNodeActualParam $form actualParams $name Variable $who
    actual WebNodeActualParam $form actualParams $city Constant Berlin
    foreach _ {1 2} {
        set op [add $save operations [new DataBaseOperation filter $insert]]
        actual DataSourceActualParam $op params $fname Variable $name
        actual DataSourceActualParam $op params $fcity Variable $city
        add $op errorhandler [new ActionHandler targetpage $oops]
    }
    set php [add $save operations [new PHPOperation content "error_log(\"saved \$name\");\n\$count = 1; ?>"]]
    foreach target [list $oops $later $oops] { add $php errorhandler [new ActionHandler targetpage $target] }
    action $zone empty $done
    dict set s save $save
    dict set s form $form
    dict set s start $start
    return $s
}

# The shop that the site test runs on PHP and MariaDB. The page form has
# three forms: one adds a person through the action save (its checkbox,
# radio group and constant select only checked), which goes on to the page
# list of all persons (with the global frame news and a reference to no
# frame), showing the name added, or to the page refused when the database
# refuses the row (the page oops for its PHP operation); the second
# searches, sending to the page search its fields maxlen (a number), who
# and lang, which it passes as the parameters _SESSION and link as well;
# the third sends atleast, a text, to the page min, whose query compares it
# with a number outside the SQL's quotes. The page broken shows a query
# that fails. The pages "javascript:alert(1)" and "a b?#%" stand in the
# navigation bar.
# The page paged lists the persons two at a time; the page secret (with the
# global frame adminbox) is for Admin only and has a form that removes the
# persons of a name length through the action remove, Admin only too; a
# visitor refused goes to denied. The page signin sends roles to the action
# login, which stores them in a new session and goes on to secret. The
# table account holds what no visitor may see. The answers of the scripts
# for it are ::cg::shopAnswers.
proc ::cg::shopSite {} {
    set s [site]
    set root [dict get $s root]
    set app [dict get $s app]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} { setv $db $role $value }
    set person [add $db dataSources [new DataSourceDB name person]]
    foreach name {name city} { typed [add $person columns [new DBColumn name $name]] }
    set city [add $db dataSources [new DataSourceDB name city]]
    typed [add $city columns [new DBColumn name name]]
    set account [add $db dataSources [new DataSourceDB name account]]
    foreach name {login password} { typed [add $account columns [new DBColumn name $name]] }
    set paging [add $db dataSources [new LimitDataSource name personPage sourceDataSouce $person]]
    constant $paging minRow 0
    constant $paging maxRow 2
    foreach name {from to} { typed [add $paging formalParameters [new DataSourceFormalParam name $name]] DBInteger }
    set byLength [add $db dataSources [new DataSourceProjectionFilter name byLength sourceDataSource $person]]
    constant $byLength condition
    set fmax [typed [add $byLength formalParameters [new DataSourceFormalParam name maxlen]] DBInteger]
    set byName [add $db dataSources [new DataSourceProjectionFilter name byName sourceDataSource $person]]
    constant $byName condition
    set fwho [dsFormal $byName formalParameters who]
    set byMin [add $db dataSources [new DataSourceProjectionFilter name byMin sourceDataSource $person]]
    constant $byMin condition
    set fatleast [dsFormal $byMin formalParameters atleast]
    set failing [add $db dataSources [new DataSourceProjectionFilter name failing sourceDataSource $person]]
    constant $failing condition
    set insert [add $db dataSourceModifications [new DataSourceInsert name addPerson targetDataSource $person]]
    set fname [dsFormal $insert formalParams name]
    set fcity [dsFormal $insert formalParams city]
    set remove [add $db dataSourceModifications [new DataSourceDelete name removeByLength targetDataSource $person]]
    constant $remove conditions
    set flen [typed [add $remove formalParams [new DataSourceFormalParam name len]] DBInteger]
    set ::cg::sql {
        personPage {select name, city from person order by name limit $from, 2}
        byLength {select name, city from person where length(name) <= $maxlen order by name}
        byName {select name, city from person where name = '$who' and '$ok' = concat(char(36), 'ok') order by name}
        byMin {select name, city from person where length(name) >= $atleast order by name}
        failing {select nosuchcolumn from person}
        addPerson {insert into person (name, city) values ('$name', '$city')}
        removeByLength {delete from person where length(name) = $len}
    }
    set check [definition $root notEmpty {if (trim($fieldValue) == '') { $error = 'leer'; }}]
    set pager [add [library $root] navigationElement [new NavigationElement name pager \
        code {echo "<a href='$website.php?offset=$forward'>weiter</a>";}]]
    set form [page $zone form Neu]
    set list [page $zone list Alle]
    set paged [page $zone paged Seiten]
    set secret [page $zone secret Geheim]
    set search [page $zone search Suche]
    set signin [page $zone signin Anmelden]
    page $zone denied Abgewiesen
    set min [page $zone min Mindestens]
    add [frameOf [page $zone broken Kaputt]] components [new ListOutputElement dataSource $failing]
    foreach name {javascript:alert(1) {a b?#%}} {
        add [dict get $s bar] elements [new NavigationBarElement target [page $zone $name Fremd]]
    }
    # Adding a person.
    set save [action $zone save $list]
    set name [webFormal $save name]
    set town [webFormal $save city]
    set f [add [frameOf $form] components [new Formular action $save]]
    set who [field $f FormularTextElement name name label Name -check $check]
    set where [field $f FormularSelectElement name city label Stadt size 1]
    add $where options [new FormularDataSourceSelectOption values $city]
    actual WebNodeActualParam $f actualParams $name Variable $who
    actual WebNodeActualParam $f actualParams $town Variable $where
    field $f FormularCheckboxElement name news label Newsletter value yes
    set pay [field $f FormularRadioGroupElement name pay label Zahlung]
    foreach value {card bill} { add $pay elements [new FormularRadioElement name $value value $value label $value] }
    set qty [field $f FormularSelectElement name qty label Menge size 1]
    add $qty options [new FormularConstantSelectOption values {1, 2, 3}]
    set oops [page $zone oops Fehler]
    add [add $save operations [new PHPOperation content {}]] errorhandler [new ActionHandler targetpage $oops]
    set op [add $save operations [new DataBaseOperation filter $insert]]
    actual DataSourceActualParam $op params $fname Variable $name
    actual DataSourceActualParam $op params $fcity Variable $town
    add $op errorhandler [new ActionHandler targetpage [page $zone refused Abgelehnt]]
    set added [webFormal $list added]
    actual WebNodeActualParam [::c::getFirst [attr $save successpage]] params $added Variable $name
    add [add [frameOf $list] components [::c::Paragraph_new]] fragments [new OutputElement content $added]
    # Searching.
    set formals [lmap p {maxlen who _SESSION link} { webFormal $search $p }]
    set f [add [frameOf $form] components [new Formular action $search]]
    set fields [lmap p {maxlen who lang} { field $f FormularTextElement name $p label $p }]
    foreach formal $formals field [concat $fields [lindex $fields end]] {
        actual WebNodeActualParam $f actualParams $formal Variable $field
    }
    set l [add [frameOf $search] components [new ListOutputElement dataSource $byLength]]
    actual DataSourceActualParam $l dataSourceActualParams $fmax Variable [lindex $formals 0]
    set l [add [frameOf $search] components [new ListOutputElement dataSource $byName]]
    actual DataSourceActualParam $l dataSourceActualParams $fwho Variable [lindex $formals 1]
    add [add [frameOf $search] components [::c::Paragraph_new]] fragments [new OutputElement content [lindex $formals 3]]
    # At least, a text compared as a number.
    set atleast [webFormal $min atleast]
    set f [add [frameOf $form] components [new Formular action $min]]
    actual WebNodeActualParam $f actualParams $atleast Variable [field $f FormularTextElement name atleast label atleast]
    set l [add [frameOf $min] components [new ListOutputElement dataSource $byMin]]
    actual DataSourceActualParam $l dataSourceActualParams $fatleast Variable $atleast
    # Lists and frames.
    add [frameOf $list] components [new ListOutputElement dataSource $person]
    add [frameOf $paged] components [new ListOutputElement dataSource $paging maxNumberOfElements 2 navigationElement $pager]
    set news [add $app frames [new GlobalFrame name news]]
    add $news components [new Heading text Neuigkeiten level 2]
    add $news components [new ListOutputElement dataSource $person]
    add [frameOf $list] components [new FrameRef frame $news]
    add [frameOf $list] components [::c::FrameRef_new]
    set box [add $app frames [new GlobalFrame name adminbox]]
    add $box components [new Heading text Adminbereich level 2]
    add [frameOf $secret] components [new Heading text "Nur f\u00fcr Admin" level 1]
    add [frameOf $secret] components [new FrameRef frame $box]
    # Removing, for Admin.
    set gone [action $zone remove $list]
    set len [webFormal $gone len]
    set f [add [frameOf $secret] components [new Formular action $gone]]
    actual WebNodeActualParam $f actualParams $len Variable [field $f FormularTextElement name len label len]
    set op [add $gone operations [new DataBaseOperation filter $remove]]
    actual DataSourceActualParam $op params $flen Variable $len
    # Signing in.
    set login [action $zone login $secret]
    set roles [webFormal $login roles]
    set f [add [frameOf $signin] components [new Formular action $login]]
    actual WebNodeActualParam $f actualParams $roles Variable [field $f FormularTextElement name roles label Rollen]
    add $login operations [new PHPOperation content {$_SESSION['user_nickname'] = 'tester'; $_SESSION['Rollen_liste'] = $roles;}]
    # Parts a test adds to: the actions, their parameters, the insert and its.
    dict set s parts [dict create save $save saveName $name saveCity $town list $list login $login roles $roles \
        insert $insert insertName $fname insertCity $fcity]
    return $s
}
proc ::cg::shopAnswers {} {
    answers
    ::rec::answer getErrorLink { return denied }
    ::rec::answer getRoleList { expr {[::cg::path [lindex $args 0] THIS.name.VALUE] in {secret remove} ? "Admin" : ""} }
    ::rec::answer getWebpageName { return paged }
}

# The example's shop (examples/webshop) and the scripts' answers for it as
# its answers.tcl gives them: its SQL texts, the error page error, the role
# customer for the members' page account.
proc ::cg::exampleSite {} {
    set dir [file normalize [file join $::cg::here .. .. examples webshop]]
    source [file join $dir shop.tcl]
    set answers [interp create]
    $answers eval [list source [file join $dir answers.tcl]]
    set ::cg::sql [$answers eval {set ::answers::sql}]
    interp delete $answers
    ::rec::answer getErrorLink { return error }
    ::rec::answer getRoleList { expr {[::cg::path [lindex $args 0] THIS.name.VALUE] eq "account" ? "customer" : ""} }
    ::rec::answer getStyleSheetBlock { ::cg::path [::cg::path [lindex $args 0] THIS.styleSheetBlock.VALUE] THIS.name.VALUE }
    ::rec::answer getWebpageName { return articles }
    shop::build $dir
}

# Names and texts that PHP would not take where the generator puts them:
# functions named after PHP's own (count, list, _ and a keyword), one
# function name twice in a file, parameters named this, twice or not at
# all, quotes, "$" and line breaks in literals, a join's missing function,
# unset references and empty values.
proc ::cg::hostileSite {} {
    set s [site]
    set root [dict get $s root]
    set zone [dict get $s zone]
    set db [dict get $s db]
    setv $db userPassword "a'b\"c\$d\\"
    set count [add $db dataSources [new DataSourceDB name count]]
    typed [add $count columns [new DBColumn name {a "b"}]]
    set join [add $db dataSources [new DataSourceJoin name {}]]
    set list [add $db dataSources [new DataSourceProjectionFilter name list]]
    constant $list condition
    foreach p {this x x {} {1a} GLOBALS} { dsFormal $list formalParameters $p }
    set upd [add $db dataSourceModifications [new DataSourceUpdate name function]]
    constant $upd conditions
    dsFormal $upd formalParams {$this}
    add $db dataSourceModifications [new DataSourceDelete name _]
    constant [lindex [::c::getSubElements [attr $db dataSourceModifications]] end] conditions
    set ::cg::sql [list list "select \"\\\\\" from x where a='\$x'" function {update t set "a" = 1}]
    definition $root count {$error = "";} fieldName {$fieldValue} this
    definition $root count {$error = "x";}
    definition $root {} {}
    set page [page $zone {my "page's" $x}]
    set this [webFormal $page this]
    set globals [webFormal $page GLOBALS]
    set frame [frameOf $page]
    foreach source [list $count $count $join $list 0x0] {
        set l [add $frame components [new ListOutputElement dataSource $source maxNumberOfElements x2]]
        actual DataSourceActualParam $l dataSourceActualParams 0x0 Variable 0x0
        actual DataSourceActualParam $l dataSourceActualParams 0x0 Constant "\"\$\\\n\t\x08"
    }
    foreach d [lmap d [::c::getSubElements [attr [library $root] formularconditions]] { set d }] {
        set form [add $frame components [new Formular action $page]]
        set t [field $form FormularTextElement name this label {it's "<b>"} pvalue $this -check $d -values {{} {$x}}]
        set sel [field $form FormularSelectElement name {a b} size x multiple no]
        add $sel options [new FormularDataSourceSelectOption values $count]
        set sel [field $form FormularSelectElement name GLOBALS size 2]
        add $sel options [new FormularDataSourceSelectOption values $join]
        actual WebNodeActualParam $form actualParams 0x0 Variable 0x0
        actual WebNodeActualParam $form actualParams $this Column 0x0
        actual WebNodeActualParam $form actualParams $globals Constant "\$GLOBALS"
    }
    set act [action $zone {act'ion} $page]
    foreach target [list $page $page 0x0] {
        set op [add $act operations [new PHPOperation content {}]]
        add $op errorhandler [new ActionHandler targetpage $target]
        add $act operations [new DataBaseOperation filter $upd]
    }
    add $act operations [new DataBaseOperation]
    # A password field goes to an action (a form sent to a page is refused).
    set form [add [frameOf [page $zone other]] components [new Formular action $act]]
    field $form FormularPasswordElement name {} pvalue $t
    return $s
}

# The page start of site_files.test.tcl: title Willkommen, the style sheet
# block main, the role list Admin (answered here). Answers the site.
proc ::cg::startSite {} {
    set s [site]
    set page [page [dict get $s zone] start Willkommen]
    setv $page styleSheetBlock [add [dict get $s sheet] custom [new CustomStyleSheetBlock name main]]
    ::rec::answer getRoleList { return Admin }
    return $s
}

# A style sheet with both kinds of block and a meta information with two
# tags, as site_files.test.tcl compares them. Answers the site.
proc ::cg::styleSite {} {
    set s [site]
    set sheet [dict get $s sheet]
    set title [add $sheet custom [new CustomStyleSheetBlock name title]]
    add [add $title pairs [new StyleSheetPair category Color attribute color]] value [new ColorValue color #000080]
    add [add $title pairs [new StyleSheetPair category Font attribute font-size]] value \
        [new SizeValue value 14 measure pt]
    set body [add $sheet default [new HtmlStyleSheetBlock name body]]
    add [add $body pairs [new StyleSheetPair category Font attribute font-family]] value [new FamilyValue family Arial]
    set meta [dict get $s meta]
    setv $meta name site
    add $meta elements [new MetaInformationElement property keywords value shop]
    add $meta elements [new MetaInformationElement property author value me]
    return $s
}
