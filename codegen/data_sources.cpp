// The query functions of filters and limits, the operation functions of
// inserts, updates and deletes, and the parameters and arguments of both.
#include "codegen/quoted_text.h"
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <cstring>
#include <initializer_list>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// A function that runs the scripts' SQL text for the element, stored under
// property id. The children are visited in their order: those before the
// formal-parameter list slot, the slot (its joined parameters), the rest.
// The function converts its numeric parameters to numbers (a float that is
// not finite to 0) and escapes the others before the SQL text's literal
// puts them in place, a text between backquotes also as an identifier;
// "link" and "result" are the function's own variables, so no parameter
// takes them. A text that phpDoubleSql refuses (a parameter right after a
// backslash in a literal, one inside a versioned comment or placed apart by
// its two readings, a text they end apart) fails the run, naming the
// text's element and the parameter.
template <class ME, class Node>
void sqlFunction(Node* n, cg::Context& c, std::initializer_list<NODEPTR> before, NODEPTR parameterSlot,
                 std::initializer_list<NODEPTR> after, int id)
{
    ME* e = cg::bindElement<ME>(n);
    for (NODEPTR child : before)
        cg::visit(1, child, c);
    std::unordered_set<std::string> names{"link", "result"};
    std::vector<SqlParameter> typed;
    {
        cg::Offer<std::unordered_set<std::string>> offered(c.parameters, &names);
        cg::Offer<std::vector<SqlParameter>> offeredTyped(c.sqlParameters, &typed);
        cg::visit(1, parameterSlot, c);
    }
    _SZAT0* parameters = c.list.code;
    for (NODEPTR child : after)
        cg::visit(1, child, c);
    VLString sql = vlGetSQLQuery(n->_ATobjId);
    for (SqlParameter& s : typed)
        if (!s.convert)
            s.identifier = phpParameter((s.variable + "_name").c_str(), names) + 1;
    SqlRefusal refusal;
    char* query = phpDoubleSql(sql.getTempCharPtr(), typed, &refusal);
    if (!query) {
        std::string const text = "the SQL text of " + quotedText(cg::text(cg::textOf(e->getAttr_name()))) + " ";
        // The parameter named by every refusal but EndsApart.
        auto parameter = [&refusal] {
            return "the parameter " + quotedText(("$" + refusal.parameter->model).c_str()) + " ";
        };
        switch (refusal.reason) {
        case SqlRefusal::AfterBackslash:
            throw VLString((text + "has " + parameter() +
                            "right after a backslash inside a literal, which would take the value's first byte")
                               .c_str());
        case SqlRefusal::InVersionedComment:
            throw VLString((text + "has " + parameter() +
                            "inside a versioned comment, which the server runs or skips by its version")
                               .c_str());
        case SqlRefusal::PlacedApart:
            throw VLString((text + "places " + parameter() +
                            "otherwise when the server runs a versioned comment than when it skips it")
                               .c_str());
        case SqlRefusal::EndsApart:
        case SqlRefusal::None:
            throw VLString((text + "ends otherwise when the server runs a versioned comment than when it skips it")
                               .c_str());
        }
    }
    _SZAT0* conversions = _ZATNULL;
    for (auto it = typed.rbegin(); it != typed.rend(); ++it) {
        _SZAT0* variable = ZATAsIs(ZATStrdup(("$" + it->variable).c_str()));
        _SZAT0* conversion = nullptr;
        if (!it->convert)
            conversion = ZATSqlEscape(variable);
        else if (std::strcmp(it->convert, "floatval") == 0)
            conversion = ZATSqlFloat(variable);  // not finite: 0
        else
            conversion = ZATSqlNumber(variable, it->convert);
        if (it->asIdentifier)
            conversion = ZATSeq(ZATSqlIdentifier(ZATAsIs(ZATStrdup(("$" + it->identifier).c_str())), variable), conversion);
        conversions = ZATSeq(conversion, conversions);
    }
    char* function = phpFunctionName(cg::textOf(e->getAttr_name()).getTempCharPtr());
    _SZAT0* code = ZATDataSourceUpdate(ZATAsIs(query), parameters, conversions, function, cg::dbErrorLog());
    cg::setProperty(c, id, n->_ATobjId, ZATOnce(function, code));
    c.out = cg::ElementResult{};
}

}  // namespace

