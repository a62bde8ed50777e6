# The site as a browser uses it, on PHP and MariaDB: a page reads every
# parameter of its own, mapped or not; options carry their exact values,
# which headless Chromium (through ChromeDriver on 127.0.0.1) sends back,
# and a select's check compares the request with them as printed; a form
# keeps its page's parameters, so a select filled by a query with a page
# parameter takes a listed choice and refuses one the page did not list.
# Every wait is bounded; the servers and the browser are stopped at the
# end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# The site opt: the page order sends a fruit chosen in a select of the
# table fruit to the action save, which inserts it into orders and goes on
# to done; the page sel6 (parameter owner, which nothing maps) has two
# forms with a select of the items of owner: the first sends the choice to
# the action pick (into picks), the second to the page shown (chosen,
# mapped, and note, not mapped, both shown); the page lst6 lists the items
# of its parameter owner2, which nothing maps.
proc optSite {} {
    set s [::cg::site opt]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} { ::cg::setv $db $role $value }
    foreach {table columns} {fruit name item {owner name} orders fruit picks item} {
        set t [::cg::add $db dataSources [::cg::new DataSourceDB name $table]]
        foreach c $columns { ::cg::typed [::cg::add $t columns [::cg::new DBColumn name $c]] }
        set tables($table) $t
    }
    set itemsOf [::cg::add $db dataSources [::cg::new DataSourceProjectionFilter name itemsOf sourceDataSource $tables(item)]]
    ::cg::constant $itemsOf condition
    set fowner [::cg::dsFormal $itemsOf formalParameters owner]
    foreach {name table column} {addOrder orders fruit addPick picks item} {
        set m [::cg::add $db dataSourceModifications [::cg::new DataSourceInsert name $name targetDataSource $tables($table)]]
        set formals($name) [::cg::dsFormal $m formalParams $column]
        set modifications($name) $m
    }
    set ::cg::sql {
        itemsOf {select name from item where owner = '$owner' order by name}
        addOrder {insert into orders (fruit) values ('$fruit')}
        addPick {insert into picks (item) values ('$item')}
    }
    set done [::cg::page $zone done Danke]
    # A form of page to an action that inserts the select's choice; answers the select.
    proc toAction {zone page action modification formal column done} {
        set a [::cg::action $zone $action $done]
        set value [::cg::webFormal $a $column]
        set f [::cg::add [::cg::frameOf $page] components [::cg::new Formular action $a]]
        set select [::cg::field $f FormularSelectElement name $column label $column size 1]
        ::cg::actual WebNodeActualParam $f actualParams $value Variable $select
        set op [::cg::add $a operations [::cg::new DataBaseOperation filter $modification]]
        ::cg::actual DataSourceActualParam $op params $formal Variable $value
        return $select
    }
    set order [::cg::page $zone order Bestellen]
    set select [toAction $zone $order save $modifications(addOrder) $formals(addOrder) fruit $done]
    ::cg::add $select options [::cg::new FormularDataSourceSelectOption values $tables(fruit)]
    # The page sel6 and its two forms.
    set sel6 [::cg::page $zone sel6 Auswahl]
    set owner [::cg::webFormal $sel6 owner]
    set select [toAction $zone $sel6 pick $modifications(addPick) $formals(addPick) item $done]
    set option [::cg::add $select options [::cg::new FormularDataSourceSelectOption values $itemsOf]]
    ::cg::actual DataSourceActualParam $option params $fowner Variable $owner
    set shown [::cg::page $zone shown Gezeigt]
    set chosen [::cg::webFormal $shown chosen]
    set note [::cg::webFormal $shown note]
    foreach p [list $chosen $note] {
        ::cg::add [::cg::add [::cg::frameOf $shown] components [::c::Paragraph_new]] fragments \
            [::cg::new OutputElement content $p]
    }
    set f [::cg::add [::cg::frameOf $sel6] components [::cg::new Formular action $shown]]
    set select [::cg::field $f FormularSelectElement name item label item size 1]
    set option [::cg::add $select options [::cg::new FormularDataSourceSelectOption values $itemsOf]]
    ::cg::actual DataSourceActualParam $option params $fowner Variable $owner
    ::cg::actual WebNodeActualParam $f actualParams $chosen Variable $select
    # The page lst6.
    set lst6 [::cg::page $zone lst6 Liste]
    set owner2 [::cg::webFormal $lst6 owner2]
    set l [::cg::add [::cg::frameOf $lst6] components [::cg::new ListOutputElement dataSource $itemsOf]]
    ::cg::actual DataSourceActualParam $l dataSourceActualParams $fowner Variable $owner2
    return $s
}

