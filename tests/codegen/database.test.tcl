# The database files and the functions of data sources and modifications,
# byte for byte: dbinit.php and connect.php of two tables with the nine
# column types, the query functions of a filter and a limit with
# parameters on the page that lists them, the order of the SQL queries,
# and a failing one.
source [file join [file dirname [info script]] cglib.tcl]

# 1. Two tables, nine column types, a table named count (its function is
# count_, defined and called so) and a join between them.
set s [::cg::tablesSite]
set dir [::cg::freshDir]
::t::check "tables: runs" {::cg::run [dict get $s root] $dir} [list ok [file join $dir globals.php]]
::t::check "tables: every file as expected" {::cg::compare $dir tables} {}

# 2. A filter and a limit with parameters, listed by the page list; an
# insert and an update without parameters.
set s [::cg::querySite]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::check "queries: every file as expected" {::cg::compare $dir queries} {}
::t::check "queries: the SQL of the filter, the limit, then the modifications in list order" {
    lmap c [::rec::calls getSQLQuery] { ::cg::path [lindex $c 1] THIS.name.VALUE }
} {byCity personPage addPerson touch}
::t::check "queries: a list output asks whether its source is limited, the source's name, then its class or page" {
    lmap c [::rec::calls] {
        lassign $c name arg path
        if {$name ni {isLimitDataSource getStyleSheetBlock getWebpageName ::c::evalSimplePathExpression}} continue
        if {$name eq "getStyleSheetBlock" && [::c::getClassName $arg] eq "NavigationBar"} continue
        if {$path eq "THIS.name.VALUE"} { set name [::cg::path $arg $path] }
        set name
    }
} [list isLimitDataSource byCity getStyleSheetBlock \
    isLimitDataSource personPage getWebpageName ::c::evalSimplePathExpression \
    isLimitDataSource person getStyleSheetBlock]

# 3. A failing getSQLQuery ends the run before any file: the SQL texts are
# read before the first file is written.
::rec::fail getSQLQuery "no SQL for you"
set dir [::cg::freshDir]
::t::check "a failing getSQLQuery fails the command" {::cg::run [dict get $s root] $dir} \
    {error {Error during function execution: Error while executing command: no SQL for you}}
::t::check "... no file written" {::cg::files $dir} {}
::cg::answers

# 4. Data sources but no table: dbinit.php with an empty script.
set s [::cg::site]
set f [::cg::add [dict get $s db] dataSources [::cg::new DataSourceProjectionFilter name f]]
::cg::constant $f condition
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::match "a filter but no table: the script is empty" {::cg::read $dir/dbinit.php} {*
       $query ="";
*}
::t::match "... and connect.php connects" {::cg::read $dir/connect.php} {*$link = connect();*}

# 5. Column names become PHP names in the set-up's SQL, as table names do.
set s [::cg::site]
set t [::cg::add [dict get $s db] dataSources [::cg::new DataSourceDB name {t; DROP}]]
::cg::typed [::cg::add $t columns [::cg::new DBColumn name {id int); DROP DATABASE mysql; CREATE TABLE x (y}]]
set dir [::cg::freshDir]
::cg::run [dict get $s root] $dir
::t::match "a column's name in SQL is a PHP name" {::cg::read $dir/dbinit.php} \
    "*DROP TABLE IF EXISTS t__DROP;CREATE TABLE t__DROP(id_int___DROP_DATABASE_mysql__CREATE_TABLE_x__y char(255)\n) CHARACTER SET utf8mb4 COLLATE utf8mb4_unicode_520_ci\";*"

::cg::cleanup