// Children: name, position, source, condition, formal parameters, projections.
void _VS1pcodeGen_DataSourceProjectionFilter(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpcodeGen_DataSourceProjectionFilter*>(node);
    sqlFunction<MEDataSourceProjectionFilter>(n, cg::ctxOf(c), {n->slot_condition()},
                                              n->slot_formalParameters(), {n->slot_projectionColumns()}, DataSourceFunction);
}

// Children: name, position, source, first and last row, formal parameters.
void _VS1pcodeGen_LimitDataSource(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpcodeGen_LimitDataSource*>(node);
    sqlFunction<MELimitDataSource>(n, cg::ctxOf(c), {n->slot_minRow(), n->slot_maxRow()},
                                   n->slot_formalParameters(), {}, DataSourceFunction);
}

// The modifications' children: target, formal parameters, name, position,
// then the insert's values, the update's conditions and values, the
// delete's conditions.
void _VS1pcodeGen_DataSourceInsert(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpcodeGen_DataSourceInsert*>(node);
    sqlFunction<MEDataSourceInsert>(n, cg::ctxOf(c), {}, n->slot_formalParams(), {n->slot_values()},
                                    OperationFunction);
}

void _VS1pcodeGen_DataSourceUpdate(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpcodeGen_DataSourceUpdate*>(node);
    sqlFunction<MEDataSourceUpdate>(n, cg::ctxOf(c), {}, n->slot_formalParams(),
                                    {n->slot_conditions(), n->slot_values()}, OperationFunction);
}

void _VS1pcodeGen_DataSourceDelete(NODEPTR node, void* c)
{
    auto* n = static_cast<_TPpcodeGen_DataSourceDelete*>(node);
    sqlFunction<MEDataSourceDelete>(n, cg::ctxOf(c), {}, n->slot_formalParams(), {n->slot_conditions()},
                                    OperationFunction);
}

// A join has no function; its mark stands where one would, as a comment
// so that the PHP around it stays whole.
void _VS1pcodeGen_DataSourceJoin(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataSourceJoin*>(node);
    cg::bindElement<MEDataSourceJoin>(n);
    cg::setProperty(c, DataSourceFunction, n->_ATobjId, ZATAsIs("/* N/A */"));
    c.out = cg::ElementResult{};
}

// A formal parameter: a PHP variable no other of the list takes, noted with its type's conversion.
void _VS1pcodeGen_DataSourceFormalParam(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataSourceFormalParam*>(node);
    MEDataSourceFormalParam* e = cg::bindElement<MEDataSourceFormalParam>(n);
    c.out = cg::ElementResult{};
    cg::visit(1, n->slot_type(), c);  // the type: its conversion, no text
    char const* convert = c.out.convert;
    assert(c.parameters && "a formal parameter is visited by its function's list");
    VLString name = cg::textOf(e->getAttr_name());
    char* variable = phpParameter(name.getTempCharPtr(), *c.parameters);
    if (c.sqlParameters)
        c.sqlParameters->push_back({name.getTempCharPtr(), variable + 1, convert});
    c.out = cg::ElementResult{};
    c.out.code = ZATAsIs(variable);
}

// "$" and the variable that the expression names; a constant's literal as
// it is; null for an expression without a value.
void _VS1pcodeGen_DataSourceActualParam(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_DataSourceActualParam*>(node);
    cg::bindElement<MEDataSourceActualParam>(n);
    cg::visit(1, n->slot_expressions(), c);
    cg::ElementResult expression = c.out;
    c.out = cg::ElementResult{};
    if (expression.code2 == _ZATNULL)
        c.out.code = ZATAsIs("null");
    else if (expression.code2IsValue)
        c.out.code = expression.code2;
    else
        c.out.code = ZATDataSourceActualParam(expression.code2);
}
