// A web page: its link properties in the first pass, its frame's code in the
// second, and its file (access check, head, body) in the third.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

// A page's link properties: GET, its file in an attribute, its redirect; its file name claimed.
void _VS1pcodeGen_WebPage(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebPage*>(node);
    MEWebPage* e = cg::bindElement<MEWebPage>(n);
    cg::Offer<_TPpcodeGen_WebPage> page(c.page, n);
    cg::visit(1, n->slot_formalParameter(), c);  // formal parameters
    DefTableKey const key = c.key(n->_ATobjId);
    cg::setProperty(TargetMethod, key, ZATAsIs("GET"));
    n->_ATfileName = VLString(cg::textOf(e->getAttr_name()), VL_WORD(".php"));
    char const* file = n->_ATfileName.getTempCharPtr();
    cg::claimFileName(c, n->_ATfileName, {"page", cg::textOf(e->getAttr_name())});
    // Links print the file in an attribute; the redirect in a '...' literal.
    char const* url = urlPath(file);
    cg::setProperty(TargetFileName, key, ZATHtmlAttr(url));
    cg::setProperty(TargetAction, key, ZATRedirect(ZATPhpSingle(url)));
}

// A page's content: its frame's code, its forms numbered from the first.
void _VS2pcodeGen_WebPage(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebPage*>(node);
    cg::Offer<_TPpcodeGen_WebPage> page(c.page, n);
    c.pageForms = 0;
    cg::visit(1, n->slot_frame(), c);  // the frame: the page's content
}

// The frame's code, kept in the chain node until the page's file is made.
void _VS1chain_codeGen_WebPage_frame(NODEPTR node, void* ctx)
{
    auto* n = static_cast<_TPchain_codeGen_WebPage_frame*>(node);
    vt::visit(1, n->_desc1, ctx);
    n->_ATframeCode = cg::ctxOf(ctx).out.code;
}

// The page's file: its role check, its head with style sheet and meta file, its body, its parameters' mapping.
void _VS3pcodeGen_WebPage(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebPage*>(node);
    MEWebPage* e = n->_ATobjPtr;
    cg::Offer<_TPpcodeGen_WebPage> page(c.page, n);
    VLString errorLink = vlGetErrorLink(n->_ATobjId);
    VLString roles = vlGetRoleList(n->_ATobjId);
    VLString title = cg::textOf(e->getAttr_title());
    _SZAT0* cls = cg::property(c, StyleClassName, e->getAttr_styleSheetBlock(), ZATAsIs(""));
    _SZAT0* body = ZATWebPageBody(static_cast<_TPchain_codeGen_WebPage_frame*>(n->slot_frame())->_ATframeCode, cls);
    cg::ProtectorTexts const check = cg::protectorTexts(c, errorLink, roles);
    _SZAT0* header = ZATWebPageProtector(check.roles, check.errorPage, ZATWebPageHeader());
    _SZAT0* code = ZATWebPage(ZATHtmlString(title.getTempCharPtr()), c.app->_ATstyleSheetFileName,
                              c.app->_ATmetaFileName, body, header,
                              cg::property(c, ParameterMapping, n->_ATobjId, _ZATNULL), ZATSessionStart(),
                              ZATPageErrorHandler(ZATSessionRenew(), cg::phpErrorLog()));
    cg::writeTakenFile(c, n->_ATfileName, code);
}
