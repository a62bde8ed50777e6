# The session's writes and PHP's log on Debian's PHP-FPM behind nginx from
# serving.md's lines alone (fpmlib.tcl), the pool's workers run by a user
# other than root: a sign-out whose store refuses only the old id's
# pointer (a stand-in of PHP's files handler in the PHP layer, whose write
# of a session holding the pointer alone answers false, as PHP then warns,
# or true and stores nothing), a store that warns naming a session's id,
# a store that stores a session and raises a deprecation, a notice or a
# warning while writing it, a session file the pool cannot open (mode
# 0000), a sign-in renewed in the page's error page. The old cookie is signed in after no sign-out, PHP's
# log holds the site's line naming the store and no session id, and a form
# shown before a sign-in is refused as shown before it. A deprecation or a
# notice while writing is the site's line and the page is served, a warning
# fails the write. Every wait is bounded and every server stopped by its
# process id.
source [file join [file dirname [info script]] fpmlib.tcl]

# The shop with a sign-out that removes user and roles (signout.php, to
# the action logout) and a sign-in whose action stops after setting them,
# so that the page's error page renews the session (signin2.php, to the
# action login2).
proc writesShop {} {
    set s [::cg::shopSite]
    set zone [dict get $s zone]
    set list [dict get $s parts list]
    set logout [::cg::action $zone logout $list]
    ::cg::add $logout operations [::cg::new PHPOperation content {unset($_SESSION['Rollen_liste'], $_SESSION['user_nickname']);}]
    set f [::cg::add [::cg::frameOf [::cg::page $zone signout Abmelden]] components [::cg::new Formular action $logout]]
    ::cg::field $f FormularTextElement name bye label bye
    set login [::cg::action $zone login2 $list]
    set roles [::cg::webFormal $login roles]
    set f [::cg::add [::cg::frameOf [::cg::page $zone signin2 Anmelden]] components [::cg::new Formular action $login]]
    ::cg::actual WebNodeActualParam $f actualParams $roles Variable [::cg::field $f FormularTextElement name roles label Rollen]
    ::cg::add $login operations [::cg::new PHPOperation \
        content {$_SESSION['user_nickname'] = 'tester'; $_SESSION['Rollen_liste'] = $roles; trigger_error('Anmeldung angehalten', E_USER_ERROR);}]
    return $s
}

proc answer {r} { list [::site::get $r status] [::site::get $r location] }
proc loggedSince {logged} { string range [::fpm::phpLog] $logged end }
proc siteLines {logged} {
    lsearch -all -inline -regexp [::fpm::messages [loggedSince $logged]] {^(Sitzung|Formular) }
}
proc errorPage {body} { string match "*Die Seite kann zur Zeit nicht angezeigt werden.*" $body }
proc sessionFile {cookie} { file join $::site::dir sessions sess_[::site::cookieValue $cookie] }
proc refusal {r} {
    regexp {<title>([^<]*)</title></head><body><p>([^<]*)</p>} [::site::get $r body] - title text
    list [::site::get $r status] $title $text
}
# A visitor signed in as Admin by signin.php: his cookie.
proc signedIn {} {
    lassign [::site::visit signin.php] cookie token id
    ::site::get [::site::request signin.php -cookie $cookie -post [::site::formFields $token $id {roles Admin}]] cookie
}
# A glob pattern matching text itself.
proc literal {text} { string map {\\ \\\\ * \\* ? \\? [ \\[ ] \\]} $text }

