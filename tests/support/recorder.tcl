# Recording stand-in for the editor's scripts: defines the script procedures
# that the system calls, logs every call with its arguments and answers with
# configurable results.
#
#   ::rec::reset                   empties the log (answers stay)
#   ::rec::logging BOOL            whether calls are logged (default 1; large
#                                  models and measured runs are answered
#                                  without a log)
#   ::rec::calls ?PATTERN?         the logged calls {name arg...} whose name
#                                  matches the glob PATTERN (default: all)
#   ::rec::answer NAME BODY        from now on a call of NAME evaluates BODY
#                                  (a proc body; the arguments are in $args;
#                                  it runs in NAME's namespace, or in the
#                                  global one where NAME's last part names
#                                  a global command other than NAME itself,
#                                  so that "set" is Tcl's)
#   ::rec::fail NAME MESSAGE       from now on a call of NAME fails with MESSAGE
#   ::rec::define NAME ?BODY?      defines NAME as a recorded procedure
#   ::rec::spy NAME                logs the calls of the existing command NAME
#                                  (one of the system's own, "c::getValue")
#                                  and passes them on to it; a missing NAME
#                                  is defined as a recorded procedure
#   ::rec::unspy NAME              puts the spied command back as it was
# Defaults: measuring (text first, then font) gives ::rec::charWidth x
# ::rec::charHeight per character; "::vlDraw::getTextRegion" answers the
# region between two flow states (see below); properties live in
# ::rec::props and a missing one answers the default passed in;
# "::vlDraw::createObject" answers 1, 2, 3 ... (in ::rec::objectCount);
# procedures whose answer is a handle answer the null handle 0x0; images,
# configuration, fonts and the error level have fixed answers; everything
# else answers "".
# Each recorded procedure is its answer's body, compiled once as any
# procedure; only while logging does the body log the call first, so that
# a run without the log costs what the editor's own answers would.
namespace eval ::rec {
    variable log {}
    variable charWidth 7
    variable charHeight 14
    variable outputDirectory /tmp/webvl-out
    variable props
    array set props {}
    variable objectCount 0
    variable logging 1
    # spied NAME -> the renamed original command ("" when there was none)
    variable spied
    array set spied {}
    # NAME -> the body of its answer
    variable bodies
    array set bodies {}
}

proc ::rec::reset {} { set ::rec::log {} }

# Turning the log on or off defines every recorded procedure anew.
proc ::rec::logging {on} {
    set on [expr {!!$on}]
    if {$on == $::rec::logging} { return }
    set ::rec::logging $on
    foreach name [array names ::rec::bodies] { _make $name }
}

proc ::rec::calls {{pattern *}} {
    set out {}
    foreach call $::rec::log {
        if {[string match $pattern [lindex $call 0]]} { lappend out $call }
    }
    return $out
}

proc ::rec::define {name {body {return ""}}} {
    set ns [namespace qualifiers [_fullName $name]]
    if {$ns ne "" && ![namespace exists $ns]} { namespace eval $ns {} }
    set ::rec::bodies($name) $body
    _make $name
}

# Defines the procedure NAME as its answer's body, logging first while the
# log is on.
proc ::rec::_make {name} {
    set body $::rec::bodies($name)
    if {$::rec::logging} {
        set body "lappend ::rec::log \[linsert \$args 0 [list $name]\]\n$body"
    }
    proc [_fullName $name] args $body
}

# Where NAME's last part names a global command other than NAME itself
# (::vlProperty::set: ::set), the answer runs as a lambda of the global
# namespace, so that its bare "set" is Tcl's and not NAME itself; a
# procedure of the global namespace (getAttributeList) is its answer's
# body as any other. No measured run answers a procedure of the first kind.
proc ::rec::answer {name body} {
    set global ::[namespace tail $name]
    if {$global ne [_fullName $name] && [llength [info commands $global]]} {
        set body "apply [list [list args $body ::]] {*}\$args"
    }
    define $name $body
}

proc ::rec::fail {name message} {
    answer $name [list ::error $message]
}

# Names the system calls are resolved from the global namespace.
proc ::rec::_fullName {name} {
    expr {[string match ::* $name] ? $name : "::$name"}
}

