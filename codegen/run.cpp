// The run plan: the root's visit 1 is the whole code-generator run, the
// application's first pass, the libraries, then the application's second pass.
#include "codegen/visit_support.h"
#include "codegen/zat_output.h"

#include "viewcore/callbacks/callbacks.h"

// The whole run: the site's own file names reserved, killed runs' files
// removed, two passes around the library; its patterns released at its end.
void _VS1pcodeGen_Root(NODEPTR node, void*)
{
    auto* n = static_cast<_TPpcodeGen_Root*>(node);
    cg::RunEnd end;  // after the context, which points into the patterns
    cg::Context c;
    ZATFileRun files;
    cg::beginRun();
    for (char const* fixed : {"globals.php", "connect.php", "dbinit.php", "navigationbar.php"})
        c.files.emplace(fixed, cg::FileOwner{});  // the site's own files
    cg::bindElement<MERoot>(n);
    cg::Offer<_TPpcodeGen_Root> root(c.root, n);
    n->_AToutputDirectory = getOutputDirectory();
    if (!isEmptyString(n->_AToutputDirectory.getTempCharPtr()))
        ZATRemoveTempFiles(n->_AToutputDirectory.getTempCharPtr());  // left by killed runs
    cg::visit(1, n->slot_webApp(), c);  // names, link properties, the files that depend on nothing else
    cg::visit(1, n->slot_library(), c);  // the library: condition functions before any form
    n->_ATdummy = VLString("");
    cg::visit(2, n->slot_webApp(), c);  // contents, global frames, page and action files, globals.php
}

// The root's second pass goes on to the application.
void _VS2chain_codeGen_Root_webApp(NODEPTR n, void* c)
{
    vt::visit(2, static_cast<_TPchain_codeGen_Root_webApp*>(n)->_desc1, c);
}
