# The example's model: a web shop with named pages and their content, a form
# with one element of each kind leading to an action (a database and a PHP
# operation, an error handler), a global frame, a navigation bar, a style
# sheet, meta information and a database of customers, articles and orders
# with a filter, a limit, a join, an insert, an update and a delete.
# shop::build answers a dict of the elements the views run on.

namespace eval shop {}

# The attribute of elem with the given role.
proc shop::attr {elem role} {
    foreach a [::c::getSubElements $elem] {
        if {[::c::getRole $a] eq $role} { return $a }
    }
    error "[::c::getClassName $elem] has no attribute $role"
}
# A new element of type with the given attribute values.
proc shop::new {type args} {
    set e [::c::${type}_new]
    foreach {role value} $args { ::c::setValue_internal [attr $e $role] $value }
    return $e
}
# Appends child to the list role of elem; answers the child.
proc shop::add {elem role child} {
    ::c::insertBefore_internal [::c::getEOL [attr $elem $role]] $child
    return $child
}
proc shop::set_ {elem role value} { ::c::setValue_internal [attr $elem $role] $value }
# A typed element: its type list gets a column type.
proc shop::typed {elem {type DBString}} { add $elem type [::c::${type}_new]; return $elem }
proc shop::page {zone name title args} {
    set p [add $zone webTargets [new WebPage name $name title $title {*}$args]]
    add $p frame [::c::Frame_new]
    return $p
}
proc shop::frameOf {page} { ::c::getFirst [attr $page frame] }
proc shop::text {frame text {link 0x0}} {
    set para [add $frame components [::c::Paragraph_new]]
    add $para fragments [new TextFragment value $text link $link]
    return $para
}
proc shop::constant {owner role value {type DBString}} {
    typed [add $owner $role [new ConstantExpression value $value]] $type
}
proc shop::column {table name {type DBString}} { typed [add $table columns [new DBColumn name $name]] $type }
proc shop::formal {owner role name {type DBString}} { typed [add $owner $role [new DataSourceFormalParam name $name]] $type }
# An actual parameter of type in owner's list role: formal <- expression
# (kind Variable, Constant or Column with its target or text).
proc shop::actual {type owner role formal kind value} {
    set p [add $owner $role [new $type formalParam $formal]]
    set r [dict get {Variable content Constant value Column content} $kind]
    add $p expressions [new WebNode${kind}Expression $r $value]
    return $p
}
# A form element with its (possibly empty) condition.
proc shop::field {form type condition args} {
    set el [add $form elements [new $type {*}$args]]
    add $el condition [new FormularCondition condition $condition]
    return $el
}

