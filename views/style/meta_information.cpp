// The meta information as flow text, META INFORMATION { property = value
// ... }, one element per line: a measuring pass closed by "!EOF", then the
// drawing pass from the text's corner with the insertion lines; separators
// between elements. No box is drawn. The keywords and texts are the kit's
// flow items (metaInformation_visits.tbl).
#include "model/elements.gen.h"
#include "viewcore/callbacks/callbacks.h"
#include "viewcore/layout/vp_text_flow.h"
#include "viewcore/visits/draw_context.h"
#include "views/style/metaInformation_nodes.gen.h"

namespace {

// The run's values: the kit's, and the flowed list of elements.
struct MetaRun : kit::DrawContext {
    VPFlowList list;
};

MetaRun& metaRunOf(void* c) { return static_cast<MetaRun&>(kit::ctxOf(c)); }

MEMetaInformation* metaOf(MetaRun const& r)
{
    return kit::enclosing<MEMetaInformation, SYM_metaInformation_MetaInformation>(r);
}

}  // namespace

// The run plan: the measuring pass, its end, the drawing pass from (15, 15).
void _VS1pmetaInformation_MetaInformation(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation*>(node);
    MetaRun r;
    MEMetaInformation* meta = kit::bindElement<MEMetaInformation>(n);
    kit::Enclose<SYM_metaInformation_MetaInformation> in(r, meta, n->_ATobjId);
    NODEPTR const items[] = {n->_desc1, n->_desc2, n->_desc3, n->_desc4, n->_desc5};
    VPTextFlow flow;
    VPTextFlow::startSize(r.vp);
    for (NODEPTR item : items)
        kit::visit(1, item, r);
    flow.box.pad = VLPoint(10, 10);
    flow.finishSize(r.vp, n->_ATobjId);
    flow.startPlace(r.vp, VLPoint(10, 10), flow.box.oPreferedSize);
    for (NODEPTR item : items)
        kit::visit(2, item, r);
}

// The elements: numbered, then measured (the list's visit 2); drawn (its
// visit 3), then the list's insertion line where the list ends.
void _VS1pmetaInformation_MetaInformation_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
    MetaRun& r = metaRunOf(c);
    VPNumberedList::start(r.vp.numberChain);
    kit::visit(1, n->_desc1, r);
    r.list.numbering.finish(r.vp.numberChain);
    r.list.separators = n->_ATseparatorList = VLList();
    n->_ATobjId = r.nearestId;
    n->_ATVPNumberedList_elementCount = r.list.numbering.elementCount;
    kit::visit(2, n->_desc1, r);
}

// Visit 2: the elements drawn (their visit 3), then the end's insertion line.
void _VS2pmetaInformation_MetaInformation_elements(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformation_elements*>(node);
    MetaRun& r = metaRunOf(c);
    kit::visit(3, n->_desc1, r);
    r.list.finishPlace(r.vp, VLObjectPointer(metaOf(r)->getAttr_elements()));
}

// An element: its number; its four items in each pass, the separators
// after all but the last; in the drawing pass its insertion line last, at
// the state where it began.
void _VS1pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    VPNumberedElement e;
    e.take(metaRunOf(c).vp.numberChain);
    n->_ATVPNumberedElement_number = e.number;
}

// Visit 2: its items in the measuring pass.
void _VS2pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    MetaRun& r = metaRunOf(c);
    MEMetaInformationElement* element = kit::bindElement<MEMetaInformationElement>(n);
    {
        kit::Enclose<SYM_metaInformation_MetaInformationElement> in(r, element, n->_ATobjId);
        for (NODEPTR item : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
            kit::visit(1, item, r);
    }
    VPFlowListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.ends(r.list.numbering.elementCount);
    n->_ATVPNumberedElement_isLast = e.numbering.isLast;
    r.list.separate(r.vp.flowChain1, e, r.nearestId);
}

// Visit 3: its items in the drawing pass, its insertion line last.
void _VS3pmetaInformation_MetaInformationElement(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpmetaInformation_MetaInformationElement*>(node);
    MetaRun& r = metaRunOf(c);
    VPFlowListElement e;
    e.numbering.number = n->_ATVPNumberedElement_number;
    e.numbering.isLast = n->_ATVPNumberedElement_isLast;
    VPFlowList::openElement(r.vp, e);
    {
        kit::Enclose<SYM_metaInformation_MetaInformationElement> in(r, n->_ATobjPtr, n->_ATobjId);
        for (NODEPTR item : {n->_desc1, n->_desc2, n->_desc3, n->_desc4})
            kit::visit(2, item, r);
    }
    r.list.separate(r.vp.flowChain2, e, r.nearestId);
    r.list.markOpened(e, n->_ATobjId);
}
