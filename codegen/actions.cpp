// Web actions: the link properties of an action in the first pass, and its
// file in the third: the form's mapping, the operations, the success redirect.
#include "codegen/list_folds.h"
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <string>
#include <vector>

// Children: name, formal parameters, success page, operations, position;
// the operations wait for the action's file.
void _VS1pcodeGen_WebAction(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebAction*>(node);
    MEWebAction* e = cg::bindElement<MEWebAction>(n);
    cg::visit(1, n->slot_formalParameter(), c);
    cg::visit(1, n->slot_successpage(), c);
    n->_ATfileName = VLString(cg::textOf(e->getAttr_name()), VL_WORD(".php"));
    cg::claimFileName(c, n->_ATfileName, {"action", cg::textOf(e->getAttr_name())});
    DefTableKey const key = c.key(n->_ATobjId);
    cg::setProperty(TargetMethod, key, ZATAsIs("POST"));
    cg::setProperty(TargetFileName, key, ZATHtmlAttr(urlPath(cg::text(n->_ATfileName))));
    // A form includes the file only after its checks passed, and marks it
    // as the action it runs: requested any other way the file does nothing.
    char const* file = cg::text(n->_ATfileName);
    cg::setProperty(TargetAction, key, ZATInclude(ZATPhpDouble(file), ZATPhpSingle(file)));
}

// The action's file: its guard (session, form token and the refusal's page, roles), the form's mapping, the operations, the redirect.
void _VS2pcodeGen_WebAction(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebAction*>(node);
    cg::visit(1, n->slot_operations(), c);  // the operations
    _SZAT0* operations = c.list.code;
    _SZAT0* mapping = cg::property(c, ParameterMapping, n->_ATobjId, _ZATNULL);
    _SZAT0* success = static_cast<_TPchain_codeGen_WebAction_successpage*>(n->slot_successpage())->_ATredirectCode;
    // Before any operation: the session, the token of the form that sent
    // the request, the renewal of a login the operations change however
    // the request ends (a fatal error, an exit of the model's code), the
    // role check of the action's zone, the connection.
    VLString errorLink = vlGetErrorLink(n->_ATobjId);
    VLString roles = vlGetRoleList(n->_ATobjId);
    cg::ProtectorTexts const check = cg::protectorTexts(c, errorLink, roles);
    _SZAT0* protector = ZATWebPageProtector(check.roles, check.errorPage, _ZATNULL);
    _SZAT0* guard = ZATActionGuard(ZATPhpSingle(cg::text(n->_ATfileName)), c.sessionStart, protector,
                                    ZATSessionRenew(), ZATFormRefused(ZATPageQuery(), cg::formRefusedLog()));
    cg::writeTakenFile(c, n->_ATfileName, ZATWebAction(guard, mapping, operations, success));
}

// The success page's redirect, kept in the chain node until the file; the
// page reads the parameters the redirect carries from its request.
void _VS1chain_codeGen_WebAction_successpage(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPchain_codeGen_WebAction_successpage*>(node);
    std::vector<std::string> variables;
    {
        cg::Offer<std::vector<std::string>> collect(c.actualVariables, &variables);
        vt::visit(1, n->_desc1, ctx);
    }
    n->_ATredirectCode = c.out.code2;
    if (c.out.received == _ZATNULL)
        return;
    VLObjectPointer page = cg::refOf(static_cast<_TPpcodeGen_ActionHandler*>(n->_desc1)->_ATobjPtr->getAttr_targetpage());
    cg::setProperty(c, ParameterMapping, page, ZATSeq(cg::property(c, ParameterMapping, page, _ZATNULL), c.out.received));
    if (Tclinter_Object const* target = page.getValue()) {
        std::vector<std::string>& mapped = c.mappedVariables[target];
        mapped.insert(mapped.end(), variables.begin(), variables.end());
    }
}

// A handler's two forms: the redirect to its page (code2, the success
// page's), and an error handler function that sends there (code, an
// operation's). A file defines the function once; a later handler of
// the same page only activates it. The redirect carries the handler's
// parameters (received: how the page assigns them); an error handler
// sends the error number only.
void _VS1pcodeGen_ActionHandler(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_ActionHandler*>(node);
    MEActionHandler* e = cg::bindElement<MEActionHandler>(n);
    _SZAT0* pairs = _ZATNULL;
    _SZAT0* received = _ZATNULL;
    NODEPTR first = static_cast<_TPpcodeGen_ActionHandler_params*>(n->slot_params())->_desc1;
    std::vector<cg::ElementResult> params = cg::elementResults(1, first, ctx);
    for (auto it = params.rbegin(); it != params.rend(); ++it) {
        pairs = ZATCommaSeq(it->redirect, pairs);
        received = ZATSeq(it->received, received);
    }
    VLObjectPointer target = cg::refOf(e->getAttr_targetpage());
    VLString page = cg::nameOf(target);
    VLString pageFile(page, VL_WORD(".php"));
    _SZAT0* redirect = ZATActionHandler(ZATPhpSingle(urlPath(cg::text(pageFile))), pairs, ZATSessionRenew());
    char* handler = phpFunctionName((std::string(cg::text(page)) + "ErrorHandler").c_str());
    _SZAT0* activation =
        ZATNewLine(ZATAsIs("/* Aktivieren des ErrorHandlers */"),
                   ZATNewLine(ZATAsIs(ZATStrdup((std::string("set_error_handler(\"") + handler + "\");").c_str())),
                              ZATNewLine(_ZATNULL, _ZATNULL)));
    c.out = cg::ElementResult{};
    c.out.code = ZATOnce(handler,
                         ZATActionHandler2(ZATPhpSingle(urlPath(cg::text(pageFile))), ZATAsIs(handler),
                                           ZATSessionRenew(), cg::phpErrorLog()),
                         activation);
    c.out.code2 = redirect;
    c.out.received = received;
}

// The user's PHP code as it stands, after the error handlers it names.
void _VS1pcodeGen_PHPOperation(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_PHPOperation*>(node);
    MEPHPOperation* e = cg::bindElement<MEPHPOperation>(n);
    cg::visit(1, n->slot_errorhandler(), c);  // the error handlers
    _SZAT0* handlers = c.list.code;
    VLString content = cg::textOf(e->getAttr_content());
    c.out = cg::ElementResult{};
    c.out.code = ZATPHPOperation(cg::asIs(content), handlers);
}

// The modification's function and its call with the arguments, after the
// error handlers it names, as a PHP operation's.
void _VS1pcodeGen_DataBaseOperation(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataBaseOperation*>(node);
    MEDataBaseOperation* e = cg::bindElement<MEDataBaseOperation>(n);
    cg::visit(1, n->slot_errorhandler(), c);  // the error handlers
    _SZAT0* handlers = c.list.code;
    cg::visit(1, n->slot_params(), c);  // the arguments
    _SZAT0* arguments = c.list.code;
    VLObjectPointer modification = cg::refOf(e->getAttr_filter());
    _SZAT0* function = cg::property(c, OperationFunction, modification, _ZATNULL);
    VLString name = cg::nameOf(modification);
    c.out = cg::ElementResult{};
    c.out.code = ZATSeq(handlers, ZATDataBaseOperation(function, cg::functionName(c, cg::text(name)), arguments));
}
