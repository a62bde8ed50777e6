# Twenty runs of the database view on an unchanged database of 1 000 data
# sources (tables of three typed columns; every fourth a filter of the
# table before it, with a parameter, a projected column and a condition)
# and 250 updates with a value and a condition: memory stays flat.
source [file join [file dirname [info script]] dblib.tcl]
source [file join [file dirname [info script]] .. repeated_runs.tcl]

set db [::db::database userName u hostName h port 3306]
set tables {}
for {set i 0} {$i < 1000} {incr i} {
    set pos [list [expr {300 * ($i % 40)}] [expr {150 * ($i / 40)}]]
    if {$i % 4 == 3} {
        set f [::db::add $db dataSources [::db::new DataSourceProjectionFilter name f$i position $pos \
            sourceDataSource [lindex $tables end]]]
        set p [::db::add $f formalParameters [::db::new DataSourceFormalParam name p]]
        ::db::add $p type [::c::DBInteger_new]
        ::db::add $f projectionColumns [::db::new ColumnProjection column $c]
        set b [::db::add $f condition [::db::new BinaryExpression operator =]]
        ::db::add $b leftOperand [::db::new ColumnValueExpression column $c]
        ::db::add $b rightOperand [::db::new ParameterValueExpression parameter $p]
        continue
    }
    set t [::db::add $db dataSources [::db::new DataSourceDB name t$i position $pos]]
    lappend tables $t
    foreach {name type} {id DBInteger name DBString born DBDate} {
        set c [::db::add $t columns [::db::new DBColumn name $name]]
        ::db::add $c type [::c::${type}_new]
    }
}
for {set i 0} {$i < 250} {incr i} {
    set u [::db::add $db dataSourceModifications [::db::new DataSourceUpdate name u$i \
        position [list [expr {450 * ($i % 40)}] [expr {300 * ($i / 40) + 6000}]] \
        targetDataSource [lindex $tables $i]]]
    set v [::db::add $u values [::db::new DataSourceValue column $c]]
    ::db::add $v expression [::db::new ConstantExpression value 1]
    ::db::add $u conditions [::db::new ConstantExpression value 0]
}
::rr::flat "database view, 1 250 boxes" dataBaseView $db