# The stand-in store, PHP's files handler while the test's file store
# exists, as it says: false or true, its write of a session holding the
# pointer alone answers so and stores nothing; warn, each read warns,
# naming the session's id; deprecation, notice or warning, each write stores
# and the first of a request then raises that, naming the session's id.
set store [file join $::site::dir store]
set standIn [string map [list @STORE@ $store] {
class StandInStore extends SessionHandler
{
    public function read($id): string|false
    {
        if ($this->mode() === 'warn') { trigger_error("reading session $id slowly", E_USER_WARNING); }
        return parent::read($id);
    }
    public function write($id, $data): bool
    {
        if (strncmp($data, 'session_renewed|', 16) === 0 && in_array($this->mode(), array('false', 'true'), true)) { return $this->mode() === 'true'; }
        $stored = parent::write($id, $data);
        $level = array('deprecation' => E_USER_DEPRECATED, 'notice' => E_USER_NOTICE, 'warning' => E_USER_WARNING)[$this->mode()] ?? 0;
        if ($level !== 0 && !$this->raised) { $this->raised = true; trigger_error("writing session $id by an old call", $level); }
        return $stored;
    }
    private $raised = false;
    private function mode()
    {
        return is_file('@STORE@') ? trim(file_get_contents('@STORE@')) : '';
    }
}
if (is_file('@STORE@')) { session_set_save_handler(new StandInStore(), false); }
}]
proc standIn {mode} {
    if {$mode eq ""} { file delete $::store; return }
    set fd [open $::store w]; puts $fd $mode; close $fd
}