proc ::rec::spy {name} {
    if {[info exists ::rec::spied($name)]} { return }
    set full [_fullName $name]
    if {[llength [info commands $full]]} {
        namespace eval ::rec::orig {}
        set saved ::rec::orig::[string map {:: __} $full]
        rename $full $saved
        set ::rec::spied($name) $saved
        define $name "[list $saved] {*}\$args"
    } else {
        set ::rec::spied($name) ""
        define $name
    }
}

proc ::rec::unspy {name} {
    if {![info exists ::rec::spied($name)]} { return }
    set full [_fullName $name]
    set saved $::rec::spied($name)
    unset ::rec::spied($name) ::rec::bodies($name)
    rename $full {}
    if {$saved ne ""} { rename $saved $full }
}

# Drawing procedures: answer nothing, objects answer their number.
::rec::define ::vlDraw::createObject { incr ::rec::objectCount }
foreach name {
    ::vlDraw::createText ::vlDraw::createKeyword
    ::vlDraw::createRefText ::vlDraw::createSeparators ::vlDraw::createDragHandle
    ::vlDraw::createInsertionLine ::vlDraw::createInsertionPoint
    ::vlDraw::createInsertionRegion ::vlDraw::createResizer
    ::vlDraw::createAttrReposition ::vlDraw::createObjectReposition
    ::vlDraw::disableSelectionBorder
    vlMessage::add log::error log::log copyFile
} {
    ::rec::define $name
}

# Measuring: a fixed size per character of the text (first argument).
::rec::define ::vlDraw::measure {
    set text [lindex $args 0]
    list [expr {[string length $text] * $::rec::charWidth}] $::rec::charHeight
}
# Text flow: a flow state begins with the pen position x y, the top of the
# current line (a state that does not is at 0 0). The region covered between
# two states runs from the first state's position to the second's, one line
# (::rec::charHeight) further down: x1 y1 x2 y2+charHeight.
proc ::rec::flowPos {state} {
    if {[catch {lrange $state 0 1} pos] || [llength $pos] != 2
            || ![string is double -strict [lindex $pos 0]]
            || ![string is double -strict [lindex $pos 1]]} {
        return {0 0}
    }
    return $pos
}
::rec::define ::vlDraw::getTextRegion {
    lassign [::rec::flowPos [lindex $args 0]] x1 y1
    lassign [::rec::flowPos [lindex $args 1]] x2 y2
    list $x1 $y1 $x2 [expr {$y2 + $::rec::charHeight}]
}
::rec::define ::vlDraw::measureImage { list 16 16 }
::rec::define ::vlDraw::getValidImage { lindex $args 0 }
::rec::define ::vlDraw::getCfg { return "#0000ff" }
::rec::define ::font::get { return "Helvetica 10" }
::rec::define vlMessage::getErrorLevel { return 0 }

# Properties: a store keyed by element handle and property name.
::rec::define ::vlProperty::get {
    lassign $args obj name default
    if {[info exists ::rec::props($obj,$name)]} { return $::rec::props($obj,$name) }
    return $default
}
::rec::define ::vlProperty::set {
    lassign $args obj name value
    ::set ::rec::props($obj,$name) $value
    return ""
}

# Editing goes back into the model.
::rec::define edit::setValue {
    ::c::setValue_internal {*}$args
}

# Model-access and naming procedures; the two that answer a handle answer
# the null handle.
foreach name {
    c::getAttr ::c::evalSimplePathExpression ::treePath::eval
    ::vlDraw::getSimpleName ::vlDraw::getRelativeName ::vlDraw::getShortName
    ::vlDraw::getFullName vlAccess::getRootNode
} {
    ::rec::define $name
}
foreach name {c::getSubElement ::vlDraw::getNamespace} {
    ::rec::define $name { return 0x0 }
}

# Dialogs, images and code-generator queries.
::rec::define ::outputDirectory::getOutputDirectory { return $::rec::outputDirectory }
foreach name {
    ::specialDialogView::renewCreate getAttributeList getImageId getSQLQuery
    getErrorLink getRoleList getStyleSheetBlock getWebpageName isLimitDataSource
} {
    ::rec::define $name
}

# Sourced again, the stand-in logs again: the procedures defined before
# follow the flag.
foreach name [array names ::rec::bodies] { ::rec::_make $name }
