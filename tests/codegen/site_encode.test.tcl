# The encodings of a site run on PHP and MariaDB: the style sheet's link,
# an image's source and a paged list's navigation link are relative and
# percent-encoded and lead to their files, also from a page whose name
# would end an attribute; a style sheet whose names and values hold "/*",
# "\" and quotes keeps every rule and declaration; a page printing control
# bytes and invalid UTF-8 from the request and from the database stays
# well-formed XML. Every wait is bounded; both servers are stopped at the
# end, whatever happened.
source [file join [file dirname [info script]] sitelib.tcl]

set hostile {q' onmouseover='alert(3)' x='}

# The site enc: the style sheet "s?x" with blocks named "k/*" and after, and
# a value ending in "\" and one with quotes; the page named $hostile lists
# the items two at a time with the library's navigation; the page show
# prints its parameter v (an output element and a form's preset) beside the
# image "i#1.png" and images named "" and "." (the image folder's name),
# the items in a list and in a select.
proc encodeSite {} {
    set s [::cg::site enc]
    set root [dict get $s root]
    set app [dict get $s app]
    set zone [dict get $s zone]
    set db [dict get $s db]
    foreach {role value} {name shop hostName localhost userName root dataBaseType MySQL} { ::cg::setv $db $role $value }
    set item [::cg::add $db dataSources [::cg::new DataSourceDB name item]]
    ::cg::typed [::cg::add $item columns [::cg::new DBColumn name name]]
    set paging [::cg::add $db dataSources [::cg::new LimitDataSource name itemPage sourceDataSouce $item]]
    ::cg::constant $paging minRow 0
    ::cg::constant $paging maxRow 2
    foreach name {from to} {
        ::cg::typed [::cg::add $paging formalParameters [::cg::new DataSourceFormalParam name $name]] DBInteger
    }
    set ::cg::sql {itemPage {select name from item order by name limit $from, 2}}
    # The style sheet.
    set sheet [dict get $s sheet]
    ::cg::setv $sheet name {s?x}
    foreach {kind block attribute value} [list \
        CustomStyleSheetBlock k/* color red \
        CustomStyleSheetBlock after color blue \
        CustomStyleSheetBlock tail content "x\\" \
        CustomStyleSheetBlock tail font-family {"Times New Roman", 'x'} \
        HtmlStyleSheetBlock body margin 0] {
        set role [expr {$kind eq "HtmlStyleSheetBlock" ? "default" : "custom"}]
        if {![info exists blocks($block)]} { set blocks($block) [::cg::add $sheet $role [::cg::new $kind name $block]] }
        set pair [::cg::add $blocks($block) pairs [::cg::new StyleSheetPair category Font attribute $attribute]]
        ::cg::add $pair value [::cg::new CustomValue value $value]
    }
    # The paged list on the page with the hostile name.
    set pager [::cg::add [::cg::library $root] navigationElement [::cg::new NavigationElement name pager \
        code {echo "<a href='$website.php?offset=$forward'>weiter</a>";}]]
    set list [::cg::page $zone $::hostile Liste]
    ::cg::add [::cg::frameOf $list] components \
        [::cg::new ListOutputElement dataSource $paging maxNumberOfElements 2 navigationElement $pager]
    # The page show.
    ::cg::setv $app imagePath [file join $::site::dir img]
    set show [::cg::page $zone show Zeigen]
    set v [::cg::webFormal $show v]
    set para [::cg::add [::cg::frameOf $show] components [::c::Paragraph_new]]
    ::cg::add $para fragments [::cg::new OutputElement content $v]
    ::cg::add $para fragments [::cg::new ImageFragment imageName {i#1.png} text Bild width 10 height 10]
    foreach folder {{} .} { ::cg::add $para fragments [::cg::new ImageFragment imageName $folder text Ordner width 10 height 10] }
    ::cg::add [::cg::frameOf $show] components [::cg::new ListOutputElement dataSource $item]
    set f [::cg::add [::cg::frameOf $show] components [::cg::new Formular action $show]]
    set field [::cg::field $f FormularTextElement name v label v pvalue $v]
    set pick [::cg::field $f FormularSelectElement name pick label Auswahl size 1]
    ::cg::add $pick options [::cg::new FormularDataSourceSelectOption values $item]
    ::cg::actual WebNodeActualParam $f actualParams $v Variable $field
    return $s
}

# The rules of a style sheet as CSS reads them: {selector {property value
# ...} ...}, comments dropped, escapes decoded, a string token written
# STRING(...) (none is expected), blanks around each part trimmed.
proc cssRules {css} {
    set rules {}
    set part ""          ;# the selector, property or value being read
    set property ""
    set declarations {}
    set inBlock 0
    set n [string length $css]
    for {set i 0} {$i < $n} {incr i} {
        set c [string index $css $i]
        set rest [string range $css $i end]
        if {[string match {/\**} $rest]} {
            set end [string first */ $css [expr {$i + 2}]]
            set i [expr {$end < 0 ? $n : $end + 1}]
        } elseif {$c eq "\\"} {
            if {[regexp {^\\([0-9a-fA-F]{1,6})[ \t\n]?} $rest all hex]} {
                append part [format %c 0x$hex]
                incr i [expr {[string length $all] - 1}]
            } else {
                append part [string index $css [incr i]]
            }
        } elseif {$c in {' \"}} {
            regexp "^$c\(\[^$c\\n\]*\)$c?" $rest all text
            append part STRING($text)
            incr i [expr {[string length $all] - 1}]
        } elseif {!$inBlock && $c eq "\{"} {
            set selector [string trim $part]
            set part ""
            set inBlock 1
        } elseif {$inBlock && $c eq ":" && $property eq ""} {
            set property [string trim $part]
            set part ""
        } elseif {$inBlock && $c in {; \}}} {
            if {$property ne ""} { lappend declarations $property [string trim $part] }
            set property ""
            set part ""
            if {$c eq "\}"} {
                lappend rules [list $selector $declarations]
                set declarations {}
                set inBlock 0
            }
        } else {
            append part $c
        }
    }
    return $rules
}

