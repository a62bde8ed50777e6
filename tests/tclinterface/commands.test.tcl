# The ::c commands: argument counts, argument conversion and failure texts,
# and the model operations as the scripts see them.
source [file join $::testSupportDir model.tcl]
namespace import ::model::attr

# Names of a list of handles (types or nodes) for readable comparisons.
proc typeNames {handles} {
    lmap h $handles {::c::getNameOfType $h}
}
proc roles {node} {
    lmap a [::c::getSubElements $node] {::c::getRole $a}
}
proc append_ {elem role child} {
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
}
# The address of the Tcl object a value is, to tell identity from equality.
proc objectOf {value} {
    regexp {object pointer at (0x[0-9a-f]+)} [tcl::unsupported::representation $value] -> p
    return $p
}

set page [::c::WebPage_new]
set frame [::c::Frame_new]
set handler [::c::ChangeHandler_new {set ::ran 1}]
set pageType [::c::WebPage_type]
set eol [::c::getEOL [attr $page frame]]

::t::cases "argument counts" {
    {::c::getParent}                  error {Function 'getParent' needs 1 parameters.}
    {::c::getRoot a b}                error {Function 'getRoot' needs 1 parameters.}
    {::c::WebPage_new x}              error {Function 'WebPage_new' needs 0 parameters.}
    {::c::WebPage_type x}             error {Function 'WebPage_type' needs 0 parameters.}
    {::c::isSubtypeOf x}              error {Function 'isSubtypeOf' needs 2 parameters.}
    {::c::insertBefore_internal a b c} error {Function 'insertBefore_internal' needs 2 parameters.}
    {::c::cleanupTemp x}              error {Function 'cleanupTemp' needs 0 parameters.}
    {::c::roundedRectanglePoints 1 2 3 4} error {Function 'roundedRectanglePoints' needs 5 parameters.}
}

