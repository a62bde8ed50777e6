// The run plan: the database box's one visit places the boxes of both
// areas and sizes them, draws the box at (10, 10) with its title, then the
// data sources (their regions published first), their lines, and last the
// modifications with theirs. Also the title line and the join's condition
// line, the view's two texts of their own.
#include "viewcore/drawing/drawings.gen.h"
#include "views/database/context.h"

namespace {

using Box = _TPpdataBaseView_DataBase;
using Sources = _TPpdataBaseView_DataBase_dataSources;
using Modifications = _TPpdataBaseView_DataBase_dataSourceModifications;

// The title: "DB user@host:port" as stored.
VLString titleOf(MEDataBase* db)
{
    VLString t(VLString(VLString("DB "), VLString(db->getAttr_userName()->getValue())), VLString("@"));
    t = VLString(VLString(t, VLString(db->getAttr_hostName()->getValue())), VLString(":"));
    return VLString(t, VLString(db->getAttr_port()->getValue()));
}

}  // namespace

// The database view's top visit: the run plan above.
void _VS1pdataBaseView_DataBase(NODEPTR node, void*)
{
    auto* n = static_cast<Box*>(node);
    dbv::Context c;
    MEDataBase* db = kit::bindElement<MEDataBase>(n);
    kit::Enclose<SYM_dataBaseView_DataBase> in(c, db, n->_ATobjId);
    c.title = &n->_ATtitle;
    // The connection settings' slots only read; the title is made of them.
    kit::visit(1, n->_desc1, c);
    n->_ATtitle = titleOf(db);
    kit::visit(1, n->_desc2, c);
    VisContainerPosition2* title = c.offered;
    for (NODEPTR setting : {n->_desc3, n->_desc4, n->_desc5, n->_desc6})
        kit::visit(1, setting, c);
    // Both areas place and size their boxes before anything is drawn.
    kit::visit(1, n->_desc7, c);
    VisContainerPosition2* sources = c.offered;
    kit::visit(1, n->_desc8, c);
    VisContainerPosition2* modifications = c.offered;
    VPBox box = kit::drawRootBox(c, DataBaseDrawing, n->_ATobjId, kit::formElements({title, sources, modifications}));
    kit::placeSlot(2, n->_desc2, *c.titleLine.interface, c);
    // The data sources publish their regions, then draw with their lines;
    // the modifications draw after them.
    kit::placeSlot(2, n->_desc7, kit::interfaceOf<Sources>(n->_desc7), c);
    n->_ATconnectionRegion = box.iActualRegion();
    c.lineOrigin = n->_ATconnectionRegion.getPos();
    kit::visit(3, n->_desc7, c);
    kit::placeSlot(2, n->_desc8, kit::interfaceOf<Modifications>(n->_desc8), c);
    kit::visit(1, n->_desc9, c);
    kit::visit(1, n->_desc10, c);
}

// The title in the band: measured in visit 1, drawn in light blue for the
// database in visit 2.
void _VS1pdataBaseView_DataBase_userName(NODEPTR, void* cp)
{
    dbv::Context& c = dbv::ctxOf(cp);
    kit::sizeRootText(c.titleLine, c, "dbinfos", [&c]() -> VLString const& { return *c.title; });
    c.offered = c.titleLine.position;
}
// Visit 2: the title drawn in its band.
void _VS2pdataBaseView_DataBase_userName(NODEPTR, void* cp)
{
    dbv::Context& c = dbv::ctxOf(cp);
    c.titleLine.draw(c.grantPosition, c.grantSize, VL_WORD(LightBlueColor), c.nearestId);
}

// The join's condition line: both columns named relative to the join around
// " = ", then measured like a name.
namespace {
constexpr kit::TextSlot kJoinCondition{"condition", "_standard", "(no text)", "black", 10, 10, ALIGN_CENTER,
                                       ALIGN_CENTER};
using JoinCondition = _TPpdataBaseView_DataSourceJoin_joinOperator;
}  // namespace

// Visit 1: the condition composed and measured, offered to "condition".
void _VS1pdataBaseView_DataSourceJoin_joinOperator(NODEPTR node, void* cp)
{
    dbv::Context& c = dbv::ctxOf(cp);
    auto* n = static_cast<JoinCondition*>(node);
    auto* join = kit::enclosing<MEDataSourceJoin, SYM_dataBaseView_DataSourceJoin>(c);
    n->_ATobjId = c.nearestId;
    VLString text(vlGetRelativeName(VLObjectPointer(join->getAttr_columnRef1()->getValue()), n->_ATobjId),
                  VL_WORD(" = "));
    text = VLString(text, vlGetRelativeName(VLObjectPointer(join->getAttr_columnRef2()->getValue()), n->_ATobjId));
    kit::sizeOwnText<JoinCondition>(n, c, kJoinCondition, text);
}
// Visit 2: the condition drawn in its place, naming the join.
void _VS2pdataBaseView_DataSourceJoin_joinOperator(NODEPTR n, void* cp)
{
    kit::drawNameText<JoinCondition>(n, dbv::ctxOf(cp), kJoinCondition);
}
