// A list output: its data source's function and a table of the rows it
// returns; from a limited source a page of rows with the library's navigation.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

// A list output: the source's function and the table of its rows, paged with navigation from a limited source.
void _VS1pcodeGen_ListOutputElement(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_ListOutputElement*>(node);
    MEListOutputElement* e = cg::bindElement<MEListOutputElement>(n);
    cg::visit(1, n->slot_dataSourceActualParams(), c);  // the arguments
    _SZAT0* arguments = c.list.code;
    VLObjectPointer source = cg::refOf(e->getAttr_dataSource());
    bool limited = VLBoolean(vlIsLimitDataSource(n->_ATobjId));
    _SZAT0* function = cg::property(c, DataSourceFunction, source, _ZATNULL);
    _SZAT0* name = cg::functionName(c, cg::text(cg::nameOf(source)));
    c.out = cg::ElementResult{};
    if (!limited) {
        // The class stands in an attribute inside a "..." literal.
        VLString cls = vlGetStyleSheetBlock(n->_ATobjId);
        c.out.code = ZATListOutputElement(function, arguments, name, ZATPhpDouble(htmlAttr(cg::text(cls))));
        return;
    }
    // The navigation's code writes $website.php into its links: the page as
    // every file of the site, without its ".php" (none stays empty).
    VLString website = vlGetWebpageName(n->_ATobjId);
    char const* page = isEmptyString(cg::text(website)) ? "" : urlPath(cg::text(website));
    VLString navigation(vlGet(cg::refOf(e->getAttr_navigationElement()), VL_WORD("THIS.code.VALUE")));
    c.out.code = ZATListOutputElementWithLimitClause(function, arguments, name, ZATPhpDouble(page),
                                                     cg::asIs(navigation),
                                                     ZATNumb(cg::intOf(e->getAttr_maxNumberOfElements())));
}
