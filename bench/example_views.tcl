# Start-up script of bench/example_views.sh (run as main.tcl beside the
# executable): the example's shop grown to a large model, each drawing view
# run twice, its second run against the same canvas items made by a plain
# script and against the replay of its calls to the client. Times are the
# main thread's CPU time (/proc/self/schedstat).

set here [file dirname [file normalize [info script]]]
source [file join $here shop.tcl]
source [file join $here canvas.tcl]
namespace eval bench { variable calls {}; variable depth 0 }

proc bench::cpuSeconds {} {
    set f [open /proc/self/schedstat]
    set ns [lindex [read $f] 0]
    close $f
    expr {$ns / 1e9}
}
proc bench::timed {script} {
    set start [cpuSeconds]
    uplevel 1 $script
    expr {[cpuSeconds] - $start}
}

# The shop with n pages (each with a frame and a paragraph) and the other
# lists grown in proportion.
proc bench::grow {shop n} {
    set app [dict get $shop app]
    set zone [shop::attr $app webZone]
    set zone [::c::getFirst $zone]
    set home [dict get $shop page:home]
    for {set i 0} {$i < $n} {incr i} {
        set p [shop::page $zone page$i "Page $i" position [list [expr {($i % 100) * 160}] [expr {($i / 100) * 120}]]]
        shop::text [shop::frameOf $p] "Text of page $i"
    }
    set f [shop::frameOf $home]
    set db [dict get $shop db]
    set bar [dict get $shop bar]
    set meta [dict get $shop meta]
    set footer [dict get $shop frame]
    for {set i 0} {$i < $n / 5} {incr i} {
        shop::text $f "Paragraph $i of the home page"
        shop::text $footer "Footer line $i"
        set s [shop::add $db dataSources [shop::new DataSourceDB name table$i \
            position [list [expr {($i % 50) * 160}] [expr {320 + ($i / 50) * 160}]]]]
        shop::column $s id DBInteger
        shop::column $s text
        shop::add $bar elements [shop::new NavigationBarElement target $home]
        shop::add $meta elements [shop::new MetaInformationElement property p$i value "value $i"]
    }
    set action [dict get $shop action]
    set sheet [dict get $shop sheet]
    for {set i 0} {$i < $n / 10} {incr i} {
        shop::add $action operations [shop::new PHPOperation content "error_log('step $i');"]
        set block [shop::add $sheet custom [shop::new CustomStyleSheetBlock name block$i]]
        for {set k 0} {$k < 10} {incr k} {
            set pair [shop::add $block pairs [shop::new StyleSheetPair category Font attribute font-size valueCategory Size]]
            shop::add $pair value [shop::new SizeValue value [expr {8 + $k}] measure pt]
        }
    }
}

# A script making the canvas's items as they are: type, coordinates and
# the options that differ from their defaults.
proc bench::itemScript {} {
    set script {}
    foreach item [.c find all] {
        set options {}
        foreach spec [.c itemconfigure $item] {
            lassign $spec name - - default value
            if {$value ne $default} { lappend options $name $value }
        }
        append script [list .c create [.c type $item] {*}[.c coords $item] {*}$options] \n
    }
    return $script
}

# The client's procedures, which the views call.
proc bench::clientProcs {} {
    set procs {::getImageId ::getAttributeList ::c::getSubElement ::c::getAttr ::c::evalSimplePathExpression}
    foreach ns {vlDraw font vlProperty treePath specialDialogView edit vlMessage log vlAccess} {
        lappend procs {*}[info procs ::${ns}::*]
    }
    return $procs
}
# Runs script with the client's procedures recording the calls made from
# outside the client (the view's own calls); answers them.
proc bench::recordCalls {script} {
    variable calls {}
    variable depth 0
    set procs [clientProcs]
    foreach p $procs {
        rename $p ${p}__real
        proc $p args [string map [list @P@ [list $p] @R@ [list ${p}__real]] {
            if {$::bench::depth == 0} { lappend ::bench::calls [linsert $args 0 @P@] }
            incr ::bench::depth
            try { uplevel 1 [list @R@ {*}$args] } finally { incr ::bench::depth -1 }
        }]
    }
    try { uplevel 1 $script } finally {
        foreach p $procs { rename $p {}; rename ${p}__real $p }
    }
    return $calls
}
proc bench::replay {calls} {
    foreach call $calls { {*}$call }
}

proc main {} {
    set n [expr {[info exists ::env(WEBVL_BENCH_PAGES)] ? $::env(WEBVL_BENCH_PAGES) : 10000}]
    set shop [shop::build $::here]
    set ::draw::root [dict get $shop root]
    bench::grow $shop $n
    puts "model: $n pages"
    puts [format "%-18s %7s %9s %9s %9s %7s %7s" view items "run s" "plain s" "replay s" run/pl run/rep]
    foreach {view key} {rootView root webPageView page:home globalFrameView frame webActionView action
                        dataBaseView db stylesheetView sheet navigationBarView bar metaInformation meta} {
        set elem [dict get $shop $key]
        draw::clear
        set first [bench::timed { ::c::startProcessor_$view $elem }]
        draw::clear
        set run [bench::timed { ::c::startProcessor_$view $elem }]
        set items [llength [.c find all]]
        proc bench::plain {} [bench::itemScript]
        draw::clear
        bench::plain
        draw::clear
        set plain [bench::timed { bench::plain }]
        draw::clear
        set calls [bench::recordCalls { ::c::startProcessor_$view $elem }]
        draw::clear
        bench::replay $calls
        draw::clear
        set replay [bench::timed { bench::replay $calls }]
        if {[llength [.c find all]] != $items} { error "$view: the replay made [llength [.c find all]] items, not $items" }
        puts [format "%-18s %7d %9.3f %9.3f %9.3f %7.2f %7.2f   (first run %.3f s, %d calls)" $view $items \
            $run $plain $replay [expr {$run / $plain}] [expr {$run / $replay}] $first [llength $calls]]
    }
}

if {[catch main message]} {
    puts stderr $::errorInfo
    exit 1
}
exit 0
