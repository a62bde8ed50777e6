# The code generator's questions to the editor's scripts, answered for the
# shop: the output directory, the SQL text of each data source and
# modification (by name; "$name" is the parameter's value), the error page
# of a page's zone, the roles a page needs, the style class of a list or
# bar, the page a list output stands on, and copying the images.

namespace eval answers {
    variable outputDirectory ""
    variable sql {
        cheapArticles {select name, price from articles where price <= $maxPrice order by price}
        articleNames  {select name from articles order by name}
        articlePage   {select name, price from articles order by name limit $offset, 3}
        addOrder      {insert into orders (customer, article, quantity) values ('$customer', '$article', '$quantity')}
        setEmail      {update customers set email = '$email' where name = '$name'}
        cancelOrders  {delete from orders where customer = '$customer'}
    }
}
namespace eval ::outputDirectory {}
proc ::outputDirectory::getOutputDirectory {} { return $::answers::outputDirectory }

proc getSQLQuery {element} {
    set name [::vlDraw::getSimpleName $element]
    if {![dict exists $::answers::sql $name]} { error "no SQL text for the data source '$name'" }
    dict get $::answers::sql $name
}
# The nearest enclosing element of one of the types, or 0x0.
proc answers::enclosing {element types} {
    for {set e [::c::getParent $element]} {$e ne "0x0" && $e ne ""} {set e [::c::getParent $e]} {
        if {[::c::isLanguageObject $e] && [::c::getClassName $e] in $types} { return $e }
    }
    return 0x0
}
# A page's error page: its zone's error link.
proc getErrorLink {page} {
    set zone [answers::enclosing $page {RootWebZone SubWebZone}]
    ::vlDraw::getSimpleName [::c::getValue [shop::attr $zone errorLink]]
}
# The roles a page or action needs: those of its sub-zone, separated by
# blanks (the members' zone is for customers); every visitor may see the
# pages of the root zone.
proc getRoleList {page} {
    set zone [answers::enclosing $page SubWebZone]
    if {$zone eq "0x0"} { return "" }
    join [lmap ref [::c::getSubElements [shop::attr $zone roles]] {
        ::vlDraw::getSimpleName [::c::getValue [shop::attr $ref role]]
    }] " "
}
proc getStyleSheetBlock {element} { ::vlDraw::getSimpleName [::c::getValue [shop::attr $element styleSheetBlock]] }
proc getWebpageName {element} { ::vlDraw::getSimpleName [answers::enclosing $element WebPage] }
proc isLimitDataSource {listOutput} {
    set source [::c::getValue [shop::attr $listOutput dataSource]]
    expr {$source ne "0x0" && [::c::getClassName $source] eq "LimitDataSource"}
}
# The image files live beside main.tcl as Tk images; an image is written
# as a PNG file of its name into the site. Any other is copied only when it
# is a regular file, not a symbolic link (which the site would serve as a
# link to what lies outside it), a folder or anything else, which are
# refused.
proc copyFile {from to} {
    set img img::[file rootname [file tail $from]]
    if {$img in [image names]} {
        set big [image create photo -width 48 -height 48]
        $big copy $img -zoom 3
        $big write [file join $to [file tail $from]] -format png
        image delete $big
        return
    }
    if {[catch {file type $from} type]} {
        error "the image '$from' does not exist: only a regular file is copied"
    }
    if {$type ne "file"} {
        error "the image '$from' is a $type, not a regular file: only a regular file is copied"
    }
    file copy -force $from $to
}
