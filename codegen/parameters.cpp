// Web-node parameters: the assignment a form or handler passes to its
// target, and the two texts of each expression (right-hand side, argument).
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"


// "$name = expression;": the target's parameter as a PHP variable; null
// stands for an expression without a value. A success page's parameter
// also goes into the redirect by its name ('name' => value, the variable's
// value or the constant) and the page assigns it from its request, by the
// key PHP files the name under.
void _VS1pcodeGen_WebNodeActualParam(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebNodeActualParam*>(node);
    MEWebNodeActualParam* e = cg::bindElement<MEWebNodeActualParam>(n);
    cg::visit(1, n->slot_expressions(), c);  // the expression
    cg::ElementResult expression = c.out;
    VLString name = cg::nameOf(cg::refOf(e->getAttr_formalParam()));
    char const* variableName = phpVariableName(name.getTempCharPtr());
    _SZAT0* variable = ZATAsIs(variableName);
    if (c.actualVariables)
        c.actualVariables->push_back(variableName);
    c.out = cg::ElementResult{};
    c.out.code = ZATWebNodeActualParam(variable, expression.code == _ZATNULL ? ZATAsIs("null") : expression.code);
    _SZAT0* key = ZATPhpSingle(name.getTempCharPtr());
    _SZAT0* value = expression.code2 == _ZATNULL ? ZATAsIs("null")
                    : expression.code2IsValue  ? expression.code2
                                               : ZATSeq(ZATDataSourceActualParam(expression.code2), ZATAsIs(" ?? null"));
    c.out.redirect = ZATRedirectParam(key, value);
    c.out.received = ZATWebNodeActualParam(
        variable, ZATFieldValue(ZATAsIs("$_REQUEST"), ZATPhpSingle(phpRequestKey(name.getTempCharPtr()))));
}

// A constant: a PHP string literal in both texts.
void _VS1pcodeGen_WebNodeConstantExpression(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebNodeConstantExpression*>(node);
    MEWebNodeConstantExpression* e = cg::bindElement<MEWebNodeConstantExpression>(n);
    VLString value = cg::textOf(e->getAttr_value());
    c.out = cg::ElementResult{};
    c.out.code = ZATAsIs(phpStringLiteral(value.getTempCharPtr()));
    c.out.code2 = c.out.code;
    c.out.code2IsValue = true;
}

// A variable: the request value of the field or parameter it names, and
// as an argument the PHP variable of that name. Without one it reports
// itself once for each text and gives no text.
void _VS1pcodeGen_WebNodeVariableExpression(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebNodeVariableExpression*>(node);
    MEWebNodeVariableExpression* e = cg::bindElement<MEWebNodeVariableExpression>(n);
    VLObjectPointer target = cg::refOf(e->getAttr_content());
    c.out = cg::ElementResult{};
    if (target.isNull()) {
        vlMessage(n->_ATobjId, VL_ERROR, VLString("WebNodeVariableExpression"));
        vlMessage(n->_ATobjId, VL_ERROR, VLString("WebNodeVariableExpression"));
        return;
    }
    c.out.code = cg::submitted(c, cg::nameOf(target).getTempCharPtr());
    c.out.code2 = ZATWebNodeVariableExpression2(ZATAsIs(phpVariableName(cg::nameOf(target).getTempCharPtr())));
}

// A column: no value is computed for it, PHP's null in both texts.
void _VS1pcodeGen_WebNodeColumnExpression(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_WebNodeColumnExpression*>(node);
    cg::bindElement<MEWebNodeColumnExpression>(n);
    c.out = cg::ElementResult{};
    c.out.code = ZATAsIs("null");
    c.out.code2 = c.out.code;
    c.out.code2IsValue = true;
}
