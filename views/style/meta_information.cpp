// The meta information as flow text, META INFORMATION { property = value
// ... }, one element per line: a measuring pass closed by "!EOF", then the
// drawing pass from the text's corner with the insertion lines; separators
// between elements. No box is drawn.
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_text_flow.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"
#include "views/style/metaInformation_nodes.gen.h"

namespace {

// The run's working values: the flow chains, the meta information, the
// element being visited and the nearest element's handle, which every item
// of the text names.
struct Run {
    VPRun vp;
    MEMetaInformation* meta = nullptr;
    MEMetaInformationElement* element = nullptr;
    VLObjectPointer nearestId{static_cast<Tclinter_Object*>(nullptr)};
    VPFlowList list;
};

Run& runOf(void* c) { return *static_cast<Run*>(c); }

// Makes an element the one visited, and the nearest, while it lives.
class InElement {
public:
    InElement(Run& r, MEMetaInformationElement* e, VLObjectPointer const& id)
        : r(r), savedElement(r.element), savedId(r.nearestId)
    {
        r.element = e;
        r.nearestId = id;
    }
    ~InElement()
    {
        r.element = savedElement;
        r.nearestId = savedId;
    }
    InElement(InElement const&) = delete;
    InElement& operator=(InElement const&) = delete;

private:
    Run& r;
    MEMetaInformationElement* savedElement;
    VLObjectPointer savedId;
};

// A keyword of the pass (visit 1 measures, visit 2 draws) on its chain.
void keyword(int k, void* c, char const* text)
{
    Run& r = runOf(c);
    VLList& chain = k == 1 ? r.vp.flowChain1 : r.vp.flowChain2;
    chain = vlCreateKeyword(r.nearestId, chain, VLString(text));
}

// An element's keyword keeps its text and owner for the drawing pass.
template <class Node>
void elementKeyword(int k, NODEPTR node, void* c, char const* text)
{
    auto* n = static_cast<Node*>(node);
    if (k == 1) {
        n->_ATtext = VLString(text);
        n->_ATobjId = runOf(c).nearestId;
    }
    Run& r = runOf(c);
    VLList& chain = k == 1 ? r.vp.flowChain1 : r.vp.flowChain2;
    chain = vlCreateKeyword(n->_ATobjId, chain, n->_ATtext);
}

// An element's text: the attribute's value, named by the element.
template <class Node>
void elementText(int k, NODEPTR node, void* c, ObservedType* attr)
{
    auto* n = static_cast<Node*>(node);
    Run& r = runOf(c);
    if (k == 1) {
        n->_ATnodePtr = attr;
        n->_ATpersValue = VLString(attr->getValue());
        n->_ATtextList = VLList();
        n->_ATobjId = r.nearestId;
    }
    VLList& chain = k == 1 ? r.vp.flowChain1 : r.vp.flowChain2;
    chain = vlCreateText(n->_ATobjId, chain, n->_ATpersValue, n->_ATtextList);
}

}  // namespace

// The run plan: the measuring pass, its end, the drawing pass from (15, 15).
void _VS1pmetaInformation_MetaInformation(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation*>(node);
    Run r;
    r.meta = vt::bindElement<MEMetaInformation>(n);
    r.nearestId = n->_ATobjId;
    NODEPTR const items[] = {n->_desc1, n->_desc2, n->_desc3, n->_desc4, n->_desc5};
    VPTextFlow flow;
    VPTextFlow::startSize(r.vp);
    for (NODEPTR item : items)
        vt::visit(1, item, &r);
    flow.box.pad = VLPoint(10, 10);
    flow.finishSize(r.vp, n->_ATobjId);
    flow.startPlace(r.vp, VLPoint(10, 10), flow.box.oPreferedSize);
    for (NODEPTR item : items)
        vt::visit(2, item, &r);
}

void _VS1pmetaInformation_MetaInformation_keyword1(NODEPTR, void* c) { keyword(1, c, "META"); }
void _VS2pmetaInformation_MetaInformation_keyword1(NODEPTR, void* c) { keyword(2, c, "META"); }
void _VS1pmetaInformation_MetaInformation_keyword2(NODEPTR, void* c) { keyword(1, c, "INFORMATION"); }
void _VS2pmetaInformation_MetaInformation_keyword2(NODEPTR, void* c) { keyword(2, c, "INFORMATION"); }
void _VS1pmetaInformation_MetaInformation_keyword3(NODEPTR, void* c) { keyword(1, c, "{"); }
void _VS2pmetaInformation_MetaInformation_keyword3(NODEPTR, void* c) { keyword(2, c, "{"); }
void _VS1pmetaInformation_MetaInformation_keyword4(NODEPTR, void* c) { keyword(1, c, "}"); }
void _VS2pmetaInformation_MetaInformation_keyword4(NODEPTR, void* c) { keyword(2, c, "}"); }

