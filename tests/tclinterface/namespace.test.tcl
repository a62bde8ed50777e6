# The ::c namespace exists in the headless interpreter and the recorder loads.
::t::true "namespace ::c exists" {namespace exists ::c}
source [file join $::testSupportDir recorder.tcl]
::t::check "recorder logs a call with its arguments" {
    ::rec::reset
    ::vlDraw::createText a "b c"
    ::rec::calls ::vlDraw::*
} {{::vlDraw::createText a {b c}}}
::t::check "recorder measures per character" {::vlDraw::measure abc font} {21 14}
::t::error "recorder fails on request" {
    ::rec::fail log::error boom
    log::error x
} boom