# A page as a browser that takes XHTML asks for it: {content-type bytes}.
proc xhtml {path} {
    set token [::http::geturl http://127.0.0.1:$::site::port/$path -timeout 15000 -binary 1 \
        -headers [list Host evil.example Accept {application/xhtml+xml,text/html;q=0.9}]]
    try {
        if {[::http::status $token] ne "ok"} { error "request $path: [::http::status $token]" }
        set type ""
        foreach {key value} [::http::meta $token] {
            if {[string tolower $key] eq "content-type"} { set type $value }
        }
        return [list $type [::http::data $token]]
    } finally {
        ::http::cleanup $token
    }
}
# Bytes into a file of the run's directory; its path.
proc saved {name bytes} {
    set path [file join $::site::dir $name]
    set fd [open $path wb]
    puts -nonewline $fd $bytes
    close $fd
    return $path
}
# What xmllint says of the bytes as XML (nothing when they are well-formed).
proc xmlErrors {bytes} {
    set path [saved page.xml $bytes]
    if {[catch {exec timeout 20 xmllint --noout --nonet $path 2>@1} out]} { return [string range $out 0 300] }
    return $out
}
# The XPath expression's value in the bytes as XML, the XHTML namespace
# ignored: element names are matched by their local names.
proc xpath {bytes expression} {
    set path [saved page.xml $bytes]
    exec timeout 20 xmllint --nonet --xpath $expression $path 2>@1
}
proc el {name} { return "*\[local-name()='$name'\]" }
# The cells of the first list of the bytes, as bytes.
proc byteCells {bytes} {
    set rows [string range $bytes 0 [string first </table> $bytes]]
    lmap {- cell} [regexp -all -inline {<td>([^<]*)</td>} $rows] { set cell }
}

