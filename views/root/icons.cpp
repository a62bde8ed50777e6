// The four icons of the web application box (style sheet, meta
// information, database, navigation bar): fixed drawings naming their own
// element; their content is read, not drawn.
#include "views/root/support.h"

namespace {

// Visit 1, shared by the four icons: binds the node to its ME element, then measures the drawing.
// Sym keys the enclosing element, so it must be the node's own symbol.
template <class Node, class ME, int Sym>
void sizeIcon(NODEPTR node, void* cp, VisDrawing& drawing)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    ME* e = rv::bindElement<ME>(n);
    rv::Enclose<Sym> in(c, e, n->_ATobjId);
    // Walked inside the Enclose scope, so the children find this icon's element as their nearest
    // one.
    vt::walkChildren(1, n, cp);
    // Null where the application box passes its slots: no child takes a place in the drawing.
    rv::sizeElement(c, n, drawing, nullptr);
}

// Visit 2 reuses the element pointer and id kept on the node, so visit 1 must have run on it
// first.
template <class Node, int Sym>
void placeIcon(NODEPTR node, void* cp)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    rv::Enclose<Sym> in(c, n->_ATobjPtr, n->_ATobjId);
    rv::placeElement(n, c.grantPosition, c.grantSize);
}

}  // namespace

// The node arrives untyped and is cast unchecked, so node type, element type and symbol must
// match.
void _VS1prootView_StyleSheet(NODEPTR n, void* c)
{
    sizeIcon<_TPprootView_StyleSheet, MEStyleSheet, SYM_rootView_StyleSheet>(n, c, StyleSheetIconDrawing);
}
void _VS2prootView_StyleSheet(NODEPTR n, void* c) { placeIcon<_TPprootView_StyleSheet, SYM_rootView_StyleSheet>(n, c); }
void _VS1prootView_MetaInformation(NODEPTR n, void* c)
{
    sizeIcon<_TPprootView_MetaInformation, MEMetaInformation, SYM_rootView_MetaInformation>(n, c, MetaInfoDrawing);
}
void _VS2prootView_MetaInformation(NODEPTR n, void* c)
{
    placeIcon<_TPprootView_MetaInformation, SYM_rootView_MetaInformation>(n, c);
}
void _VS1prootView_DataBase(NODEPTR n, void* c)
{
    sizeIcon<_TPprootView_DataBase, MEDataBase, SYM_rootView_DataBase>(n, c, DatabaseIconDrawing);
}
void _VS2prootView_DataBase(NODEPTR n, void* c) { placeIcon<_TPprootView_DataBase, SYM_rootView_DataBase>(n, c); }
void _VS1prootView_NavigationBar(NODEPTR n, void* c)
{
    sizeIcon<_TPprootView_NavigationBar, MENavigationBar, SYM_rootView_NavigationBar>(n, c, NavigationBarIconDrawing);
}
void _VS2prootView_NavigationBar(NODEPTR n, void* c)
{
    placeIcon<_TPprootView_NavigationBar, SYM_rootView_NavigationBar>(n, c);
}
