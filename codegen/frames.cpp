// Frames: a page's or a table cell's components, the global frame written
// as GlobalFrame.php, and the references that include it.
#include "codegen/visit_support.h"

void _VS1pcodeGen_Frame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Frame*>(node);
    MEFrame* e = cg::bindElement<MEFrame>(n);
    cg::visit(1, n->_desc1, c);
    _SZAT0* content = c.list.code;
    _SZAT0* cls = cg::property(c, StyleClassName, cg::refOf(e->getAttr_styleSheetBlock()), ZATAsIs(""));
    c.out = cg::ElementResult{};
    c.out.code = ZATFrame(cls, content);
    c.out.code2 = content;
}

void _VS1pcodeGen_GlobalFrame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_GlobalFrame*>(node);
    cg::bindElement<MEGlobalFrame>(n);
    n->_ATfileName = VLString("GlobalFrame.php");
    cg::setProperty(c, TargetFileName, n->_ATobjId, ZATAsIs("GlobalFrame.php"));
}

void _VS2pcodeGen_GlobalFrame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_GlobalFrame*>(node);
    cg::visit(1, n->_desc2, c);
    _SZAT0* code = ZATFrame(ZATAsIs(""), c.list.code);
    cg::setProperty(c, GlobalFrameCode, n->_ATobjId, code);
    cg::writeFile(c, n->_ATfileName, code);
}

void _VS1pcodeGen_FrameRef(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FrameRef*>(node);
    MEFrameRef* e = cg::bindElement<MEFrameRef>(n);
    _SZAT0* file = cg::property(c, TargetFileName, cg::refOf(e->getAttr_frame()), ZATAsIs("FrameRef failed!"));
    c.out.code = ZATFrameRef(file);
}
