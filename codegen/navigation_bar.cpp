// navigationbar.php: the entries numbered in list order, each with the
// target's file, title and role list, and the bar's role check.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

namespace {

// A text from the model placed in a "..." literal whose value the bar
// echoes into markup.
_SZAT0* echoed(VLString const& s, char* (*markupEscape)(char const*))
{
    return ZATPhpDouble(markupEscape(s.getTempCharPtr()));
}

}  // namespace

// navigationbar.php: the entries numbered, then their code, with the bar's alignment and link class.
void _VS1pcodeGen_NavigationBar(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_NavigationBar*>(node);
    MENavigationBar* e = cg::bindElement<MENavigationBar>(n);
    c.navigationEntries = 0;
    cg::visit(1, n->slot_elements(), c);  // numbers the entries
    n->_ATVPNumberedList_elementCount = c.navigationEntries;
    cg::visit(2, n->slot_elements(), c);  // the entries' code
    _SZAT0* entries = c.list.code;
    VLString alignment = cg::textOf(e->getAttr_alignment());
    VLString linkClass = vlGetStyleSheetBlock(n->_ATobjId);
    _SZAT0* code =
        ZATNavigationBar(entries, echoed(alignment, htmlAttr), echoed(linkClass, htmlAttr), ZATIncludeOnly());
    cg::writeFile(c, VLString("navigationbar.php"), code);
}

// An entry's number: its place in the bar's list.
void _VS1pcodeGen_NavigationBarElement(NODEPTR node, void* ctx)
{
    static_cast<_TPpcodeGen_NavigationBarElement*>(node)->_ATVPNumberedElement_number =
        cg::ctxOf(ctx).navigationEntries++;
}

// An entry: its number, the target's file, title and role list.
void _VS2pcodeGen_NavigationBarElement(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_NavigationBarElement*>(node);
    MENavigationBarElement* e = cg::bindElement<MENavigationBarElement>(n);
    VLObjectPointer target = cg::refOf(e->getAttr_target());
    VLString file(cg::nameOf(target), VL_WORD(".php"));
    VLString title(vlGet(target, VL_WORD("THIS.title.VALUE")));
    VLString roles = vlGetRoleList(vlGet(n->_ATobjId, VL_WORD("THIS.target.VALUE")));
    c.out.code = ZATNavigationBarElement(ZATNumb(n->_ATVPNumberedElement_number),
                                         phpDouble(htmlAttr(urlPath(file.getTempCharPtr()))),
                                         phpDouble(htmlText(title.getTempCharPtr())),
                                         ZATPhpDouble(cg::roleNames(roles)));
}
