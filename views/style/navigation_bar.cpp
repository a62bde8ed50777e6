// The navigation bar: one of four drawings by the bar's alignment, its
// entries side by side in a bar at the top or bottom (sharing the spare
// length) or one below the other at a side, each the underlined name of
// its target on the bar's colour, with an insertion line before each entry
// and one at the list's end.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/drawing/drawings.gen.h"
#include "viewcore/layout/distributed_lists.gen.h"
#include "viewcore/layout/vp_distributed_list.h"
#include "viewcore/layout/vp_drawn_element.h"
#include "viewcore/layout/vp_text_leaf.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"
#include "views/style/navigationBarView_nodes.gen.h"

#include <cstring>

namespace {

// The run's working values: the layout records and chains, the bar's one
// list, the entry being visited with its handle, and the place granted to
// an entry's text.
struct Run {
    VPRun vp;
    VPDistributedList list;
    MENavigationBar* bar = nullptr;
    VLString alignment;
    MENavigationBarElement* entry = nullptr;
    VLObjectPointer entryId{static_cast<Tclinter_Object*>(nullptr)};
    VLPoint grantPosition, grantSize;
    VLPoint offeredSize;  // the text's padded size, handed up to its entry
};

Run& runOf(void* c) { return *static_cast<Run*>(c); }

// Makes an entry the one visited while it lives.
class InEntry {
public:
    InEntry(Run& r, MENavigationBarElement* e, VLObjectPointer const& id)
        : r(r), savedEntry(r.entry), savedId(r.entryId)
    {
        r.entry = e;
        r.entryId = id;
    }
    ~InEntry()
    {
        r.entry = savedEntry;
        r.entryId = savedId;
    }
    InEntry(InEntry const&) = delete;
    InEntry& operator=(InEntry const&) = delete;

private:
    Run& r;
    MENavigationBarElement* savedEntry;
    VLObjectPointer savedId;
};

// The exact texts "bottom", "right" and "top" choose their drawings; any
// other text the left one.
VisDrawing& barDrawing(char const* alignment)
{
    if (std::strcmp(alignment, "bottom") == 0)
        return NavigationBarBottomDrawing;
    if (std::strcmp(alignment, "right") == 0)
        return NavigationBarRightDrawing;
    if (std::strcmp(alignment, "top") == 0)
        return NavigationBarTopDrawing;
    return NavigationBarLeftDrawing;
}

char const* const kEntryFont = "_standard -underline 1";
char const* const kNoName = "###";

}  // namespace

// The run plan: the entries measured, the bar's drawing fitted around them
// at (10, 10) and drawn, then the entries placed and drawn.
void _VS1pnavigationBarView_NavigationBar(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar*>(node);
    Run r;
    MENavigationBar* bar = r.bar = vt::bindElement<MENavigationBar>(n);
    vt::visit(1, n->_desc1, &r);
    n->_ATpers_alignment = r.alignment = VLString(bar->getAttr_alignment()->getValue());
    vt::visit(1, n->_desc2, &r);
    VPDrawnElement drawn;
    VPBox box;
    box.size(drawn.expand(r.vp, barDrawing(r.alignment), n->_ATobjId,
                          ConsVisContainerPosition2PtrList(r.list.containerPosition2Ptr, nullptr)));
    box.placeTop();
    drawn.draw(box);
    vt::visit(2, n->_desc2, &r);
    vt::visit(1, n->_desc3, &r);
}

// The entries: numbered, measured, the list's extent offered to the
// drawing's container "elements"; then its place shared out along the bar
// and the end's insertion line on the bar's elements attribute.
void _VS1pnavigationBarView_NavigationBar_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar_elements*>(node);
    Run& r = runOf(c);
    VPDistributedList& l = r.list;
    l.setUp(vpList_navigationBarView_NavigationBar_elements, vpNavigationBarDirection(r.alignment));
    l.startNumbering(r.vp);
    vt::visit(1, n->_desc1, c);
    l.finishNumbering(r.vp);
    l.startRequire(r.vp);
    vt::visit(2, n->_desc1, c);
    l.finishRequire(r.vp);
    n->_ATflip = l.flip;
    n->_ATVPNumberedList_elementCount = l.numbering.elementCount;
    n->_ATelementDistance = l.elementDistance;
    n->_ATVPSpaceDistrib_pad = l.space.pad;
}

