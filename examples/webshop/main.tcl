# Example start-up script: builds a small but complete web shop through the
# ::c commands, runs every view that draws on the element it is made for,
# saves one picture per view (the canvas's PostScript turned into PNG by
# ghostscript) and generates the shop's PHP site; then exits. Everything it
# writes goes beside this script: pictures/<view>.png and site/.
#
# It is also a small stand-in for the editor's scripts: the drawing,
# measuring, naming, property and dialog procedures that the views call
# (::vlDraw::..., ::font::get, ::vlProperty::..., ::specialDialogView::...)
# draw on one Tk canvas, and the code generator's questions (SQL texts,
# error pages, roles) are answered from the model and a table below.

# The example's scripts are UTF-8 and are read as such whatever the locale
# (without one the system encoding is ISO 8859-1); the process itself reads
# this file in the system encoding, so it stays ASCII.
set here [file dirname [file normalize [info script]]]
foreach script {shop.tcl canvas.tcl answers.tcl} {
    source -encoding utf-8 [file join $here $script]
}

# The views that draw, one line each: the view, the model element it runs on
# (a key of the shop, see shop.tcl) and what its picture shows.
set views {
    rootView          root      "the whole web application"
    webPageView       page:home "the home page"
    globalFrameView   frame     "the global frame footer"
    webActionView     action    "the action order"
    dataBaseView      db        "the database webshop"
    stylesheetView    sheet     "the style sheet"
    navigationBarView bar       "the navigation bar"
    metaInformation   meta      "the meta information"
    sspDlg            pair      "the dialog of a style sheet pair"
    fcDlg             condition "the dialog of a form element's condition"
}

proc main {} {
    global here views
    set shop [shop::build $here]
    set ::draw::root [dict get $shop root]
    set pictures [file join $here pictures]
    file mkdir $pictures
    foreach {view key what} $views {
        draw::clear
        ::c::startProcessor_$view [dict get $shop $key]
        set png [file join $pictures $view.png]
        set items [draw::save $png]
        puts "$view: [llength $items] canvas items ([lsort -unique $items]), [file tail $pictures]/$view.png"
    }
    # Into the folder as it stands: each file written again keeps its owner,
    # group and mode (docs/site.md, "The rule a file is written by").
    set site [file join $here site]
    file mkdir $site
    set ::answers::outputDirectory $site
    ::c::startProcessor_codeGen [dict get $shop root]
    puts "codeGen: [llength [glob -nocomplain -tails -directory $site *]] files in [file tail $site]/"
    foreach line $::draw::messages { puts "message: $line" }
}

if {[catch main message]} {
    puts stderr $::errorInfo
    exit 1
}
exit 0
