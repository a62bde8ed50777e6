// Frames: a page's or a table cell's components, each global frame written
// to a file of its own, and the references that include it.
#include "codegen/visit_support.h"

#include <string>

// A frame: its components in a division of its block's class, and bare (code2) for a table cell.
void _VS1pcodeGen_Frame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Frame*>(node);
    MEFrame* e = cg::bindElement<MEFrame>(n);
    cg::visit(1, n->slot_components(), c);
    _SZAT0* content = c.list.code;
    _SZAT0* cls = cg::property(c, StyleClassName, e->getAttr_styleSheetBlock(), ZATAsIs(""));
    c.out = cg::ElementResult{};
    c.out.code = ZATFrame(cls, content);
    c.out.code2 = content;
}

// A global frame's file name, unique in the site, as the file its references include.
void _VS1pcodeGen_GlobalFrame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_GlobalFrame*>(node);
    MEGlobalFrame* e = cg::bindElement<MEGlobalFrame>(n);
    // GlobalFrame_<name>.php, with _2, _3, ... after the name while another
    // file of the site has that name.
    std::string base = std::string("GlobalFrame_") + cg::text(cg::textOf(e->getAttr_name()));
    n->_ATfileName = VLString((base + ".php").c_str());
    cg::FileOwner const owner{"global frame", cg::textOf(e->getAttr_name())};
    for (int i = 2; !cg::useFileName(c, n->_ATfileName, owner); ++i)
        n->_ATfileName = VLString((base + "_" + std::to_string(i) + ".php").c_str());
    // A reference includes the file by a '...' literal.
    cg::setProperty(c, TargetFileName, n->_ATobjId, ZATPhpSingle(cg::text(n->_ATfileName)));
}

// A global frame's file, include-only; its code also kept as its property.
void _VS2pcodeGen_GlobalFrame(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_GlobalFrame*>(node);
    cg::visit(1, n->slot_components(), c);
    _SZAT0* code = ZATFrame(ZATAsIs(""), c.list.code);
    cg::setProperty(c, GlobalFrameCode, n->_ATobjId, code);
    // Only ever included: requested itself, the file answers 404.
    cg::writeTakenFile(c, n->_ATfileName, ZATSeq(ZATPHPGlobals(ZATIncludeOnly()), code));
}

// A frame reference: the include of the frame's file.
void _VS1pcodeGen_FrameRef(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FrameRef*>(node);
    MEFrameRef* e = cg::bindElement<MEFrameRef>(n);
    // A reference to no frame includes nothing.
    _SZAT0* file = cg::property(c, TargetFileName, e->getAttr_frame(), _ZATNULL);
    c.out.code = file == _ZATNULL ? _ZATNULL : ZATFrameRef(file);
}
