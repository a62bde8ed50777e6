// The text slots: one line of text, the owner's simple name (or an external
// link's name or url), measured in visit 1 and drawn centred in the place
// its owner's drawing gave its container in visit 2.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "views/root/support.h"

namespace {

// What differs between the text slots.
struct TextSlot {
    char const* containerName;
    char const* font;
    char const* color;
};


constexpr TextSlot kAppName{"name", "_headline", "black"};
constexpr TextSlot kName{"name", "_standard", "black"};
constexpr TextSlot kRoleName{"name", "_standard", LightBlueColor};
constexpr TextSlot kLinkName{"linkName", "_standard -underline 1", LightBlueColor};
constexpr TextSlot kLinkUrl{"url", "_standard", LightBlueColor};

// Visit 1 from the text to show: the font, the text ("(no text)" when
// empty), its measured size padded by (10, 10), offered to the container.
template <class Node>
void measure(Node* n, rv::Context& c, TextSlot const& s, VLString const& text)
{
    n->_ATfinalText = text.isNull() ? VLString("(no text)") : text;
    n->_ATiPreferedSize = vlMeasure(n->_ATfinalText, n->_ATinternalFont);
    n->_ATcontainerSubElement = rv::offerSlot(c, n->_ATiPreferedSize.add(n->_ATpad), s.containerName);
}

template <class Node>
void sizeName(NODEPTR node, void* cp, TextSlot const& s)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    n->_ATinternalFont = vlGetFont(VLString(s.font));
    n->_ATpad = VLPoint(10, 10);
    n->_ATobjId = c.nearestId;
    measure(n, c, s, vlGetSimpleName(n->_ATobjId));
}

template <class Node>
void sizeLinkText(NODEPTR node, void* cp, TextSlot const& s, ObservedType* attr)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    n->_ATnodePtr = attr;
    VLString value(attr->getValue());
    n->_ATinternalFont = vlGetFont(VLString(s.font));
    n->_ATpad = VLPoint(10, 10);
    measure(n, c, s, value);
}

// Visit 2: the text centred in the inner space, naming handle.
template <class Node>
void draw(NODEPTR node, void* cp, TextSlot const& s, VLObjectPointer const& handle)
{
    rv::Context& c = rv::ctxOf(cp);
    auto* n = static_cast<Node*>(node);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.alignX = ALIGN_CENTER;
    box.alignY = ALIGN_CENTER;
    box.place(c.grantPosition, c.grantSize);
    vlCreateObject(handle, VL_WORD("text"), VLPointArray(box.iPosition.add(box.iActualSize.div(2))),
                   vlList(VL_WORD("-text"), n->_ATfinalText, VL_WORD("-anchor"), VL_WORD("c"), VL_WORD("-font"),
                          n->_ATinternalFont, VL_WORD("-fill"), VLString(s.color)));
}

template <class Node>
void drawName(NODEPTR node, void* cp, TextSlot const& s)
{
    draw<Node>(node, cp, s, static_cast<Node*>(node)->_ATobjId);
}

MELinkTargetExtern* link(void* cp)
{
    return rv::enclosing<MELinkTargetExtern, SYM_rootView_LinkTargetExtern>(rv::ctxOf(cp));
}

}  // namespace

#define ROOT_NAME_SLOT(rule, spec)                                                            \
    void _VS1##rule(NODEPTR n, void* c) { sizeName<_TP##rule>(n, c, spec); }                  \
    void _VS2##rule(NODEPTR n, void* c) { drawName<_TP##rule>(n, c, spec); }

ROOT_NAME_SLOT(prootView_WebApplication_name, kAppName)
ROOT_NAME_SLOT(prootView_WebPage_name, kName)
ROOT_NAME_SLOT(prootView_WebAction_name, kName)
ROOT_NAME_SLOT(prootView_SubWebZone_name, kName)
ROOT_NAME_SLOT(prootView_GlobalFrame_name, kName)
ROOT_NAME_SLOT(prootView_WebRole_name, kRoleName)

void _VS1prootView_LinkTargetExtern_name(NODEPTR n, void* c)
{
    sizeLinkText<_TPprootView_LinkTargetExtern_name>(n, c, kLinkName, link(c)->getAttr_name());
}
void _VS2prootView_LinkTargetExtern_name(NODEPTR n, void* c)
{
    draw<_TPprootView_LinkTargetExtern_name>(n, c, kLinkName, rv::ctxOf(c).nearestId);
}
void _VS1prootView_LinkTargetExtern_url(NODEPTR n, void* c)
{
    sizeLinkText<_TPprootView_LinkTargetExtern_url>(n, c, kLinkUrl, link(c)->getAttr_url());
}
void _VS2prootView_LinkTargetExtern_url(NODEPTR n, void* c)
{
    draw<_TPprootView_LinkTargetExtern_url>(n, c, kLinkUrl, rv::ctxOf(c).nearestId);
}