void _VS2pnavigationBarView_NavigationBar_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBar_elements*>(node);
    Run& r = runOf(c);
    VPDistributedList& l = r.list;
    l.place(r.vp);
    n->_ATiPosition = l.box.iPosition;
    n->_ATactualWidth = l.actualWidth;
    n->_ATseparatorStyle = l.separatorStyle;
    vt::visit(3, n->_desc1, c);
    l.finish(VLObjectPointer(r.bar->getAttr_elements()));
}

// An entry: its number; its text's size along and across the bar; its
// place, its text drawn there and the insertion line along its leading
// edge.
void _VS1pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement*>(node);
    VPDistributedListElement e;
    runOf(c).list.number(runOf(c).vp, e);
    n->_ATVPNumberedElement_number = e.numbering.number;
}

void _VS2pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement*>(node);
    Run& r = runOf(c);
    MENavigationBarElement* entry = vt::bindElement<MENavigationBarElement>(n);
    {
        InEntry in(r, entry, n->_ATobjId);
        vt::visit(1, n->_desc1, c);
    }
    VPBox box;
    box.size(r.offeredSize);
    n->_ATpad = box.pad;
    n->_ATiPreferedSize = box.iPreferedSize;
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    r.list.require(r.vp, e, box.oPreferedSize);
    n->_ATVPSpaceDistribElement_realPad = e.space.realPad;
    n->_ATVPSpaceDistribElement_required = e.space.required;
}

void _VS3pnavigationBarView_NavigationBarElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement*>(node);
    Run& r = runOf(c);
    VPDistributedListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(r.list.numbering.elementCount);
    e.space.realPad = n->_ATVPSpaceDistribElement_realPad;
    e.space.required = n->_ATVPSpaceDistribElement_required;
    e.space.required2 = e.space.realPad + e.space.required;
    r.list.placeElement(r.vp, e);
    VPBox box;
    box.pad = n->_ATpad;
    box.size(n->_ATiPreferedSize);
    box.place(e.oPosition, e.oActualSize);
    {
        InEntry in(r, n->_ATobjPtr, n->_ATobjId);
        r.grantPosition = box.iPosition;
        r.grantSize = box.iActualSize;
        vt::visit(2, n->_desc1, c);
    }
    r.list.drawElementLines(e, n->_ATobjId);
}

// An entry's text: its target's name relative to the entry, "###" for
// none, underlined, centred in the entry in the bar's light blue.
void _VS1pnavigationBarView_NavigationBarElement_target(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement_target*>(node);
    Run& r = runOf(c);
    VPTextLeaf leaf;
    leaf.setFont(kEntryFont);
    n->_ATnodePtr = r.entry->getAttr_target();
    n->_ATobjId = r.entryId;
    VLObjectPointer target(n->_ATnodePtr->getValue());
    leaf.measure(r.vp, vlGetRelativeName(target, n->_ATobjId), kNoName, "", VLPoint(10, 10));
    n->_ATinternalFont = leaf.font;
    n->_ATfinalText = leaf.text;
    n->_ATpad = leaf.box.pad;
    n->_ATiPreferedSize = leaf.box.iPreferedSize;
    r.offeredSize = leaf.box.oPreferedSize;
}

void _VS2pnavigationBarView_NavigationBarElement_target(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpnavigationBarView_NavigationBarElement_target*>(node);
    Run& r = runOf(c);
    VPTextLeaf leaf;
    leaf.box.pad = n->_ATpad;
    leaf.box.size(n->_ATiPreferedSize);
    leaf.text = n->_ATfinalText;
    leaf.font = n->_ATinternalFont;
    leaf.draw(r.grantPosition, r.grantSize, VLString(LightBlueColor), n->_ATobjId);
}
