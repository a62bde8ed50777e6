# Deep nesting in a child process, so that a crash would only end it: a
# model nested as deep as a view run takes runs through the root view and
# the code generator; one level more fails each run with the depth named,
# and the process goes on.
set child [file join [file dirname [info script]] nesting_child.tcl]
proc runChild {depth} {
    global child
    exec [info nameofexecutable] $child $depth {rootView codeGen} 2>@stderr
}
set deepest 100000
::t::match "nested $deepest deep: both views run, the process goes on" {runChild $deepest} \
    "rootView ok\ncodeGen ok\ngoes on\n*"
set refused "Error during function execution: The model is nested deeper than $deepest levels"
::t::match "one level deeper: both runs fail naming the depth, the process goes on" {runChild [expr {$deepest + 1}]} \
    "rootView error $refused\ncodeGen error $refused\ngoes on\n*"
