# The club site run (as the shop's, sitelib.tcl): who may enter where,
# which values a form takes, and what becomes of the session id when an
# action changes the login: role lists with stray blanks, two forms
# sharing a condition, the option checks of selects, radio groups and
# checkboxes, logins that fail half-way or whose own code closes or renews
# the session, a logout. Every wait is bounded;
# both servers are stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# The club: the page shop orders through the action order (a name with a
# condition, an item from the data source onSale, a quantity of 1 to 3, a
# wrapping that lists an empty option, a gift from onSale in a list of
# three rows, a radio group and a checkbox), which goes on to the page done
# or, when the database refuses, to oops. The page twice has two forms
# with the condition notEmpty: the first goes on to the page done, the
# second adds a note through the action note. The page signin has five
# forms: the action login stores the user and roles from the request; the
# actions halfLogin, errLogin, fatalLogin and lateLogin do the same, then
# fail: a database operation without an error handler (the page's 500
# answer), one with an error handler (oops), a PHP fatal error, one after
# the output was sent; closeLogin and renewLogin do the same, then close
# the session (session_write_close) or renew its id keeping the old
# session (session_regenerate_id(false)); traceLogin raises an error
# naming the user, which the page's error handler logs. The page admin is
# for "Admin " (a trailing blank) and the action wipe, sent from the page
# tools, for " Admin  Chef"; the navigation bar links shop, admin and
# tools. The page out logs out through the action logout, as PHP's manual
# writes a logout. Refused visitors go to denied.
proc ::cg::clubSite {} {
    set s [site]
    set root [dict get $s root]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} { setv $db $role $value }
    set item [add $db dataSources [new DataSourceDB name item]]
    typed [add $item columns [new DBColumn name name]]
    typed [add $item columns [new DBColumn name sale]] DBInteger
    set orders [add $db dataSources [new DataSourceDB name orders]]
    foreach {name type} {who DBString item DBString qty DBInteger} { typed [add $orders columns [new DBColumn name $name]] $type }
    set onSale [add $db dataSources [new DataSourceProjectionFilter name onSale sourceDataSource $item]]
    constant $onSale condition
    set addOrder [add $db dataSourceModifications [new DataSourceInsert name addOrder targetDataSource $orders]]
    foreach name {who item qty} { set in($name) [dsFormal $addOrder formalParams $name] }
    set addNote [add $db dataSourceModifications [new DataSourceInsert name addNote targetDataSource $orders]]
    set noteWho [dsFormal $addNote formalParams who]
    set failing [add $db dataSourceModifications [new DataSourceInsert name failing targetDataSource $orders]]
    set wipeAll [add $db dataSourceModifications [new DataSourceDelete name wipeAll targetDataSource $orders]]
    constant $wipeAll conditions
    set ::cg::sql {
        onSale {select name from item where sale = 1 order by name}
        addOrder {insert into orders (who, item, qty) values ('$who', '$item', $qty)}
        addNote {insert into orders (who, item, qty) values ('$who', 'Notiz', 1)}
        failing {insert into nosuchtable values (1)}
        wipeAll {delete from orders}
    }
    set notEmpty [definition $root notEmpty {if (trim($fieldValue) == '') { $error = 'leer'; }}]
    foreach name {shop done oops signin admin tools out denied twice} { set page($name) [page $zone $name $name] }
    set shown [webFormal $page(done) who]
    add [add [frameOf $page(done)] components [::c::Paragraph_new]] fragments [new OutputElement content $shown]
    add [add [frameOf $page(admin)] components [::c::Paragraph_new]] fragments [new TextFragment value Adminbereich]
    foreach target {shop admin tools} { add [dict get $s bar] elements [new NavigationBarElement target $page($target)] }

    # Ordering: every kind of element with options.
    set order [action $zone order $page(done)]
    foreach name {who item qty} { set param($name) [webFormal $order $name] }
    set f [add [frameOf $page(shop)] components [new Formular action $order]]
    set el(who) [field $f FormularTextElement name who label Name -check $notEmpty]
    set el(item) [field $f FormularSelectElement name item label Artikel size 1]
    add $el(item) options [new FormularDataSourceSelectOption values $onSale]
    set el(qty) [field $f FormularSelectElement name qty label Menge size 1]
    add $el(qty) options [new FormularConstantSelectOption values {1, 2, 3}]
    add [field $f FormularSelectElement name wrap label Verpackung size 1] options \
        [new FormularConstantSelectOption values {'', 'Papier'}]
    add [field $f FormularSelectElement name gift label Geschenk size 3] options \
        [new FormularDataSourceSelectOption values $onSale]
    set pay [field $f FormularRadioGroupElement name pay label Zahlung]
    foreach value {card bill} { add $pay elements [new FormularRadioElement name $value value $value label $value] }
    field $f FormularCheckboxElement name news label Newsletter value yes
    foreach name {who item qty} { actual WebNodeActualParam $f actualParams $param($name) Variable $el($name) }
    set op [add $order operations [new DataBaseOperation filter $addOrder]]
    foreach name {who item qty} { actual DataSourceActualParam $op params $in($name) Variable $param($name) }
    add $op errorhandler [new ActionHandler targetpage $page(oops)]
    actual WebNodeActualParam [::c::getFirst [attr $order successpage]] params $shown Variable $param(who)

    # Two forms with one condition: on to a page, and through an action.
    set f [add [frameOf $page(twice)] components [new Formular action $page(done)]]
    actual WebNodeActualParam $f actualParams $shown Variable [field $f FormularTextElement name q label q -check $notEmpty]
    set note [action $zone note $page(done)]
    set noted [webFormal $note who]
    set f [add [frameOf $page(twice)] components [new Formular action $note]]
    actual WebNodeActualParam $f actualParams $noted Variable [field $f FormularTextElement name who label who -check $notEmpty]
    set op [add $note operations [new DataBaseOperation filter $addNote]]
    actual DataSourceActualParam $op params $noteWho Variable $noted

    # Logins: one that works, four that fail after setting the roles.
    set f [add [frameOf $page(signin)] components [new Formular action [action $zone login $page(shop)]]]
    foreach {name failure} {login {} halfLogin plain errLogin handled fatalLogin fatal lateLogin late
        closeLogin close renewLogin renew traceLogin traced} {
        if {$name ne "login"} {
            set f [add [frameOf $page(signin)] components [new Formular action [action $zone $name $page(shop)]]]
        }
        set a [::c::getValue [attr $f action]]
        foreach p {user roles} {
            actual WebNodeActualParam $f actualParams [webFormal $a $p] Variable [field $f FormularTextElement name $p label $p]
        }
        add $a operations [new PHPOperation content {$_SESSION['user_nickname'] = $user; $_SESSION['Rollen_liste'] = $roles;}]
        switch -- $failure {
            plain { add $a operations [new DataBaseOperation filter $failing] }
            handled {
                set op [add $a operations [new DataBaseOperation filter $failing]]
                add $op errorhandler [new ActionHandler targetpage $page(oops)]
            }
            fatal { add $a operations [new PHPOperation content {no_such_function_of_the_club();}] }
            late {
                add $a operations [new PHPOperation \
                    content {while (ob_get_level() > 0) { ob_end_flush(); } flush(); no_such_function_of_the_club();}]
            }
            close { add $a operations [new PHPOperation content {session_write_close();}] }
            renew { add $a operations [new PHPOperation content {session_regenerate_id(false);}] }
            traced { add $a operations [new PHPOperation content {trigger_error('Kein Zugang: ' . $user, E_USER_ERROR);}] }
        }
    }

    # The Admin's wipe, sent from a page every visitor sees.
    set wipe [action $zone wipe $page(tools)]
    set f [add [frameOf $page(tools)] components [new Formular action $wipe]]
    field $f FormularTextElement name sure label sure
    add $wipe operations [new DataBaseOperation filter $wipeAll]

    # Logging out.
    set f [add [frameOf $page(out)] components [new Formular action [action $zone logout $page(shop)]]]
    field $f FormularTextElement name bye label bye
    add [::c::getValue [attr $f action]] operations [new PHPOperation content {$_SESSION = array(); session_destroy();}]
    return $s
}
proc clubAnswers {} {
    ::cg::answers
    ::rec::answer getErrorLink { return denied }
    ::rec::answer getRoleList {
        set lists {admin "Admin " wipe " Admin  Chef"}
        set name [::cg::path [lindex $args 0] THIS.name.VALUE]
        expr {[dict exists $lists $name] ? [dict get $lists $name] : ""}
    }
}