set fffd [encoding convertto utf-8 \ufffd]
file mkdir [file join $::site::dir img]
try {
    ::cg::shopAnswers
    ::rec::answer getWebpageName { return $::hostile }
    ::rec::answer copyFile { file copy -force {*}$args }
    set png "\x89PNG\r\n\x1a\n-image-"
    saved [file join img i#1.png] $png
    set s [encodeSite]
    set site [file join $::site::dir site]
    file mkdir $site
    ::t::check "the site is generated" {::cg::run [dict get $s root] $site} [list ok [file join $site globals.php]]
    ::t::check "the images named \"\" and \".\" copy nothing of the image folder" {
        list [glob -nocomplain -types d -directory $site *] [lsearch -all -inline [::cg::files $site] *.png]
    } {{} i#1.png}
    ::t::check "php -l passes over every generated file" {
        lmap f [lsort [glob -directory $site *.php *.dat]] {
            if {![catch {exec timeout 30 [::site::program php] -l $f}]} continue
            file tail $f
        }
    } {}
    ::site::startDatabase
    ::site::startWeb $site
    ::site::dbinit $site create
    ::site::sql "INSERT INTO item VALUES ('Anna'), ('Bert'), ('Carl'), (CONCAT('Ev', CHAR(1), 'e')), (CONCAT('Fu', CHAR(31)))"

    # The style sheet keeps every rule and declaration; the names and
    # values come back as the model holds them, no string among them.
    ::t::check "a style sheet with \"/*\" in a block name and \"\\\" ending a value: every rule, every declaration" {
        cssRules [::cg::read [file join $site s?x.css]]
    } [list {.k/* {color red}} {.after {color blue}} [list .tail [list content "x\\" font-family {"Times New Roman", 'x'}]] \
        {.body {margin 0}}]

    # Links to the files of the site, from the page with the hostile name.
    set encoded [string map {' %27 { } %20 = %3D ( %28 ) %29} $hostile]
    lassign [xhtml $encoded.php] type page
    ::t::check "the page with the hostile name: XHTML, well-formed" {list $type [xmlErrors $page]} \
        {{application/xhtml+xml; charset=utf-8} {}}
    ::t::check "... its pager link has its one attribute, the page's encoded name" {
        xpath $page "//[el div]\[@class='listNavigation'\]/[el a]/@*"
    } " href=\"./$encoded.php?offset=2\""
    ::t::check "... no element has an event attribute" {xpath $page "count(//@*\[starts-with(name(), 'on')\])"} 0
    ::t::check "... the style sheet is linked by its encoded name" {xpath $page "string(//[el link]/@href)"} ./s%3Fx.css
    set r [::site::request [string range [xpath $page "string(//[el a]/@href)"] 2 end]]
    ::t::check "the pager link leads to the page's next rows" {
        list [::site::get $r status] [lrange [byteCells [encoding convertto utf-8 [::site::get $r body]]] 0 1]
    } [list 200 [list Carl Ev${fffd}e]]
    set r [::site::request s%3Fx.css]
    ::t::check "the style sheet's link leads to the file" {
        list [::site::get $r status] [expr {[::site::get $r body] eq [::cg::read [file join $site s?x.css]]}]
    } {200 1}

    # The page show: the image, and the parameter v with control bytes,
    # invalid UTF-8 and U+FFFE, printed three ways; the items with their
    # control bytes in a list and a select.
    lassign [xhtml show.php?v=Ev%01e%0B%FF%EF%BF%BE] type page
    ::t::check "a page printing control bytes from the request and the database: well-formed" {
        list $type [xmlErrors $page] [regexp {[\x00-\x08\x0b\x0c\x0e-\x1f]} $page]
    } {{application/xhtml+xml; charset=utf-8} {} 0}
    set v "Ev${fffd}e$fffd$fffd$fffd"
    ::t::check "... the request's value with each forbidden character and invalid byte as U+FFFD, in the output element and the form's preset" {
        list [expr {[string first "<p class=''>$v\n" $page] >= 0}] [expr {[string first "value='$v'" $page] >= 0}]
    } {1 1}
    ::t::check "... the database's rows in the list and the select" {
        list [byteCells $page] [regexp -all -inline {<option [^>]*> [^<]* </option>} $page]
    } [list [list Anna Bert Carl Ev${fffd}e Fu$fffd] \
        [list {<option value='Anna'> Anna </option>} {<option value='Bert'> Bert </option>} \
            {<option value='Carl'> Carl </option>} "<option value='Ev${fffd}e'> Ev${fffd}e </option>" \
            "<option value='Fu$fffd'> Fu$fffd </option>"]]
    ::t::check "... the image by its encoded name" {xpath $page "string(//[el img]/@src)"} ./i%231.png
    set r [::site::request i%231.png]
    ::t::check "the image's source leads to the file" {
        list [::site::get $r status] [expr {[::site::get $r body] eq $png}]
    } {200 1}
    lassign [xhtml show.php?v=plain] type page
    ::t::check "a plain value is printed as it is" {
        list [xmlErrors $page] [expr {[string first "<p class=''>plain\n" $page] >= 0}] [expr {[string first "value='plain'" $page] >= 0}]
    } {{} 1 1}

    ::t::check "PHP's log stays empty" {::site::phpLog} {}
} finally {
    ::site::stop
    file delete -force $::site::dir
    ::cg::answers
    ::rec::answer copyFile {}
    ::cg::cleanup
}
