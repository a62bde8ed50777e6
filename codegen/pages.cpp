// A web page: its link properties in the first pass, its frame's code in the
// second, and its file (access check, head, body) in the third.
#include "codegen/invisible_characters.h"
#include "codegen/quoted_text.h"
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The pattern of the invisible characters as one text node for the
// process, outside the store that each run frees: every page prints its
// 500 bytes, which as a text argument were measured and looked at in each
// print (at 10 000 pages with data 7.6M of 1 342M instructions).
_SZAT0* invisiblePattern()
{
    static _SZATText node = {{&_ZATPrText},
                             INVISIBLE_UTF8_PATTERN,
                             std::strlen(INVISIBLE_UTF8_PATTERN),
                             asciiOnly(INVISIBLE_UTF8_PATTERN, std::strlen(INVISIBLE_UTF8_PATTERN))};
    return &node;
}

}  // namespace

// A page's link properties: GET, its file in an attribute, its redirect; its file name claimed.
void _VS1pcodeGen_WebPage(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebPage*>(node);
    MEWebPage* e = cg::bindElement<MEWebPage>(n);
    cg::Offer<_TPpcodeGen_WebPage> page(c.page, n);
    cg::visit(1, n->slot_formalParameter(), c);  // formal parameters
    // Each is read from the request, where it must arrive as one value under its name.
    cg::eachElement<MEWebNodeFormalParam>(e->getAttr_formalParameter(), [&](MEWebNodeFormalParam* p) {
        VLString const name = cg::textOf(p->getAttr_name());
        if (cg::RequestNameFault const fault = cg::requestNameFault(cg::text(name)))
            throw VLString(("the parameter " + quotedText(cg::text(name)) + " of the page " +
                            quotedText(cg::text(cg::textOf(e->getAttr_name()))) + " " + fault.text())
                               .c_str());
    });
    DefTableKey const key = c.key(n->_ATobjId);
    cg::setProperty(TargetMethod, key, ZATAsIs("GET"));
    n->_ATfileName = VLString(cg::textOf(e->getAttr_name()), VL_WORD(".php"));
    char const* file = n->_ATfileName.getTempCharPtr();
    cg::claimFileName(c, n->_ATfileName, {"page", cg::textOf(e->getAttr_name())});
    // Links print the file in an attribute; the redirect in a '...' literal.
    char const* url = urlPath(file);
    cg::setProperty(TargetFileName, key, ZATHtmlAttr(url));
    cg::setProperty(TargetAction, key, ZATRedirect(ZATPhpSingle(url), ZATPageQuery()));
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

namespace {

// The page's formal parameters that no mapping assigns, each read from the
// request by its name (the key PHP files it under) as a mapped one is, so
// that every one has a value.
_SZAT0* unmappedParameters(cg::Context& c, _TPpcodeGen_WebPage* n)
{
    auto found = c.mappedVariables.find(n->_ATobjId.getValue());
    std::vector<std::string> const* mapped = found == c.mappedVariables.end() ? nullptr : &found->second;
    _SZAT0* reads = _ZATNULL;
    cg::eachElement<MEWebNodeFormalParam>(n->_ATobjPtr->getAttr_formalParameter(), [&](MEWebNodeFormalParam* p) {
        VLString name = cg::textOf(p->getAttr_name());
        char const* variable = phpVariableName(cg::text(name));
        if (mapped && std::find(mapped->begin(), mapped->end(), variable) != mapped->end())
            return;
        _SZAT0* value = ZATFieldValue(cg::submissionText(false), ZATPhpSingle(phpRequestKey(cg::text(name))));
        reads = ZATSeq(reads, ZATWebNodeActualParam(ZATAsIs(variable), value));
    });
    return reads;
}

}  // namespace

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
    _SZAT0* mapping = ZATSeq(unmappedParameters(c, n), cg::property(c, ParameterMapping, n->_ATobjId, _ZATNULL));
    _SZAT0* code = ZATWebPage(ZATHtmlString(title.getTempCharPtr()), c.app->_ATstyleSheetFileName,
                              c.app->_ATmetaFileName, body, header, mapping, c.sessionStart,
                              ZATPageErrorHandler(ZATSessionRenew(), cg::phpErrorLog(), invisiblePattern()));
    cg::writeTakenFile(c, n->_ATfileName, code);
}