::t::cases "handle arguments" [subst -nocommands {
    {::c::getParent 0x0}     error {Parameter 1 is invalid: Object pointer has invalid type: 0x0}
    {::c::getParent 0}       error {Parameter 1 is invalid: Object pointer has invalid type: 0}
    {::c::getParent abc}     error {Parameter 1 is invalid: Not a valid object pointer: abc}
    {::c::getParent 0x12345} error {Parameter 1 is invalid: Not a valid object pointer: 0x12345}
    {::c::getParent xyz}     error {Parameter 1 is invalid: Invalid pointer value: xyz}
    {::c::getParent {}}      error {Parameter 1 is invalid: Invalid pointer value: }
    {::c::getParent (nil)}   error {Parameter 1 is invalid: Invalid pointer value: (nil)}
    {::c::getParent -5}      error {Parameter 1 is invalid: Invalid pointer value: -5}
    {::c::getParent $pageType} error {Parameter 1 is invalid: Object pointer has invalid type: $pageType}
    {::c::getNameOfType $page} error {Parameter 1 is invalid: Object pointer has invalid type: $page}
    {::c::insertBefore_internal $eol $handler} error {Parameter 2 is invalid: Object pointer has invalid type: $handler}
    {::c::insertBefore_internal $eol $eol} error {Parameter 2 is invalid: Object pointer has invalid type: $eol}
    {::c::insertBefore_internal $eol xyz} error {Parameter 2 is invalid: Invalid pointer value: xyz}
    {::c::insertBefore_internal xyz $eol} error {Parameter 1 is invalid: Invalid pointer value: xyz}
    {::c::getValue $page}    error {Parameter 1 is invalid: Object pointer has invalid type: $page}
    {::c::extract $page}     error {Error during function execution: Node is not extractable}
    {::c::getSuccessor $page} error {Error during function execution: Can't get successor}
    {::c::getPredecessor $page} error {Error during function execution: Can't get predecessor}
    {::c::getSuccessor $eol} error {Error during function execution: EOLObject: getSuccessor called}
    {::c::getPredecessor $eol} error {Error during function execution: EOLObject: getPredecessor called}
    {::c::insertBefore_internal $page $frame} error {Error during function execution: Cant't insert before}
    {::c::getParent $page}   ok 0x0
    {::c::getParent [string range $page 2 end]} ok 0x0
}]
::t::check "a failed conversion inserted nothing" {::c::getSubElements [attr $page frame]} {}

::t::cases "element types" {
    {::c::getNameOfType [::c::WebPage_type]} ok WebPage
    {typeNames [::c::getSubtypes [::c::Component_type]]} ok {Component Formular Paragraph Heading Table FrameRef ListOutputElement}
    {typeNames [::c::getSubtypes [::c::LinkTarget_type]]} ok {LinkTarget LinkTargetIntern SubWebZone WebNode WebPage WebAction LinkTargetExtern}
    {typeNames [::c::getSupertypes [::c::WebPage_type]]} ok {WebPage WebNode LinkTargetIntern LinkTarget}
    {typeNames [::c::getSupertypes [::c::FormularTextElement_type]]} ok {FormularTextElement FormularElement WebNodeVariableDefinition}
    {typeNames [::c::getSubtypes [::c::Root_type]]} ok Root
    {::c::getIsAbstract [::c::WebNode_type]} ok 1
    {::c::getIsAbstract [::c::WebPage_type]} ok 0
    {::c::isSubtypeOf [::c::WebPage_type] [::c::LinkTarget_type]} ok 1
    {::c::isSubtypeOf [::c::LinkTarget_type] [::c::WebPage_type]} ok 0
    {::c::isSubtypeOf [::c::Root_type] [::c::Root_type]} ok 1
    {expr {[::c::getTypeId [::c::WebPage_new]] eq [::c::WebPage_type]}} ok 1
    {expr {[::c::WebPage_new] ne [::c::WebPage_new]}} ok 1
    {::c::getIsAbstract [::c::getTypeId [::c::Component_new]]} ok 1
    {::c::getClassName [::c::DataSource_new]} ok DataSource
}

::t::check "abstract types counted through the commands" {
    set n 0
    foreach c [info commands ::c::*_type] {
        if {[::c::getIsAbstract [$c]]} { incr n }
    }
    set n
} 17

# A small application: root -> webApp -> application -> webZone -> zone -> page.
set root [::c::Root_new]
set app [::c::WebApplication_new]
set zone [::c::RootWebZone_new]
set page [::c::WebPage_new]
set webApp [attr $root webApp]

::t::cases "structure" [subst -nocommands {
    {roles $root} ok {webApp library}
    {roles $page} ok {name formalParameter title frame styleSheetBlock position}
    {::c::getInfo [::c::getEOL $webApp]} ok {not implemented}
    {::c::getInfo $page} ok WebPage
    {::c::getInfo [attr $page frame]} ok AggregateRelation:Frame
    {::c::getInfo [attr $page title]} ok ObservedType:VLString
    {::c::getInfo [attr $page styleSheetBlock]} ok ObservedType:VLPointer
    {::c::getTypeName [attr $page position]} ok VLPoint
    {::c::getClassName [::c::getEOL $webApp]} ok EOLObject
    {::c::getClassName $webApp} ok AggregateRelation
    {::c::getClassName [attr $page title]} ok ObservedType
    {::c::isAggregate $webApp} ok 1
    {::c::isAggregate [attr $page title]} ok 0
    {list [::c::isLanguageObject $page] [::c::isVirtualLanguageObject $page] [::c::isEOLObject $page] [::c::isRelationObject $page]} ok {1 1 0 0}
    {list [::c::isLanguageObject $webApp] [::c::isRelationObject $webApp] [::c::isEOLObject [::c::getEOL $webApp]]} ok {0 1 1}
    {list [::c::maxMultiplicityIsOne $webApp] [::c::minMultiplicityIsOne $webApp] [::c::minProcessorMultiplicityIsOne $webApp]} ok {1 1 1}
    {list [::c::maxMultiplicityIsOne [attr $root library]] [::c::minMultiplicityIsOne [attr $root library]]} ok {1 0}
    {::c::getNameOfType [::c::getAcceptedType $webApp]} ok WebApplication
    {::c::getNullAllowed [attr $page position]} ok 1
    {::c::getNullAllowed [attr $page title]} ok 0
    {expr {[::c::getFirst $webApp] eq [::c::getEOL $webApp]}} ok 1
    {::c::getRoot $page} ok $page
}]

::t::cases "insertion" [subst -nocommands {
    {::c::insertBefore_internal [::c::getEOL $webApp] $app} ok {}
    {expr {[::c::getParent $app] eq $webApp}} ok 1
    {expr {[::c::getFirst $webApp] eq $app}} ok 1
    {expr {[::c::getSuccessor $app] eq [::c::getEOL $webApp]}} ok 1
    {expr {[::c::getPredecessor $app] eq [::c::getEOL $webApp]}} ok 1
    {::c::canExtract $app} ok 1
    {::c::insertBefore_internal [::c::getEOL $webApp] $app} error {Error during function execution: Can't insert; element has a parent}
    {::c::insertBefore_internal $app $app} error {Error during function execution: Can't insert; element has a parent}
    {append_ $app webZone $zone} ok {}
    {append_ $zone webTargets $page} ok {}
    {expr {[::c::getRoot $page] eq $root}} ok 1
    {::c::isAncestorOf $root $page} ok 1
    {::c::isAncestorOf $page $root} ok 0
    {::c::isAncestorOf $page $page} ok 1
    {append_ $page frame $root} error {Error during function execution: Can't insert; would induce a circle}
    {append_ $app roles $app} error {Error during function execution: Can't insert; element has a parent}
    {append_ $page frame [::c::WebRole_new]} error {Error during function execution: Unexpected type: need Frame, got WebRole}
    {append_ [::c::Frame_new] components [::c::WebRole_new]} error {Error during function execution: Unexpected type: need Component, got WebRole}
    {append_ [::c::Frame_new] components [::c::Component_new]} ok {}
    {append_ [::c::Frame_new] components [::c::Paragraph_new]} ok {}
}]

# The circle check comes before the type check: an element offered to a
# list below itself is refused as a circle even though its type is wrong too.
set other [::c::WebApplication_new]
::t::error "circle before type" {append_ $other roles $other} \
    {Error during function execution: Can't insert; would induce a circle}

set p1 [::c::WebPage_new]
set p2 [::c::WebPage_new]
set p3 [::c::WebPage_new]
set targets [attr $zone webTargets]
::c::insertBefore_internal [::c::getEOL $targets] $p1
::c::insertBefore_internal $p1 $p2
::c::insertBefore_internal [::c::getEOL $targets] $p3
proc members {list} {
    set out {}
    for {set n [::c::getFirst $list]} {![::c::isEOLObject $n]} {set n [::c::getSuccessor $n]} {
        lappend out $n
    }
    return $out
}
::t::check "walk forward" {expr {[members $targets] eq [list $page $p2 $p1 $p3]}} 1
::t::check "getSubElements of a list is its members" {expr {[::c::getSubElements $targets] eq [members $targets]}} 1
::t::check "extract" {::c::extract $p2; list [::c::getParent $p2] [::c::canExtract $p2]} {0x0 0}
::t::check "walk after extract" {expr {[members $targets] eq [list $page $p1 $p3]}} 1
::t::check "extracted element can be inserted again" {::c::insertBefore_internal $p3 $p2; expr {[members $targets] eq [list $page $p1 $p2 $p3]}} 1
::t::check "predecessor of the first member is the marker" {::c::isEOLObject [::c::getPredecessor $page]} 1

# Values and references.
set title [attr $page title]
set ref [attr $page styleSheetBlock]
set block [::c::CustomStyleSheetBlock_new]
set p1ref [attr $p1 styleSheetBlock]
set value [list a {b c}]
::c::setValue_internal $title $value
::t::check "getValue returns the stored object itself" {expr {[objectOf [::c::getValue $title]] eq [objectOf $value]}} 1
::t::cases "values and references" [subst -nocommands {
    {::c::setValue_internal [attr $p1 title] {not a number}; ::c::getValue [attr $p1 title]} ok {not a number}
    {::c::getValue $ref} ok 0x0
    {::c::getRefererList $block} ok {}
    {::c::setValue_internal $ref $block; ::c::setValue_internal $ref $block; ::c::getRefererList $block} ok $ref
    {expr {[::c::getValue $ref] eq $block}} ok 1
    {::c::setValue_internal [attr $p1 styleSheetBlock] $block; llength [::c::getRefererList $block]} ok 2
    {::c::setValue_internal $ref $handler} error {Error during function execution: Object pointer has invalid type (not LanguageObject)}
    {::c::setValue_internal $ref $title} error {Error during function execution: Object pointer has invalid type (not LanguageObject)}
    {::c::setValue_internal $ref {}} error {Error during function execution: Invalid pointer value: }
    {::c::setValue_internal $ref abc} error {Error during function execution: Not a valid object pointer: abc}
    {expr {[::c::getValue $ref] eq $block}} ok 1
    {::c::setValue_internal $ref 0x0; ::c::getRefererList $block} ok $p1ref
    {::c::setValue_internal $ref $page; expr {[::c::getRefererList $page] eq $ref}} ok 1
}]

# Change handlers: the changed node first, then each ancestor, each node's
# handlers in registration order; the last handler's result is the result.
set ::trace {}
set h1 [::c::ChangeHandler_new {lappend ::trace H1}]
set h2 [::c::ChangeHandler_new {lappend ::trace H2}]
set h3 [::c::ChangeHandler_new {lappend ::trace H3}]
set h4 [::c::ChangeHandler_new {lappend ::trace H4}]
set bad [::c::ChangeHandler_new {error "handler broke"}]
set done [::c::ChangeHandler_new {set ::last done}]
set frames [attr $page frame]
::c::addChangeHandler $frames $h1
::c::addChangeHandler $frames $h2
::c::addChangeHandler $page $h3
::c::addChangeHandler $root $h4
set f [::c::Frame_new]
::t::check "handlers run up to the root and the last result stays" {
    set ::trace {}
    ::c::insertBefore_internal [::c::getEOL $frames] $f
} {H1 H2 H3 H4}
::t::check "extract propagates from the list" {set ::trace {}; ::c::extract $f; set ::trace} {H1 H2 H3 H4}
::t::check "propagateChange from a node" {set ::trace {}; ::c::propagateChange $page; set ::trace} {H3 H4}
::c::removeChangeHandler $frames $h2
::c::addChangeHandler $frames $bad
::c::addChangeHandler $frames $h2
::t::error "a failing handler ends the propagation" {
    set ::trace {}
    ::c::insertBefore_internal [::c::getEOL $frames] $f
} {Error during function execution: Error while executing command: handler broke}
::t::check "handlers after the failing one did not run" {set ::trace} H1
::t::check "the change stays made" {expr {[::c::getParent $f] eq $frames}} 1
::c::removeChangeHandler $frames $bad
::c::removeChangeHandler $frames $h2
::c::removeChangeHandler $frames $h2
::t::check "removing a handler that is not there does nothing" {::c::removeChangeHandler $frames $bad} {}
::c::addChangeHandler $frames $h1
::t::check "a handler added twice runs twice" {set ::trace {}; ::c::propagateChange $frames; set ::trace} {H1 H1 H3 H4}
::c::removeChangeHandler $frames $h1
::t::check "remove detaches every occurrence" {set ::trace {}; ::c::propagateChange $frames; set ::trace} {H3 H4}
set lone [::c::WebPage_new]
::t::check "no handler anywhere: empty result" {set x [::c::setValue_internal [attr $lone title] t]} {}
::c::addChangeHandler $lone $done
::t::check "result of the last handler" {::c::setValue_internal [attr $lone title] t} done

# A handler that removes itself and appends another while the walk runs.
set ::trace {}
set late [::c::ChangeHandler_new {lappend ::trace late}]
set self [::c::ChangeHandler_new {
    lappend ::trace self
    ::c::removeChangeHandler $::lone2 $::self
    ::c::addChangeHandler $::lone2 $::late
}]
set lone2 [::c::WebPage_new]
::c::addChangeHandler $lone2 $self
::c::addChangeHandler $lone2 $h1
::t::check "a handler removed while running, one appended" {::c::propagateChange $lone2; set ::trace} {self H1 late}

::t::cases "utilities" {
    {llength [::c::roundedRectanglePoints 0 0 abc 10 1]} match {[1-9]*}
    {expr {[::c::roundedRectanglePoints 0 0 abc 10 1] eq [::c::roundedRectanglePoints 0 0 0 10 1]}} ok 1
    {::c::cleanupTemp} ok {}
    {::c::abscoord2linecoord {0 0} {100 0} {20 10} {40 -30}} ok {21000 500}
    {llength [::c::abscoord2linecoord {5 5} {5 5} {20 10} {40 -30}]} ok 2
    {llength [::c::abscoord2linecoord abc {1 2 3} {} {Inf NaN}]} ok 2
}

# A handle result goes into the interpreter's result object when nothing
# else holds that object: results kept in variables, lists or a loop's
# accumulator keep their values while later commands return other handles.
::t::check "handle results kept while later ones come" {
    set p [::c::WebPage_new]
    set f [attr $p frame]
    set a [::c::getTypeId $p]
    set b [::c::getTypeId [::c::Frame_new]]
    set l {}
    foreach n [list [::c::getEOL $f] $f] { lappend l [::c::getParent $n] }
    list [::c::getNameOfType $a] [::c::getNameOfType $b] [expr {$l eq [list $f $p]}]
} {WebPage Frame 1}

::t::check "every command is registered" {llength [info commands ::c::*]} 270