proc shop::build {imageDir} {
    set root [::c::Root_new]
    set app [add $root webApp [new WebApplication name "Web shop" imagePath $imageDir]]
    set zone [add $app webZone [::c::RootWebZone_new]]
    set customer [add $app roles [new WebRole name customer color #3070c0]]
    add $app roles [new WebRole name admin color #c03030]
    add $app linksExtern [new LinkTargetExtern name supplier url http://example.org/]
    set lib [add $root library [new Library name shop]]

    # --- style sheet, meta information -----------------------------------
    set sheet [add $app styleSheet [new StyleSheet name shop]]
    set body [add $sheet default [new HtmlStyleSheetBlock name body]]
    set pair [add $body pairs [new StyleSheetPair category Font attribute font-family valueCategory Family]]
    add $pair value [new FamilyValue family Helvetica]
    set size [add $body pairs [new StyleSheetPair category Font attribute font-size valueCategory Size]]
    add $size value [new SizeValue value 11 measure pt]
    set offer [add $sheet custom [new CustomStyleSheetBlock name offer]]
    set colour [add $offer pairs [new StyleSheetPair category Color attribute color valueCategory Color]]
    add $colour value [new ColorValue color #a03000]
    set meta [add $app meta [new MetaInformation name shop]]
    add $meta elements [new MetaInformationElement property keywords value "shop, articles"]
    add $meta elements [new MetaInformationElement property author value "Web shop example"]

    # --- database ----------------------------------------------------------
    set db [add $app database [new DataBase name webshop hostName localhost port 3306 dataBaseType MySQL \
        userName webshop userPassword webshop-example]]
    set customers [add $db dataSources [new DataSourceDB name customers position {0 0}]]
    set cname [column $customers name]
    set cemail [column $customers email]
    set articles [add $db dataSources [new DataSourceDB name articles position {160 0}]]
    set aname [column $articles name]
    set price [column $articles price DBDouble]
    set orders [add $db dataSources [new DataSourceDB name orders position {320 0}]]
    set ocolumn(customer) [column $orders customer]
    set oarticle [set ocolumn(article) [column $orders article]]
    set ocolumn(quantity) [column $orders quantity DBInteger]
    # articles up to a price
    set cheap [add $db dataSources [new DataSourceProjectionFilter name cheapArticles sourceDataSource $articles \
        position {0 160}]]
    set cond [add $cheap condition [new BinaryExpression operator <=]]
    add $cond leftOperand [new ColumnValueExpression column $price]
    set maxPrice [formal $cheap formalParameters maxPrice]
    add $cond rightOperand [new ParameterValueExpression parameter $maxPrice]
    add $cheap projectionColumns [new ColumnProjection column $aname]
    add $cheap projectionColumns [new ColumnProjection column $price]
    # the names of all articles, for the form's select
    set names [add $db dataSources [new DataSourceProjectionFilter name articleNames sourceDataSource $articles \
        position {160 160}]]
    constant $names condition 1 DBInteger
    add $names projectionColumns [new ColumnProjection column $aname]
    # a page of articles
    set pageOf [add $db dataSources [new LimitDataSource name articlePage sourceDataSouce $articles \
        position {320 160}]]
    constant $pageOf minRow 0 DBInteger
    constant $pageOf maxRow 3 DBInteger
    formal $pageOf formalParameters offset DBInteger
    # orders with their articles
    add $db dataSources [new DataSourceJoin name ordersWithArticles dataSource1 $orders dataSource2 $articles \
        columnRef1 $oarticle columnRef2 $aname joinOperator = position {480 160}]
    set addOrder [add $db dataSourceModifications [new DataSourceInsert name addOrder targetDataSource $orders \
        position {0 0}]]
    foreach f {customer article quantity} { set in($f) [formal $addOrder formalParams $f] }
    foreach f {customer article quantity} {
        add [add $addOrder values [new DataSourceValue column $ocolumn($f)]] expression \
            [new ParameterValueExpression parameter $in($f)]
    }
    set setEmail [add $db dataSourceModifications [new DataSourceUpdate name setEmail targetDataSource $customers \
        position {160 0}]]
    set email [formal $setEmail formalParams email]
    set byName [formal $setEmail formalParams name]
    set match [add $setEmail conditions [new BinaryExpression operator =]]
    add $match leftOperand [new ColumnValueExpression column $cname]
    add $match rightOperand [new ParameterValueExpression parameter $byName]
    add [add $setEmail values [new DataSourceValue column $cemail]] expression \
        [new ParameterValueExpression parameter $email]
    set cancel [add $db dataSourceModifications [new DataSourceDelete name cancelOrders targetDataSource $orders \
        position {320 0}]]
    formal $cancel formalParams customer
    constant $cancel conditions 1 DBInteger

    # --- library ------------------------------------------------------------
    set notEmpty [add $lib formularconditions [new FormularConditionDefinition name notEmpty \
        body {if (trim($fieldValue) == '') { $error = 'bitte ausfüllen'; }}]]
    set maxLength [add $lib formularconditions [new FormularConditionDefinition name maxLength \
        body {if (strlen($fieldValue) > $max) { $error = 'zu lang'; }}]]
    set maxParam [add $maxLength params [new FormularConditionFormalParam name max]]
    set pager [add $lib navigationElement [new NavigationElement name pager \
        code {echo "<a href='$website.php?offset=$forward'>more</a>";}]]

    # --- global frame --------------------------------------------------------
    set footer [add $app frames [new GlobalFrame name footer]]
    text $footer "Web shop, an example of the editor"

    # --- pages and the action -------------------------------------------------
    set home [page $zone home "Welcome" position {0 0} styleSheetBlock $body]
    set thanks [page $zone thanks "Thank you" position {0 240}]
    set error [page $zone error "Something went wrong" position {160 240}]
    set_ $zone errorLink $error
    text $footer "Back to the start" $home
    set list [page $zone articles "Our articles" position {160 0}]
    set action [add $zone webTargets [new WebAction name order position {0 120}]]

    set f [frameOf $home]
    add $f components [new Heading text "Welcome to the web shop" level 1]
    set para [text $f "Fresh articles every day. "]
    add $para fragments [new ImageFragment imageName logo.png text "the shop's logo" width 48 height 48]
    add $para fragments [new TextFragment value "See our articles" link $list]
    add $para fragments [new TextFragment value " or order below."]
    set table [add $f components [::c::Table_new]]
    set c1 [add $table columns [::c::TableColumn_new]]
    set c2 [add $table columns [::c::TableColumn_new]]
    foreach {a b} {Delivery "within two days" Payment "card or invoice"} {
        set row [add $table rows [::c::TableRow_new]]
        foreach text [list $a $b] col [list $c1 $c2] {
            set cell [add $row cells [new TableCell columnRef $col]]
            text [add $cell content [::c::Frame_new]] $text
        }
    }
    text $f "Our cheapest articles:"
    set cheapList [add $f components [new ListOutputElement dataSource $cheap styleSheetBlock $offer]]
    actual DataSourceActualParam $cheapList dataSourceActualParams $maxPrice Constant 5

    # The order form: one element of each kind, sent to the action.
    add $f components [new Heading text "Your order" level 2]
    set form [add $f components [new Formular action $action]]
    set who [field $form FormularTextElement $notEmpty name customer label Name description "your name"]
    set address [field $form FormularTextAreaElement $maxLength name address label Address]
    add [::c::getFirst [attr $address condition]] params [new FormularConditionActualParam value 200 formalparam $maxParam]
    field $form FormularPasswordElement $notEmpty name password label Password
    field $form FormularCheckboxElement 0x0 name newsletter label Newsletter value yes checked 0
    set pay [field $form FormularRadioGroupElement 0x0 name payment label Payment]
    set card [add $pay elements [new FormularRadioElement name card value card label Card]]
    add $pay elements [new FormularRadioElement name invoice value invoice label Invoice]
    set_ $pay checked $card
    set what [field $form FormularSelectElement 0x0 name article label Article size 1]
    add $what options [new FormularDataSourceSelectOption values $names]
    set amount [field $form FormularSelectElement 0x0 name quantity label Quantity size 1]
    add $amount options [new FormularConstantSelectOption values {1, 2, 3}]
    foreach name {customer article quantity} { set param($name) [typed [add $action formalParameter \
        [new WebNodeFormalParam name $name]]] }
    actual WebNodeActualParam $form actualParams $param(customer) Variable $who
    actual WebNodeActualParam $form actualParams $param(article) Variable $what
    actual WebNodeActualParam $form actualParams $param(quantity) Variable $amount
    add $f components [new FrameRef frame $footer]

    set f [frameOf $list]
    add $f components [new Heading text "Our articles" level 2]
    text $f "Articles up to 20 euros:"
    set cheapList [add $f components [new ListOutputElement dataSource $cheap styleSheetBlock $offer]]
    actual DataSourceActualParam $cheapList dataSourceActualParams $maxPrice Constant 20
    text $f "All articles, three at a time:"
    add $f components [new ListOutputElement dataSource $pageOf maxNumberOfElements 3 navigationElement $pager]
    add $f components [new FrameRef frame $footer]

    # The action: store the order, note it in the log, thank the customer.
    set op [add $action operations [new DataBaseOperation filter $addOrder]]
    foreach name {customer article quantity} {
        actual DataSourceActualParam $op params $in($name) Variable $param($name)
    }
    add $op errorhandler [new ActionHandler targetpage $error]
    # The note escapes what the visitor typed by the site's log_text, as the
    # site's own log lines do: a line break or a character that turns the
    # line in a name starts no line of the visitor's choosing.
    add $action operations [new PHPOperation content \
        {error_log(log_text("order of $quantity x $article by $customer"));}]
    set success [add $action successpage [new ActionHandler targetpage $thanks]]
    set greeted [typed [add $thanks formalParameter [new WebNodeFormalParam name customer]]]
    actual WebNodeActualParam $success params $greeted Variable $param(customer)
    set para [text [frameOf $thanks] "Thank you for your order, "]
    add $para fragments [new OutputElement content $greeted]
    text [frameOf $error] "Your order could not be stored. Please try again later."

    # A members' zone for the customer role.
    set members [add $zone webTargets [new SubWebZone name members position {320 0} errorLink $error]]
    add $members roles [new WebRoleRef role $customer]
    set account [page $members account "Your account" position {0 0}]
    text [frameOf $account] "Your orders and your e-mail address."

    set bar [add $app navigationBar [new NavigationBar alignment top styleSheetBlock $offer]]
    foreach target [list $home $list $account] { add $bar elements [new NavigationBarElement target $target] }

    dict create root $root app $app db $db sheet $sheet meta $meta bar $bar frame $footer action $action \
        page:home $home pair $colour condition [::c::getFirst [attr $address condition]]
}
