// Form conditions: the check function of every condition definition of the
// library, the check call of each form element, and a form's check library.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <string>
#include <unordered_set>
#include <vector>

// function name($fieldName, $fieldValue, parameters...) { body ... }, kept
// as the definition's ConditionFunction for the forms that use it. Each
// form's block defines it (under its function_exists guard), as a form's
// checks run only when the form itself was sent.
void _VS1pcodeGen_FormularConditionDefinition(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularConditionDefinition*>(node);
    MEFormularConditionDefinition* e = cg::bindElement<MEFormularConditionDefinition>(n);
    std::unordered_set<std::string> names{"fieldName", "fieldValue"};
    {
        cg::Offer<std::unordered_set<std::string>> offered(c.parameters, &names);
        cg::visit(1, n->slot_params(), c);
    }
    _SZAT0* parameters = ZATCommaSeq(ZATAsIs("$fieldName"), ZATCommaSeq(ZATAsIs("$fieldValue"), c.list.code));
    char* function = phpFunctionName(cg::textOf(e->getAttr_name()).getTempCharPtr());
    _SZAT0* code = ZATFormularConditionDefinition(ZATAsIs(function), parameters, cg::asIs(cg::textOf(e->getAttr_body())));
    cg::setProperty(c, ConditionFunction, n->_ATobjId, code);
}

// A parameter as the body names it: "$min" stays as it is, min becomes
// "$min"; a name taken already by the function gets a "_" more.
void _VS1pcodeGen_FormularConditionFormalParam(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularConditionFormalParam*>(node);
    MEFormularConditionFormalParam* e = cg::bindElement<MEFormularConditionFormalParam>(n);
    assert(c.parameters && "a formal parameter is visited by its definition's list");
    std::string name = cg::textOf(e->getAttr_name()).getTempCharPtr();
    if (!name.empty() && name[0] == '$')
        name.erase(0, 1);
    c.out = cg::ElementResult{};
    c.out.code = ZATAsIs(phpParameter(name.c_str(), *c.parameters));
}

// The check call of the enclosing form element: the definition's function
// with the element's label, its request value and the further values.
void _VS1pcodeGen_FormularCondition(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularCondition*>(node);
    MEFormularCondition* e = cg::bindElement<MEFormularCondition>(n);
    assert(c.field && "a condition is visited by its form element");
    cg::visit(1, n->slot_params(), c);  // the further values
    _SZAT0* values = c.list.code;
    _SZAT0* fieldName = cg::fieldLabel(*c.field);
    _SZAT0* fieldValue = cg::submitted(c, c.field->name.getTempCharPtr());
    n->_ATConditionPtr = cg::refOf(e->getAttr_condition());
    c.out = cg::ElementResult{};
    if (!n->_ATConditionPtr.isNull()) {
        VLString name = cg::nameOf(n->_ATConditionPtr);
        c.out.code = ZATFormularCondition(cg::functionName(c, name.getTempCharPtr()),
                                          ZATCommaSeq(fieldName, ZATCommaSeq(fieldValue, values)));
    }
    // The node keeps the reference, so the entry outlives the visits of
    // the form's other elements.
    c.out.defs = ConsVLObjectPointerPtrList(&n->_ATConditionPtr, nullptr);
}

// A further value: a PHP expression, written as it stands; null for none.
void _VS1pcodeGen_FormularConditionActualParam(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularConditionActualParam*>(node);
    MEFormularConditionActualParam* e = cg::bindElement<MEFormularConditionActualParam>(n);
    VLString value = cg::textOf(e->getAttr_value());
    c.out = cg::ElementResult{};
    c.out.code = isEmptyString(value.getTempCharPtr()) ? ZATAsIs("null") : cg::asIs(value);
}

namespace cg {

// The functions of the distinct definitions the form's elements name, the
// latest first named leading, each after a line break; all elements that
// name none count as one entry, which prints the line break alone.
_SZAT0* GetConditionCode(VLObjectPointerPtrList definitions, Context& c)
{
    // The distinct definitions in the order they are first named; the
    // latest of them leads. Each is "line break, function" in a chain that
    // prints without a frame per definition.
    std::vector<VLObjectPointer const*>& firsts = c.definitions;
    auto& seen = c.definedObjects;
    firsts.clear();
    seen.clear();
    for (VLObjectPointerPtrList l = definitions; l; l = TailVLObjectPointerPtrList(l)) {
        VLObjectPointer const* d = HeadVLObjectPointerPtrList(l);
        if (seen.insert(d->getValue()).second)
            firsts.push_back(d);
    }
    _SZAT0* result = _ZATNULL;
    for (VLObjectPointer const* d : firsts)
        result = ZATSeq(ZATNewLine(_ZATNULL, property(c, ConditionFunction, *d, _ZATNULL)), result);
    return result;
}

}  // namespace cg