// The elements: numbered, then measured (the list's visit 2); drawn (its
// visit 3), then the list's insertion line where the list ends.
void _VS1pmetaInformation_MetaInformation_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
    Run& r = runOf(c);
    VPNumberedList::start(r.vp.numberChain);
    vt::visit(1, n->_desc1, c);
    r.list.numbering.finish(r.vp.numberChain);
    r.list.separators = n->_ATseparatorList = VLList();
    n->_ATobjId = r.nearestId;
    n->_ATVPNumberedList_elementCount = r.list.numbering.elementCount;
    vt::visit(2, n->_desc1, c);
}

void _VS2pmetaInformation_MetaInformation_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
    Run& r = runOf(c);
    vt::visit(3, n->_desc1, c);
    r.list.finishPlace(r.vp, VLObjectPointer(r.meta->getAttr_elements()));
}

// An element: its number; its four items in each pass, the separators
// after all but the last; in the drawing pass its insertion line last, at
// the state where it began.
void _VS1pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    VPNumberedElement e;
    e.take(runOf(c).vp.numberChain);
    n->_ATVPNumberedElement_number = e.number;
}

void _VS2pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    Run& r = runOf(c);
    MEMetaInformationElement* element = vt::bindElement<MEMetaInformationElement>(n);
    {
        InElement in(r, element, n->_ATobjId);
        for (NODEPTR item : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
            vt::visit(1, item, c);
    }
    VPFlowListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(r.list.numbering.elementCount);
    n->_ATVPNumberedElement_isLast = e.numbering.isLast;
    r.list.separate(r.vp.flowChain1, e, r.nearestId);
}

void _VS3pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    Run& r = runOf(c);
    VPFlowListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.isLast = n->_ATVPNumberedElement_isLast;
    VPFlowList::openElement(r.vp, e);
    {
        InElement in(r, n->_ATobjPtr, n->_ATobjId);
        for (NODEPTR item : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
            vt::visit(2, item, c);
    }
    r.list.separate(r.vp.flowChain2, e, r.nearestId);
    r.list.markOpened(e, n->_ATobjId);
}

void _VS1pmetaInformation_MetaInformationElement_property(NODEPTR n, void* c)
{
    elementText<_TPpmetaInformation_MetaInformationElement_property>(
        1, n, c, runOf(c).element->getAttr_property());
}
void _VS2pmetaInformation_MetaInformationElement_property(NODEPTR n, void* c)
{
    elementText<_TPpmetaInformation_MetaInformationElement_property>(2, n, c, nullptr);
}
void _VS1pmetaInformation_MetaInformationElement_value(NODEPTR n, void* c)
{
    elementText<_TPpmetaInformation_MetaInformationElement_value>(1, n, c, runOf(c).element->getAttr_value());
}
void _VS2pmetaInformation_MetaInformationElement_value(NODEPTR n, void* c)
{
    elementText<_TPpmetaInformation_MetaInformationElement_value>(2, n, c, nullptr);
}
void _VS1pmetaInformation_MetaInformationElement_keyword1(NODEPTR n, void* c)
{
    elementKeyword<_TPpmetaInformation_MetaInformationElement_keyword1>(1, n, c, "=");
}
void _VS2pmetaInformation_MetaInformationElement_keyword1(NODEPTR n, void* c)
{
    elementKeyword<_TPpmetaInformation_MetaInformationElement_keyword1>(2, n, c, "=");
}
void _VS1pmetaInformation_MetaInformationElement_keyword2(NODEPTR n, void* c)
{
    elementKeyword<_TPpmetaInformation_MetaInformationElement_keyword2>(1, n, c, "!NL");
}
void _VS2pmetaInformation_MetaInformationElement_keyword2(NODEPTR n, void* c)
{
    elementKeyword<_TPpmetaInformation_MetaInformationElement_keyword2>(2, n, c, "!NL");
}