file mkdir $::site::dir
try {
    set site [::site::shopOf [writesShop] Berlin]
    ::fpm::serve [list $site] -user [expr {[::fpm::root] ? "www-data" : ""}] -layer $standIn
    set logged [string length [::fpm::phpLog]]

    set old [signedIn]
    lassign [::site::visit signout.php $old] - token id
    set r [::site::request signout.php -cookie $old -post [::site::formFields $token $id {bye now}]]
    ::t::check "a sign-out, every write stored: its redirect with a new cookie, the old cookie not signed in" {
        list [answer $r] [expr {[::site::get $r cookie] ne $old}] [::site::admitted secret.php $old]
    } {{303 ./list.php} 1 0}
    ::t::check "... the old session holds the pointer alone, no user or roles" {
        set data [::cg::read [sessionFile $old]]
        list [string match "session_renewed|a:5:*" $data] [regexp {tester|Admin|user_nickname|Rollen_liste} $data]
    } {1 0}
    ::t::check "... PHP logged nothing" {loggedSince $logged} {}

    # The pointer's write refused by the store (the files handler's stand-in).
    foreach {answers said} {
        false "session_write_close(): Failed to write session data using user defined save handler. (session.save_path: *, handler: StandInStore::write)"
        true nichts
    } {
        set old [signedIn]
        lassign [::site::visit signout.php $old] - token id
        standIn $answers
        set logged [string length [::fpm::phpLog]]
        set r [::site::request signout.php -cookie $old -post [::site::formFields $token $id {bye now}]]
        standIn ""
        ::t::check "a sign-out whose store refuses only the old id's pointer (its write answering $answers): the site's error page, no Set-Cookie, the old cookie not signed in" {
            list [::site::get $r status] [::site::get $r setcookie] [errorPage [::site::get $r body]] [::site::admitted secret.php $old]
        } {500 {} 1 0}
        ::t::match "... PHP's log: the site's line names the store and what it said, none of PHP's own" \
            [list join [::fpm::messages [loggedSince $logged]] \n] "Sitzung nicht zu erneuern: ihr Speicher user meldet $said in *"
    }

    # A store that warns at each read, naming the session's id.
    set cookie [signedIn]
    standIn warn
    set logged [string length [::fpm::phpLog]]
    set admitted [::site::admitted secret.php $cookie]
    standIn ""
    ::t::check "a store that warns at a read: the page served, the visitor signed in" {set admitted} 1
    ::t::check "... PHP's log: the site's line a read (the page's start and its read-back of the shown form), the store and what it said, the id masked, none of PHP's own" {
        lsort -unique [::fpm::messages [loggedSince $logged]]
    } [list "Sitzung mit Warnung: ihr Speicher user meldet reading session \[Kennung\] slowly"]

    # A store that stores each session and raises something while writing
    # the first of a request: a page with a form, its form taken after.
    foreach {level served} {deprecation 1 notice 1 warning 0} {
        standIn $level
        set logged [string length [::fpm::phpLog]]
        set r [::site::request form.php]
        standIn ""
        set lines [::fpm::messages [loggedSince $logged]]
        set cookie [::site::get $r cookie]
        set id [::site::formId [::site::get $r body]]
        regexp {name='form_token' value='([0-9a-f]*)'} [::site::get $r body] -> token
        if {$served} {
            ::t::check "a store that raises a $level while writing a page's session: the page served with its form" {
                list [::site::get $r status] [expr {$id ne ""}]
            } {200 1}
            ::t::check "... its session stored with the form's id" {
                expr {$id ne "" && [string first $id [::cg::read [sessionFile $cookie]]] >= 0}
            } 1
            ::t::check "... PHP's log: one line of the site, the store and what it said, the id masked" {set lines} \
                [list "Sitzung mit Warnung: ihr Speicher user meldet writing session \[Kennung\] by an old call"]
            set r [::site::request form.php -cookie $cookie -post [::site::orderFields $token $id Alt$level]]
            ::t::check "... the form taken: the order stored once" {list [answer $r] [::site::rows Alt$level]} \
                [list [list 303 ./list.php?added=Alt$level] 1]
        } else {
            ::t::check "a store that raises a warning while writing a page's session: the site's error page, no Set-Cookie" {
                list [::site::get $r status] [::site::get $r setcookie] [errorPage [::site::get $r body]]
            } {500 {} 1}
            ::t::match "... PHP's log: the site's line names the store and what it said, the id masked" {join $lines \n} \
                "Sitzung nicht zu speichern: ihr Speicher user meldet writing session \\\[Kennung\\\] by an old call in *"
        }
    }

    # A session file that the pool's user cannot open.
    set cookie [signedIn]
    set path [sessionFile $cookie]
    set mode [file attributes $path -permissions]
    file attributes $path -permissions 0000
    set logged [string length [::fpm::phpLog]]
    set r [::site::request secret.php -cookie $cookie]
    file attributes $path -permissions $mode
    ::t::check "a session file the pool cannot open (mode 0000): the site's error page, no Set-Cookie" {
        list [::site::get $r status] [::site::get $r setcookie] [errorPage [::site::get $r body]]
    } {500 {} 1}
    ::t::check "... PHP's log holds no session id and none of PHP's own warnings" {
        set text [loggedSince $logged]
        list [string first [::site::cookieValue $cookie] $text] [regexp {PHP (Warning|Notice)} $text]
    } {-1 0}
    ::t::match "... the site's line names the store and what it said, the id masked" [list join [siteLines $logged] \n] \
        "Sitzung nicht zu starten: ihr Speicher files meldet session_start(): open([literal [sessionFile {x=[Kennung]}]], O_RDWR) failed:\
        Permission denied (13); session_start(): Failed to read session data: files (path: *) in *"
    ::t::check "... readable again: the cookie signed in as before" {::site::admitted secret.php $cookie} 1

    # A sign-in renewed in the page's error page: a form shown before it
    # is refused as shown before the sign-in.
    lassign [::site::visit signin2.php] old token id
    lassign [::site::visit form.php $old] - orderToken orderId
    set logged [string length [::fpm::phpLog]]
    set r [::site::request signin2.php -cookie $old -post [::site::formFields $token $id {roles Admin}]]
    set renewed [::site::get $r cookie]
    ::t::check "a sign-in whose action stops after setting the roles: the page's error page renews the session, signed in" {
        list [::site::get $r status] [errorPage [::site::get $r body]] [expr {$renewed ne $old}] [::site::admitted secret.php $renewed] \
            [::site::admitted secret.php $old]
    } {500 1 1 1 0}
    set r [::site::request form.php -cookie $renewed -post [::site::orderFields $orderToken $orderId Vorher]]
    ::t::check "... a form shown before it, sent after it: refused as shown before the sign-in, nothing stored" {
        list [refusal $r] [::site::rows Vorher]
    } [list [list 403 {Formular abgelehnt} "Das Formular wurde vor der Anmeldung gezeigt und gilt nach ihr nicht mehr.\
        Der Weg zur\u00fcck zeigt es neu."] 0]
    ::t::match "... PHP's log: the action's error, the refusal" [list join [::fpm::messages [loggedSince $logged]] \n] \
        "Anmeldung angehalten in */login2.php:*\nFormular der Seite /form.php abgewiesen: sein Token ist das der Sitzung vor der Anmeldung (vor ihr gezeigt)"
} finally {
    ::fpm::stop
    ::site::finish
}