# Sends the form (form1, form2, ...) of page with the fields in the
# session of cookie with its token, as the page shows it anew (its id).
proc send {page form cookie token fields} {
    set id [::site::formId [::site::body $page -cookie $cookie] $form]
    ::site::request $page -cookie $cookie -post [list form_name $form form_token $token form_id $id {*}$fields Submit Submit]
}
# Signs in through the form of signin (the action login unless given) as
# user with roles, from the session of cookie (a new one unless given):
# the response.
proc signIn {user roles {form form1} {cookie ""}} {
    lassign [::site::visit signin.php $cookie] cookie token
    send signin.php $form $cookie $token [list user $user roles $roles]
}
proc orders {} { ::site::sql "SELECT who, item, qty FROM orders ORDER BY who, item" }
# Whether the visitor of cookie is let into the page admin, and whether the
# navigation bar offers it.
proc admitted {cookie} {
    set r [::site::request admin.php -cookie $cookie]
    list [expr {[::site::get $r status] == 200 && [string match *Adminbereich* [::site::get $r body]]}] \
        [string match {*href=\"./admin.php\"*} [::site::body shop.php -cookie $cookie]]
}

file mkdir $::site::dir
try {
    clubAnswers
    set s [::cg::clubSite]
    set site [file join $::site::dir site]
    file mkdir $site
    ::t::check "the club is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    ::t::check "every generated PHP file passes php -l" {
        lmap f [lsort [glob -directory $site *.php]] {
            if {[catch {exec timeout 30 [::site::program php] -l $f} out]} { list [file tail $f] $out } else continue
        }
    } {}
    ::t::check "the role lists are written as their names" {
        concat [regexp -inline {\$permission_list = '[^']*'} [::cg::read $site/admin.php]] \
            [regexp -inline {\$permission_list = '[^']*'} [::cg::read $site/wipe.php]] \
            [regexp -inline {navelementsarruserlist\[1\]="[^"]*"} [::cg::read $site/navigationbar.php]]
    } {{$permission_list = 'Admin'} {$permission_list = 'Admin Chef'} {navelementsarruserlist[1]="Admin"}}
    ::site::startDatabase
    ::site::startWeb $site
    ::site::dbinit $site create
    ::site::sql "INSERT INTO item VALUES ('Kaffee', 1), ('Tee', 1), ('Alt', 0)"

    # Ordering, as a browser sends the form.
    lassign [::site::visit shop.php] guest token
    ::t::match "the item select lists the items on sale" {::site::body shop.php -cookie $guest} \
        {*<select name='item'*<option value='Kaffee'> Kaffee </option><option value='Tee'> Tee </option>*}
    set order {who Eva item Tee qty 2 wrap Papier gift Kaffee pay card news yes}
    set r [send shop.php form1 $guest $token $order]
    ::t::check "an order through its action is stored and goes on to its page" {
        list [::site::get $r status] [::site::get $r location] [orders]
    } [list 303 ./done.php?who=Eva "Eva\tTee\t2"]
    set r [send shop.php form1 $guest $token {who Udo item Kaffee qty 1 wrap {} gift {}}]
    ::t::check "... also with the empty option, an empty list of rows, no button and no box" {
        list [::site::get $r status] [orders]
    } [list 303 "Eva\tTee\t2\nUdo\tKaffee\t1"]
    foreach {what fields} {
        "an item the data source does not list" {item Alt}
        "an item no row holds" {item NotForSale}
        "no item" {item {}}
        "an item as an array" {item {} item[] Tee}
        "no quantity" {qty {}}
        "a quantity as an array" {qty {} qty[] 1}
        "a quantity not among the options" {qty 4}
        "a wrapping not among the options" {wrap Folie}
        "a gift the data source does not list" {gift Alt}
        "a payment not among the buttons" {pay cash}
        "a newsletter value not the box's" {news no}
    } {
        set r [send shop.php form1 $guest $token [dict merge $order {who Mia} $fields]]
        ::t::check "$what: refused as an invalid value, nothing stored" {
            list [::site::get $r status] [string match "*Fehler in Feld '*': ungültiger Wert*" [::site::get $r body]] \
                [string first Mia [orders]]
        } {200 1 -1}
    }

    # Two forms with one condition: each runs its own.
    lassign [::site::visit twice.php] visitor token
    set r [send twice.php form2 $visitor $token {who Nora}]
    ::t::check "the second form sharing a condition runs its action" {
        list [::site::get $r status] [::site::get $r location] [string match "*Nora\tNotiz\t1*" [orders]]
    } {303 ./done.php 1}
    set r [send twice.php form2 $visitor $token {who { }}]
    ::t::check "... and its condition refuses an empty value" {
        list [::site::get $r status] [string match "*Fehler in Feld 'who': leer*" [::site::get $r body]]
    } {200 1}
    set r [::site::request twice.php?[::http::formatQuery form_name form1 q Zoe Submit Submit]]
    ::t::check "... the first goes on to its page" {::site::get $r location} ./done.php?q=Zoe

    # Role lists with stray blanks: a user without roles is let in nowhere.
    set nobody [::site::get [signIn Paul ""] cookie]
    set admin [::site::get [signIn Ada "Gast  Admin "] cookie]
    ::t::check "a signed-in user without roles: not into a page for \"Admin \", nor offered it" {admitted $nobody} {0 0}
    ::t::check "... an Admin among blanks is let in and offered it" {admitted $admin} {1 1}
    ::t::check "... a visitor without a session neither" {admitted ""} {0 0}
    set before [orders]
    lassign [::site::visit tools.php $nobody] - token
    set r [send tools.php form1 $nobody $token {sure yes}]
    ::t::check "... nor through an action for \" Admin  Chef\": refused, nothing deleted" {
        list [::site::get $r status] [::site::get $r location] [expr {[orders] eq $before}]
    } {302 ./denied.php 1}
    lassign [::site::visit tools.php $admin] - token
    set r [send tools.php form1 $admin $token {sure yes}]
    ::t::check "... the Admin runs it" {list [::site::get $r location] [orders]} {./tools.php {}}

    # Logging out as PHP's manual writes it: the old id opens nothing.
    lassign [::site::visit out.php $admin] - token
    set r [send out.php form1 $admin $token {bye now}]
    ::t::check "a logout goes on to its page; the session it ended is signed out" {
        list [::site::get $r status] [::site::get $r location] [admitted $admin]
    } {303 ./shop.php {0 0}}

    # Logins whose own code closes the session or renews its id keeping the
    # old session: the id the visitor came with (planted by an attacker)
    # opens nothing, the visitor goes on signed in under a new id.
    foreach {what form} {
        "closes the session" form6
        "renews the id, the old session kept" form7
    } {
        lassign [::site::visit signin.php] planted
        set r [signIn Ada Admin $form $planted]
        set cookie [::site::get $r cookie]
        ::t::check "a login whose code $what: on to its page, the planted id signed out, the new one signed in" {
            list [::site::get $r status] [::site::get $r location] [admitted $planted] \
                [expr {$cookie ni [list $planted ""]}] [admitted $cookie]
        } {303 ./shop.php {0 0} 1 {1 1}}
    }

    ::t::check "PHP reported nothing over the orders, the refusals, the logins and the logout" {::site::phpLog} {}

    # Logins that fail after the roles were set: whichever way the request
    # ends, the id it came with is dead, renewed (or, once the page's start
    # was sent, destroyed: no new cookie can go out).
    foreach {what form status location renewed} {
        "a database error without a handler (the page's 500 answer)" form2 500 {} 1
        "a database error with a handler" form3 303 ./oops.php?errno=256 1
        "a fatal error" form4 500 {} 1
        "a fatal error after the page's start was sent" form5 200 {} 0
    } {
        lassign [::site::visit signin.php] old
        set r [signIn Ada Admin $form $old]
        ::t::check "a login failing half-way, $what: answered, the old id signed out" {
            list [::site::get $r status] [::site::get $r location] [admitted $old] \
                [expr {[::site::get $r cookie] ni [list $old ""]}]
        } [list $status $location {0 0} $renewed]
    }
    ::t::check "... the failures are in the log" {
        list [regexp -all {nosuchtable} [::site::phpLog]] [regexp -all {no_such_function_of_the_club} [::site::phpLog]]
    } {2 2}
    ::t::check "... and no warning of the session among them" {regexp -all -inline {[^\n]*[Ss]ession[^\n]*} [::site::phpLog]} {}

    # A visitor's text in the site's own log line (the page's error handler
    # logging the error that names the user): C1 controls (U+0085, the CSI
    # U+009B), the bidirectional controls, the line and paragraph
    # separators, a zero width space, a byte order mark, a tag character
    # and a byte that is no UTF-8 as the octal escapes of their bytes, a
    # line break and a backslash as ever; the line holds nothing but
    # printable ASCII.
    set logged [string length [::site::phpLog]]
    lassign [::site::visit signin.php "" form8] cookie token id
    set r [::site::request signin.php -cookie $cookie -post [list form_name form8 form_token $token form_id $id roles Gast Submit Submit] \
        -encoded user=Ada%C2%85%C2%9B%D8%9C%E2%80%8E%E2%80%8F%E2%80%AA%E2%80%AB%E2%80%AC%E2%80%AD%E2%80%AE%E2%81%A6%E2%81%A7%E2%81%A8%E2%81%A9%E2%80%A8%E2%80%A9%E2%80%8B%EF%BB%BF%F3%A0%81%81%9B%0A%5C%C3%A4]
    set traced [string range [::site::phpLog] $logged end]
    set shown {Kein Zugang: Ada\302\205\302\233\330\234\342\200\216\342\200\217\342\200\252\342\200\253\342\200\254}
    append shown {\342\200\255\342\200\256\342\201\246\342\201\247\342\201\250\342\201\251\342\200\250\342\200\251\342\200\213\357\273\277\363\240\201\201\233\n\\} \xC3\xA4
    ::t::check "the site's log line of a visitor's text: the hiding and line-turning characters and the byte as escapes" {
        list [::site::get $r status] [regexp -inline {Kein Zugang: \S*} $traced]
    } [list 500 [list $shown]]
    ::t::check "... one line of printable ASCII and the letter, none of the characters raw" {
        list [regexp -all \n $traced] [regexp {^[\x20-\x7E\n]*$} [string map [list \xC3\xA4 ""] $traced]]
    } {1 1}
    ::t::check "every answer, the failed logins' too, sent nosniff and no X-Powered-By" {set ::site::sniffed} {}

    # The example's order flow on a server of its own: an order is stored
    # and noted in the log (by the model's own operation), values the form
    # does not offer are refused before the database sees them.
    set shop [::cg::exampleSite]
    set example [file join $::site::dir example]
    file mkdir $example
    ::t::check "the example is generated" {::cg::run [dict get $shop root] $example} [list ok [file join $example globals.php]]
    ::site::sql "CREATE DATABASE webshop; CREATE USER 'webshop'@'localhost' IDENTIFIED BY 'webshop-example';
        GRANT ALL ON webshop.* TO 'webshop'@'localhost'"
    ::site::dbinit $example create
    ::site::sql "INSERT INTO webshop.articles VALUES ('Apfel', 1.5), ('Brot', 3), ('Kuchen', 12)"
    set logged [string length [::site::phpLog]]
    ::site::startWeb $example
    lassign [::site::visit home.php] buyer token
    set order {customer Eva address Hier password x newsletter yes payment card article Brot quantity 2}
    set r [send home.php form1 $buyer $token $order]
    ::t::check "the example: an order goes on to the thanks with the customer's name" {
        list [::site::get $r status] [::site::get $r location] [::site::sql "SELECT * FROM webshop.orders"]
    } [list 303 ./thanks.php?customer=Eva "Eva\tBrot\t2"]
    foreach {what fields} {
        "an article no row holds" {article NotForSale}
        "no quantity" {quantity {}}
        "a quantity as an array" {quantity {} quantity[] 2}
    } {
        set r [send home.php form1 $buyer $token [dict merge $order {customer Udo} $fields]]
        ::t::check "the example: $what refused, nothing stored" {
            list [::site::get $r status] [string match "*ungültiger Wert*" [::site::get $r body]] \
                [::site::sql "SELECT COUNT(*) FROM webshop.orders"]
        } {200 1 1}
    }
    # A name with a line break (sent as CR LF) and a backslash is noted on
    # one line, escaped.
    set r [send home.php form1 $buyer $token [dict merge $order [list customer \
        "Eve\nPHP Fatal error: forged in /var/www/connect.php\\"]]]
    ::t::check "the example: an order of a name with a line break goes on" {list [::site::get $r status]} 303
    ::t::check "... PHP's log holds the model's notes of the orders only, each one line" {
        lmap {- line} [regexp -all -inline -line {^\[[^\]]*\] (.*)$} [string range [::site::phpLog] $logged end]] { set line }
    } [list {order of 2 x Brot by Eva} {order of 2 x Brot by Eve\r\nPHP Fatal error: forged in /var/www/connect.php\\}]
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::cg::cleanup
}
