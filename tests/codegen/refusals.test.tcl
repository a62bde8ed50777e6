# Models the generator refuses before it writes any file: two elements
# that would write one file, an element that would write a file the site
# itself writes, a role whose name cannot stand in a blank-separated
# role list, and an SQL text with a parameter right after a backslash in a
# literal. Each refusal names what collides; the directory stays empty.
source [file join [file dirname [info script]] cglib.tcl]

# A site with the targets {kind name ...} (page or action) and the roles.
proc targets {targets {roles {}}} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set home [::cg::page $zone start]
    foreach {kind name} $targets {
        if {$kind eq "page"} { ::cg::page $zone $name } else { ::cg::action $zone $name $home }
    }
    foreach r $roles { ::cg::add [dict get $s app] roles [::cg::new WebRole name $r] }
    return [dict get $s root]
}
# Runs the generator on the model into a fresh directory: the result and
# the files the run left.
proc refused {targets {roles {}}} {
    set dir [::cg::freshDir]
    lassign [::cg::run [targets $targets $roles] $dir] status message
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}

::t::cases "refused before any file" {
    {refused {page connect}} ok
        {error {the page 'connect' would write the file 'connect.php', which the site itself writes} {}}
    {refused {page globals}} ok
        {error {the page 'globals' would write the file 'globals.php', which the site itself writes} {}}
    {refused {action navigationbar}} ok
        {error {the action 'navigationbar' would write the file 'navigationbar.php', which the site itself writes} {}}
    {refused {page dbinit}} ok
        {error {the page 'dbinit' would write the file 'dbinit.php', which the site itself writes} {}}
    {refused {page home page home}} ok
        {error {the page 'home' and the page 'home' would both write the file 'home.php'} {}}
    {refused {page Home action home}} ok
        {error {the page 'Home' and the action 'home' would both write the file 'home.php'} {}}
    {refused {page start}} ok
        {error {the page 'start' and the page 'start' would both write the file 'start.php'} {}}
    {refused {} {Kunde {Premium Kunde}}} ok
        {error {the role 'Premium Kunde' has a blank in its name; role lists are names separated by blanks} {}}
    {refused {} {Kunde {}}} ok
        {error {a role of the application has an empty name; role lists are names separated by blanks} {}}
}

::t::cases "taken as they are" {
    {lindex [refused {page home action order} {Kunde Premium_Kunde}] 0} ok ok
    {lindex [refused {page GlobalFrame_x}] 0} ok ok
}

# A parameter right after a backslash inside a literal of an SQL text: the
# backslash would take the escaping backslash of its value.
proc afterBackslash {kind sql} {
    set s [::cg::site]
    set db [dict get $s db]
    set t [::cg::add $db dataSources [::cg::new DataSourceDB name t]]
    ::cg::typed [::cg::add $t columns [::cg::new DBColumn name a]]
    if {$kind eq "query"} {
        set f [::cg::add $db dataSources [::cg::new DataSourceProjectionFilter name byA sourceDataSource $t]]
        ::cg::constant $f condition
        ::cg::dsFormal $f formalParameters p
    } else {
        set f [::cg::add $db dataSourceModifications [::cg::new DataSourceInsert name addA targetDataSource $t]]
        ::cg::dsFormal $f formalParams p
    }
    set ::cg::sql [list byA $sql addA $sql]
    set dir [::cg::freshDir]
    lassign [::cg::run [dict get $s root] $dir] status message
    set ::cg::sql {}
    list $status [string map {"Error during function execution: " ""} $message] [::cg::files $dir]
}
set refusal {has the parameter '$p' right after a backslash inside a literal, which would take the value's first byte}
::t::cases "a parameter after a backslash in a literal: refused before any file" [list \
    {afterBackslash query {select a from t where a = 'x\$p'}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash query {select a from t where a = "\$p"}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash query {select a from t /*! where a = '\$p' */}} ok [list error "the SQL text of 'byA' $refusal" {}] \
    {afterBackslash insert {insert into t (a) values ('\\\$p')}} ok [list error "the SQL text of 'addA' $refusal" {}] \
]
::t::cases "a backslash that takes no parameter's first byte" {
    {lindex [afterBackslash query {select a from t where a = '\\$p'}] 0} ok ok
    {lindex [afterBackslash query {select `\$p` from t -- '\$p'}] 0} ok ok
}

# Without an output directory no file is written, so no two collide.
::t::check "two pages of one name, no output directory: the run succeeds" {
    lindex [::cg::run [targets {page home page home}] ""] 0
} ok

::cg::cleanup
