// The run plan: the database box's one visit places the boxes of both
// areas and sizes them, draws the box at (10, 10) with its title, then the
// data sources (their regions published first), their lines, and last the
// modifications with theirs.
#include "views/database/areas.h"
#include "views/database/boxes.h"

namespace {

using Box = _TPpdataBaseView_DataBase;

// The title: "DB user@host:port" as stored.
VLString titleOf(MEDataBase* db)
{
    VLString t(VLString(VLString("DB "), VLString(db->getAttr_userName()->getValue())), VLString("@"));
    t = VLString(VLString(t, VLString(db->getAttr_hostName()->getValue())), VLString(":"));
    return VLString(t, VLString(db->getAttr_port()->getValue()));
}

}  // namespace

void _VS1pdataBaseView_DataBase(NODEPTR node, void*)
{
    auto* n = static_cast<Box*>(node);
    dbv::Context c;
    MEDataBase* db = vt::bindElement<MEDataBase>(n);
    dbv::Enclose<SYM_dataBaseView_DataBase> in(c, db, n->_ATobjId);
    c.connectionRegion = &n->_ATconnectionRegion;
    c.title = &n->_ATtitle;
    dbv::visit(1, n->_desc1, c);
    n->_ATtitle = titleOf(db);
    std::vector<VisContainerPosition2*> pairs;
    for (NODEPTR slot : {n->_desc2, n->_desc3, n->_desc4, n->_desc5, n->_desc6, n->_desc7, n->_desc8}) {
        c.offered = nullptr;
        dbv::visit(1, slot, c);
        if (c.offered)
            pairs.push_back(c.offered);
    }
    VPDrawnElement d;
    VPBox box;
    box.pad = VLPoint(0, 0);
    box.size(d.expand(c.vp, DataBaseDrawing, n->_ATobjId, dbv::formElements(pairs)));
    box.placeTop();
    d.draw(box);
    dbv::visit(2, n->_desc2, c);
    dbv::visit(2, n->_desc7, c);
    n->_ATconnectionRegion = box.iActualRegion;
    dbv::visit(3, n->_desc7, c);
    dbv::visit(2, n->_desc8, c);
    dbv::visit(1, n->_desc9, c);
    dbv::visit(1, n->_desc10, c);
}

// The title in the band: measured in visit 1, drawn in light blue in visit 2,
// for the database.
void _VS1pdataBaseView_DataBase_userName(NODEPTR, void* cp)
{
    dbv::Context& c = dbv::ctxOf(cp);
    dbv::TitleState& t = c.titleLine;
    t.interface = dbv::measureName(c, dbv::kTitle, *c.title, t.iPreferedSize, t.finalText, t.font);
}
void _VS2pdataBaseView_DataBase_userName(NODEPTR, void* cp)
{
    dbv::Context& c = dbv::ctxOf(cp);
    dbv::TitleState const& t = c.titleLine;
    dbv::drawName(dbv::kTitle, t.interface, t.iPreferedSize, t.finalText, t.font, c.nearestId);
}
