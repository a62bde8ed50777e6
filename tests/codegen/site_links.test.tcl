# What a visitor gets from each element that may have a target (a text, an
# image, a navigation bar entry, a form) for each kind of target (a page,
# an action, an external link), on PHP's built-in web server (no database:
# the site has no table); and that the table of docs/model.md's part "Links
# and their targets" says so, each cell in the words its case is checked
# by. A text's or an image's link to a page leads to it, to an
# action answers 404 (an action's file is only ever included), to an
# external link is its address. A bar entry to a page is a link to it. A
# form to a page goes there (303) with its fields, to an action runs it and
# goes on to its success page, to an external link or to none is sent to
# its own page, which shows itself again. Every form ends with the buttons
# Submit and Reset, also one without fields. (A bar entry to an action or an
# external link fails the run: tests/e2e/bar_entry_test.sh.) Every wait is
# bounded; the server is stopped at the end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

# The page home links to the page other, the action logout (whose success
# page is done) and the external link out: a text and an image each, then
# a form each with one field, and a form without a target; the page done
# has a form without fields. The bar leads to other.
proc linkSite {} {
    set s [::cg::site]
    set zone [dict get $s zone]
    set home [::cg::page $zone home Home]
    set target(page) [::cg::page $zone other Other]
    set done [::cg::page $zone done Done]
    set target(action) [::cg::action $zone logout $done]
    set target(external) [::cg::add [dict get $s app] linksExtern \
        [::cg::new LinkTargetExtern name out url {http://example.org/a?b=1&c=2}]]
    set target(none) 0x0
    set para [::cg::add [::cg::frameOf $home] components [::c::Paragraph_new]]
    foreach kind {page action external} {
        ::cg::add $para fragments [::cg::new TextFragment value "text to $kind" link $target($kind)]
        ::cg::add $para fragments [::cg::new ImageFragment imageName $kind.png text "image to $kind" width 1 height 1 \
            link $target($kind)]
    }
    foreach kind {page action external none} {
        set form [::cg::add [::cg::frameOf $home] components [::cg::new Formular action $target($kind)]]
        ::cg::field $form FormularTextElement name $kind label $kind
    }
    ::cg::add [::cg::frameOf $done] components [::cg::new Formular action $target(action)]
    ::cg::add [dict get $s bar] elements [::cg::new NavigationBarElement target $target(page)]
    return $s
}
# The link (its target's address as written) of the text or image alt of
# the page's body.
proc linkOf {body text} {
    if {[regexp "<a href='(\[^'\]*)' >$text</a>" $body -> href]} { return $href }
    if {[regexp "<a href='(\[^'\]*)' ><img \[^>\]* alt='$text'>" $body -> href]} { return $href }
    return "no link"
}
# The answer of a relative link: its status and the title it shows.
proc followed {href} {
    set r [::site::request [string range $href 2 end]]
    list [::site::get $r status] [lindex [regexp -inline {<title>([^<]*)</title>} [::site::get $r body]] 1]
}
proc buttons {body} { regexp -all -inline {<input type='(?:submit|reset)' name='[^']*' value='[^']*'>} $body }
# The table of docs/model.md's part "Links and their targets": a dict of
# each row's first cell, minus its role in backquotes, to its other cells.
proc documented {} {
    set text [::cg::read [file join $::cg::here .. .. docs model.md]]
    set header "| Element | To a page | To an action | To an external link |"
    set at [string first "\n### Links and their targets\n" $text]
    set at [expr {$at < 0 ? -1 : [string first "\n$header\n" $text $at]}]
    if {$at < 0} { return "docs/model.md: no table '$header' in a part 'Links and their targets'" }
    set rows {}
    foreach line [lrange [split [string range $text $at+1 end] \n] 2 end] {
        if {![string match |* $line]} break
        set cells [lmap cell [split [string trim $line |] |] { string trim $cell }]
        dict set rows [regsub { \(`[^`]*`\)$} [lindex $cells 0] ""] [lrange $cells 1 end]
    }
    return $rows
}
# 1 when the documented cell of the element (a row's first cell) and the
# kind of target (0 a page, 1 an action, 2 an external link) says what;
# else the cell, or the fault of the table.
proc documents {element kind what} {
    set rows [documented]
    if {[string match docs/* $rows]} { return $rows }
    if {![dict exists $rows $element]} { return "docs/model.md: no row '$element' in: $rows" }
    set cell [lindex [dict get $rows $element] $kind]
    expr {[string first $what $cell] >= 0 ? 1 : $cell}
}

file mkdir $::site::dir
try {
    ::cg::answers
    set site [::site::generate [linkSite]]
    ::site::startWeb $site
    set home [::site::body home.php]
    ::t::cases "a text's and an image's link: the target's file, or the external link's address" [list \
        {linkOf $home "text to page"} ok ./other.php \
        {linkOf $home "image to page"} ok ./other.php \
        {linkOf $home "text to action"} ok ./logout.php \
        {linkOf $home "image to action"} ok ./logout.php \
        {linkOf $home "text to external"} ok {http://example.org/a?b=1&amp;c=2} \
        {linkOf $home "image to external"} ok {http://example.org/a?b=1&amp;c=2} \
    ]
    ::t::cases "... followed: the page, or 404 for the action, whose file is only ever included" [list \
        {followed ./other.php} ok {200 Other} \
        {followed ./logout.php} ok {404 {}} \
    ]
    ::t::check "the bar's entry to a page: a link to it with its title" {
        regexp {<a class="nav" href="\./other\.php">Other</a>} $home
    } 1
    ::t::cases "the document's table says so" [list \
        {documents "a text or an image" 0 "a link to the page's file, which shows the page"} ok 1 \
        {documents "a text or an image" 1 "a link to the action's file, which answers 404"} ok 1 \
        {documents "a text or an image" 2 "a link to its `url`"} ok 1 \
        {documents "a navigation bar entry" 0 "a link to the page's file, its text the page's title"} ok 1 \
    ]
    # The bar's entries to an action and to an external link, as
    # tests/e2e/bar_entry_test.sh runs them.
    ::t::cases "... and that a bar entry to an action or an external link fails the run, naming the entry" [list \
        {documents "a navigation bar entry" 1 "the run fails, naming the entry: \"the navigation bar's entry 2 leads to\
            the action 'logout', which has no title: an entry's target must be a page\""} ok 1 \
        {documents "a navigation bar entry" 2 "the run fails"} ok 1 \
    ]

    # The forms: form1 to the page, form2 to the action, form3 to the
    # external link, form4 to none.
    lassign [::site::visit home.php "" form2] cookie token id
    set sent {}
    foreach {form kind} {form1 page form2 action form3 external form4 none} {
        set fields [list form_name $form $kind "sent $kind" Submit Submit]
        if {$kind eq "action"} {
            set r [::site::request home.php -cookie $cookie -post [concat $fields form_token $token form_id $id]]
        } else {
            set r [::site::request home.php?[::http::formatQuery {*}$fields] -cookie $cookie]
        }
        set body [expr {[::site::get $r status] == 200 ? [::site::get $r body] : ""}]
        lappend sent $kind [list [::site::get $r status] [::site::get $r location] \
            [lindex [regexp -inline {<title>([^<]*)</title>} $body] 1] \
            [regexp "<input id='$kind' type='text' name='$kind'" $body]]
    }
    ::t::check "a form to a page goes there with its field; to an action runs it and goes on to its success page;\
            to an external link or to none it is sent to its own page, which shows itself again with the form" {
        set sent
    } [list page {303 ./other.php?page=sent+page {} 0} action {303 ./done.php {} 0} \
        external {200 {} Home 1} none {200 {} Home 1}]
    ::t::check "... the external link's address stands on no form" {regexp {<form [^>]*example\.org} $home} 0
    ::t::cases "the document's table says so" [list \
        {documents "a form" 0 "once its checks pass, it redirects (303) to the page, its fields in the address"} ok 1 \
        {documents "a form" 1 "once its checks pass, the action runs and redirects (303) to its success page"} ok 1 \
        {documents "a form" 2 "which shows its own page again: the `url` is not used, as for a form without `action`"} \
            ok 1 \
    ]
    ::t::check "every form ends with the buttons Submit and Reset" {llength [buttons $home]} 8
    ::t::check "... also one without fields" {buttons [::site::body done.php]} \
        [list "<input type='submit' name='Submit' value='Submit'>" "<input type='reset' name='Reset' value='Reset'>"]
} finally {
    ::site::finish
}
