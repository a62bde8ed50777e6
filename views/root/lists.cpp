// The eight list slots: a column (a row for a sub-zone's roles) of their
// elements, n + 1 insertion lines; the owner grants the place.
#include "views/root/list_slot.h"

// Pastes Owner and list into the names of both visit functions, the node type and the vpList
// table, so the two must be spelled as those names are: SubWebZone with roles gives
// _VS1prootView_SubWebZone_roles and _VS2prootView_SubWebZone_roles. Visit 2 fetches the list
// attribute from the enclosing element, so it has to run while the owner's rv::Enclose for the
// same symbol is alive, as in _VS3prootView_SubWebZone.
#define ROOT_LIST_SLOT(Owner, list, OwnerSym, ME, attr)                                               \
    void _VS1prootView_##Owner##_##list(NODEPTR n, void* c)                                         \
    {                                                                                                \
        rv::sizeList<_TPprootView_##Owner##_##list>(n, rv::ctxOf(c), vpList_rootView_##Owner##_##list); \
    }                                                                                                \
    void _VS2prootView_##Owner##_##list(NODEPTR n, void* cp)                                        \
    {                                                                                                \
        rv::Context& c = rv::ctxOf(cp);                                                              \
        rv::placeList<_TPprootView_##Owner##_##list>(n, c, vpList_rootView_##Owner##_##list,         \
                                                     rv::enclosing<ME, SYM_##OwnerSym>(c)->getAttr_##attr()); \
    }

// In each row the symbol and the ME class must name the same owner, matching what its visits bind
// and enclose. The rows take no semicolon because each expands to two complete function
// definitions.
ROOT_LIST_SLOT(WebApplication, frames, rootView_WebApplication, MEWebApplication, frames)
ROOT_LIST_SLOT(WebApplication, roles, rootView_WebApplication, MEWebApplication, roles)
ROOT_LIST_SLOT(WebApplication, linksExtern, rootView_WebApplication, MEWebApplication, linksExtern)
ROOT_LIST_SLOT(RootWebZone, roles, rootView_RootWebZone, MERootWebZone, roles)
ROOT_LIST_SLOT(SubWebZone, globalparams, rootView_SubWebZone, MESubWebZone, globalparams)
ROOT_LIST_SLOT(SubWebZone, roles, rootView_SubWebZone, MESubWebZone, roles)
ROOT_LIST_SLOT(WebPage, formalParameter, rootView_WebPage, MEWebPage, formalParameter)
ROOT_LIST_SLOT(WebAction, formalParameter, rootView_WebAction, MEWebAction, formalParameter)