# Visits in Chromium: each {url form select value} as browser.py takes it;
# its lines, each {found refused url values}, the values decoded.
proc browse {visits} {
    set lines {}
    foreach v $visits {
        lassign $v url form select value
        lappend lines [format {[%s, %s, %s, %s]} [::site::json http://127.0.0.1:$::site::port/$url] [::site::json $form] \
            [::site::json $select] [::site::json $value]]
    }
    lmap line [::site::browser $lines] {
        lassign $line found refused url
        list $found $refused $url [lmap hex [lrange $line 3 end] {
            expr {$hex eq "-" ? "" : [encoding convertfrom utf-8 [binary format H* $hex]]}
        }]
    }
}
proc hexRows {table column} { ::site::sql "SELECT LOWER(HEX($column)) FROM $table ORDER BY 1" }
proc hexOf {text} { binary scan [encoding convertto utf-8 $text] H* hex; return $hex }

file mkdir $::site::dir
try {
    ::cg::answers
    set site [::site::serve [optSite]]
    set fffd \ufffd
    # The fruits: blanks doubled and leading (a char column drops trailing
    # ones), a tab, a line break, markup and quotes, a control byte
    # (printed as U+FFFD).
    set fruits [list "Big  Apple" " Pear" "Tab\tFruit" "Line\nBreak" {a<&'"b} "Ctl\x01X" Kiwi]
    foreach fruit $fruits {
        ::site::sql "INSERT INTO fruit VALUES (X'[hexOf $fruit]')"
    }
    ::site::sql "INSERT INTO item VALUES ('A', 'Apfel'), ('A', 'Birne'), ('B', 'Quitte')"

    # A page parameter that nothing maps is read from the request.
    foreach {what query cells} {
        "with the parameter" ?owner2=A {Apfel Birne}
        "without it" "" {}
        "with it array-valued" ?owner2%5B%5D=A {}
        "with another owner's" ?owner2=B Quitte
    } {
        ::t::check "a page with a parameter nothing maps, requested $what: the rows of its value" {
            ::site::cells [::site::body lst6.php$query]
        } $cells
    }
    ::t::check "a page reads its mapped and its other parameters" {
        regexp -all -inline {<p class=''>[^<\n]*} [::site::body shown.php?item=Apfel&note=hi]
    } [list "<p class=''>Apfel" "<p class=''>hi"]
    ::t::check "... none of them given: no warning" {
        regexp -all -inline {<p class=''>[^<\n]*} [::site::body shown.php]
    } [list "<p class=''>" "<p class=''>"]

    # The options as the browser reads them: every value exact but the
    # control byte, as printed; each but the last is ordered.
    set printed [lreplace $fruits 5 5 "Ctl${fffd}X"]
    set visits [lmap fruit [lrange $printed 0 5] { list order.php form1 fruit $fruit }]
    lappend visits {sel6.php?owner=A form1 item Birne} {sel6.php?owner=A form2 item Apfel}
    lappend visits {sel6.php?owner=B form1 item Quitte}
    set seen [browse $visits]
    ::t::check "Chromium reads each option's value exactly as the database holds it, a control byte as U+FFFD" {
        lindex $seen 0 3
    } $printed
    foreach visit [lrange $visits 0 5] result [lrange $seen 0 5] {
        ::t::check "Chromium orders the fruit [list [lindex $visit 3]]: accepted, on to the page done" {
            lrange $result 0 2
        } [list 1 0 http://127.0.0.1:$::site::port/done.php]
    }
    ::t::check "... each order lands with the value as printed, a line break as the browser sends it (CR LF)" {
        hexRows orders fruit
    } [join [lsort [lmap f [lrange $printed 0 5] { hexOf [string map {\n \r\n} $f] }]] \n]
    ::t::check "Chromium sees the items of the page's owner only" {
        list [lindex $seen 6 3] [lindex $seen 8 3]
    } {{Apfel Birne} Quitte}
    ::t::check "... a listed choice of the select filled with the page's parameter is stored" {
        list [lrange [lindex $seen 6] 0 2] [lrange [lindex $seen 8] 0 2] [::site::sql "SELECT item FROM picks ORDER BY 1"]
    } [list [list 1 0 http://127.0.0.1:$::site::port/done.php] [list 1 0 http://127.0.0.1:$::site::port/done.php] \
        "Birne\nQuitte"]
    ::t::check "... and by a form to a page, which goes on with the page's parameter and the choice" {
        list [lrange [lindex $seen 7] 0 2] \
            [regexp -all -inline {<p class=''>[^<\n]*} [::site::body [lindex [split [lindex $seen 7 2] /] end]]]
    } [list [list 1 0 http://127.0.0.1:$::site::port/shown.php?owner=A&item=Apfel] [list "<p class=''>Apfel" "<p class=''>"]]

    # The checks, as a visitor may send anything.
    set orders [hexRows orders fruit]
    foreach {what value} [list \
        "the text of two blanks collapsed" "Big Apple" \
        "the text trimmed" Pear \
        "a tab as a blank" "Tab Fruit" \
        "the control byte the page printed as U+FFFD" "Ctl\x01X" \
        "the markup escaped" {a&lt;&amp;&#039;&quot;b} \
    ] {
        set r [::site::submit order.php "" [list fruit $value]]
        ::t::check "an order of $what: refused, nothing stored" {
            list [::site::get $r status] [string match "*ungültiger Wert*" [::site::get $r body]] [hexRows orders fruit]
        } [list 200 1 $orders]
    }
    foreach {what item} {"another owner's item through the page of owner A" Quitte "an item of no owner" Zitrone} {
        set r [::site::submit sel6.php?owner=A "" [list item $item]]
        ::t::check "a choice the page did not list, $what, to the action: refused, nothing stored" {
            list [::site::get $r status] [string match "*ungültiger Wert*" [::site::get $r body]] \
                [::site::sql "SELECT item FROM picks ORDER BY 1"]
        } [list 200 1 "Birne\nQuitte"]
        set r [::site::request "sel6.php?[::http::formatQuery owner A form_name form2 item $item Submit Submit]"]
        ::t::check "... to the page: refused, no redirect" {
            list [::site::get $r status] [::site::get $r location] [string match "*ungültiger Wert*" [::site::get $r body]]
        } {200 {} 1}
    }
    ::t::match "a form to an action keeps the page's parameters in its action" {::site::body sel6.php?owner=A&x=%27%3C} \
        "*<form class='' action='./sel6.php?owner=A&amp;x=%27%3C' method='POST'>*"
    ::t::check "a form to a page carries them as hidden fields, but for its own fields and the form's" {
        set page [::site::body "sel6.php?owner=A&item=Apfel&form_name=x&t=%09%27"]
        lsearch -all -inline -not -regexp [regexp -all -inline {<input type='hidden' name='[^']*' value='[^']*'>} $page] \
            {name='form_(token|id)'}
    } [list "<input type='hidden' name='form_name' value='form1'>" "<input type='hidden' name='form_name' value='form2'>" \
        "<input type='hidden' name='owner' value='A'>" "<input type='hidden' name='t' value='&#9;&#039;'>"]

    ::t::check "PHP reported nothing over these requests" {::site::phpLog} {}
} finally {
    ::site::finish
}
