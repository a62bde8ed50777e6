// Forms: the checks and hand-over of a submitted form, its table of fields
// (text, text area, password, checkbox, radio group, select) and options.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// What every form element does first and last: it offers its label and
// name to its condition, sets its node's label and name patterns (markup
// text and attribute), visits its condition and keeps the check call and
// the definition entry; finish() hands them with the row to the form.
template <class ME, class Node>
class FormElement {
public:
    FormElement(NODEPTR node, void* ctx)
        : c(cg::ctxOf(ctx)), n(static_cast<Node*>(node)), e(cg::bindElement<ME>(n)),
          field{cg::textOf(e->getAttr_label()), cg::textOf(e->getAttr_name())}, offered(c.field, &field)
    {
        n->_ATlabel = ZATHtmlString(cg::text(field.label));
        n->_ATname = ZATHtmlAttr(cg::text(field.name));
    }

    // Visits the condition below the element's condition slot.
    void condition(NODEPTR slot)
    {
        cg::visit(1, slot, c);
        check = c.out.code;
        defs = c.out.defs;
    }

    // Adds the check that the submitted value is one of options (PHP
    // values, each as a browser sends back what xhtml_attr printed of it:
    // xhtml_value), or the empty text when empty, so no value the form
    // does not offer passes.
    void onlyOptions(_SZAT0* options, bool empty)
    {
        check = ZATSeq(check, ZATOptionCheck(cg::fieldLabel(field), cg::submitted(c, cg::text(field.name)), options,
                                             emptyOption(empty)));
    }

    // The same against the first column of the rows that query (code
    // leaving its result in $options) lists, as the page prints them.
    void onlyListed(_SZAT0* query, bool empty)
    {
        check = ZATSeq(check, ZATOptionListCheck(cg::fieldLabel(field), cg::submitted(c, cg::text(field.name)), query,
                                                 emptyOption(empty)));
    }

    void finish(_SZAT0* row)
    {
        c.out = cg::ElementResult{};
        c.out.code = row;
        c.out.check = check;
        c.out.defs = defs;
    }

    _SZAT0* description() { return ZATHtmlString(cg::text(cg::textOf(e->getAttr_description()))); }

    // The value the field shows first: the PHP variable named after the
    // element that pvalue designates; null when that has no name.
    _SZAT0* preset()
    {
        VLObjectPointer source = cg::refOf(e->getAttr_pvalue());
        if (source.isNull())
            return _ZATNULL;
        VLString name = cg::nameOf(source);
        if (isEmptyString(cg::text(name)))
            return ZATAsIs("null");
        return ZATAsIs(ZATStrdup((std::string("$") + phpVariableName(cg::text(name))).c_str()));
    }

    cg::Context& c;
    Node* n;
    ME* e;

private:
    static _SZAT0* emptyOption(bool empty) { return ZATAsIs(empty ? "'', " : ""); }

    cg::FormField field;
    cg::Offer<cg::FormField> offered;
    _SZAT0* check = _ZATNULL;
    VLObjectPointerPtrList defs = nullptr;
};

// Text, text area and password: one visit, three templates.
template <class ME, class Node, _SZAT0* (*Template)(_SZAT0*, _SZAT0*, _SZAT0*, _SZAT0*)>
void textField(NODEPTR node, void* ctx)
{
    FormElement<ME, Node> el(node, ctx);
    el.condition(el.n->slot_condition());
    el.finish(Template(el.n->_ATlabel, el.n->_ATname, el.preset(), el.description()));
}

}  // namespace

// A form: its rows of fields, their checks and condition functions, its hidden name, the action's mapping.
void _VS1pcodeGen_Formular(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Formular*>(node);
    MEFormular* e = cg::bindElement<MEFormular>(n);
    VLObjectPointer action = cg::refOf(e->getAttr_action());
    // A form sent on to an action is read from its POST body only: no link
    // can submit it.
    bool toAction = memoDynamicCast<MEWebAction>(action.getValue()) != nullptr;
    cg::Offer<_SZAT0> request(c.request, cg::submissionText(toAction));
    cg::visit(1, n->slot_elements(), c);  // the elements
    _SZAT0* rows = c.list.code;
    _SZAT0* checks = c.list.check;
    VLObjectPointerPtrList definitions = c.list.defs;
    std::vector<std::string> variables;
    {
        cg::Offer<std::vector<std::string>> collect(c.actualVariables, &variables);
        cg::visit(1, n->slot_actualParams(), c);  // the actual parameters
    }
    _SZAT0* mapping = c.list.code;
    _SZAT0* functions = cg::GetConditionCode(definitions, c);
    cg::setProperty(c, ParameterMapping, action, mapping);
    if (Tclinter_Object const* target = action.getValue())
        c.mappedVariables[target] = std::move(variables);
    _SZAT0* cls = cg::property(c, StyleClassName, e->getAttr_styleSheetBlock(), ZATAsIs(""));
    _SZAT0* actionCode = cg::property(c, TargetAction, action, _ZATNULL);
    _SZAT0* method = cg::property(c, TargetMethod, action, _ZATNULL);
    // A form is sent to the page that shows it; in a global frame, to the
    // address it was requested by. Its hidden field names it among the
    // forms a page can show, its page's own and its frames'; a form sent
    // on to an action carries the session's token, which the action checks.
    // It keeps the GET parameters the page was requested with, so that the
    // page reads the same parameters again and its checks list what it
    // listed: a POST form in its action's query, a GET form (whose query
    // the browser replaces) as hidden fields, but for its own fields (by
    // the keys PHP files them under).
    VLString const& file = c.page ? c.page->_ATfileName : c.root->_ATdummy;
    std::string name = c.page ? "form" + std::to_string(++c.pageForms) : "frameform" + std::to_string(++c.frameForms);
    char const* target = isEmptyString(cg::text(file)) ? "" : urlPath(cg::text(file));
    c.out = cg::ElementResult{};
    _SZAT0* carry = _ZATNULL;
    if (!toAction) {
        _SZAT0* fields = _ZATNULL;
        cg::eachElement<MEFormularElement>(e->getAttr_elements(), [&](MEFormularElement* field) {
            _SZAT0* quoted = ZATApostroph(ZATPhpSingle(phpRequestKey(cg::text(cg::textOf(field->getAttr_name())))));
            fields = ZATSeq(fields, ZATSeq(ZATAsIs(", "), quoted));
        });
        carry = ZATFormParameters(fields);
    }
    c.out.code = ZATFormular(cls, actionCode, method, rows, checks, ZATHtmlAttr(target), functions,
                             ZATAsIs(ZATStrdup(name.c_str())), toAction ? ZATFormToken() : _ZATNULL, c.request,
                             toAction ? ZATFormQuery() : _ZATNULL, carry);
}

// The three text fields: each its template with label, name, preset value and description.
void _VS1pcodeGen_FormularTextElement(NODEPTR n, void* c)
{
    textField<MEFormularTextElement, _TPpcodeGen_FormularTextElement, ZATFormularTextElement>(n, c);
}

void _VS1pcodeGen_FormularTextAreaElement(NODEPTR n, void* c)
{
    textField<MEFormularTextAreaElement, _TPpcodeGen_FormularTextAreaElement, ZATFormularTextAreaElement>(n, c);
}

void _VS1pcodeGen_FormularPasswordElement(NODEPTR n, void* c)
{
    textField<MEFormularPasswordElement, _TPpcodeGen_FormularPasswordElement, ZATFormularPasswordElement>(n, c);
}

// A checkbox: its name, value (a PHP literal, printed through xhtml_attr)
// and label; its value the only one that passes, or none (a box left
// unticked sends nothing).
void _VS1pcodeGen_FormularCheckboxElement(NODEPTR node, void* ctx)
{
    FormElement<MEFormularCheckboxElement, _TPpcodeGen_FormularCheckboxElement> el(node, ctx);
    el.condition(el.n->slot_condition());
    _SZAT0* value = ZATApostroph(ZATPhpSingle(cg::text(cg::textOf(el.e->getAttr_value()))));
    el.onlyOptions(value, true);
    el.finish(ZATFormularCheckboxElement(el.n->_ATname, value, el.n->_ATlabel));
}

// The group's buttons, each carrying the group's name; their values pass, or
// none (a group left untouched sends nothing).
void _VS1pcodeGen_FormularRadioGroupElement(NODEPTR node, void* ctx)
{
    FormElement<MEFormularRadioGroupElement, _TPpcodeGen_FormularRadioGroupElement> el(node, ctx);
    el.n->_ATpers_name = cg::textOf(el.e->getAttr_name());
    cg::Offer<_TPpcodeGen_FormularRadioGroupElement> group(el.c.radioGroup, el.n);
    el.condition(el.n->slot_condition());
    cg::visit(1, el.n->slot_elements(), el.c);  // the buttons
    _SZAT0* buttons = el.c.list.code;
    _SZAT0* values = _ZATNULL;
    cg::eachElement<MEFormularRadioElement>(el.e->getAttr_elements(), [&](MEFormularRadioElement* button) {
        values = ZATSeq(values, ZATSeq(ZATApostroph(ZATPhpSingle(cg::text(cg::textOf(button->getAttr_value())))),
                                       ZATAsIs(", ")));
    });
    el.onlyOptions(values, true);
    el.finish(ZATFormularCheckboxGroupElement(buttons));
}

// A radio button: the group's name, its value (a PHP literal, printed
// through xhtml_attr) and its label.
void _VS1pcodeGen_FormularRadioElement(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularRadioElement*>(node);
    MEFormularRadioElement* e = cg::bindElement<MEFormularRadioElement>(n);
    assert(c.radioGroup && "a radio button is visited by its group");
    VLString value = cg::textOf(e->getAttr_value());
    VLString label = cg::textOf(e->getAttr_label());
    c.out = cg::ElementResult{};
    c.out.code = ZATFormularRadioElement(ZATHtmlAttr(cg::text(c.radioGroup->_ATpers_name)),
                                         ZATApostroph(ZATPhpSingle(cg::text(value))), ZATHtmlString(cg::text(label)));
}

// A select list: its options from their source. Only the options of
// constants or of a data source (its query run again for the check) pass;
// the empty value only as one of them or when the list shows more than one
// row, where nothing need be selected.
void _VS1pcodeGen_FormularSelectElement(NODEPTR node, void* ctx)
{
    FormElement<MEFormularSelectElement, _TPpcodeGen_FormularSelectElement> el(node, ctx);
    el.condition(el.n->slot_condition());
    cg::visit(1, el.n->slot_options(), el.c);  // the option source
    _SZAT0* options = el.c.out.code;
    bool const rows = cg::intOf(el.e->getAttr_size()) > 1;
    if (el.c.out.code2 != _ZATNULL)  // constant options
        el.onlyOptions(el.c.out.code2, rows);
    else if (el.c.out.check != _ZATNULL)  // a data source's rows
        el.onlyListed(el.c.out.check, rows);
    _SZAT0* multiple = ZATAsIs(VLBoolean(el.e->getAttr_multiple()->getValue()) ? "multiple='true'" : "");
    el.finish(ZATFormularSelectElement(el.n->_ATlabel, el.n->_ATname, ZATNumb(cg::intOf(el.e->getAttr_size())),
                                       multiple, options, el.description()));
}

// The option sources: the model's PHP (an array's elements, or statements
// that fill $values) as it stands, or a data source's rows.
void _VS1pcodeGen_FormularConstantSelectOption(NODEPTR node, void* ctx)
{
    auto* n = static_cast<_TPpcodeGen_FormularConstantSelectOption*>(node);
    MEFormularConstantSelectOption* e = cg::bindElement<MEFormularConstantSelectOption>(n);
    cg::Context& c = cg::ctxOf(ctx);
    c.out = cg::ElementResult{};
    c.out.code2 = cg::asIs(cg::textOf(e->getAttr_values()));
    c.out.code = ZATFormularConstantSelectOption(c.out.code2);
}

// The model's script as it stands, run to fill the options.
void _VS1pcodeGen_FormularPHPScriptSelectOption(NODEPTR node, void* ctx)
{
    auto* n = static_cast<_TPpcodeGen_FormularPHPScriptSelectOption*>(node);
    MEFormularPHPScriptSelectOption* e = cg::bindElement<MEFormularPHPScriptSelectOption>(n);
    cg::Context& c = cg::ctxOf(ctx);
    c.out = cg::ElementResult{};
    c.out.code = ZATFormularPHPScriptSelectOption(cg::asIs(cg::textOf(e->getAttr_script())));
}

// A data source's rows as options: its function, called with the
// arguments; and, for the select's check (check), the same call after the
// function's definition, as the form's block runs before the options are
// shown.
void _VS1pcodeGen_FormularDataSourceSelectOption(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_FormularDataSourceSelectOption*>(node);
    MEFormularDataSourceSelectOption* e = cg::bindElement<MEFormularDataSourceSelectOption>(n);
    cg::visit(1, n->slot_params(), c);  // the arguments
    _SZAT0* arguments = c.list.code;
    VLObjectPointer source = cg::refOf(e->getAttr_values());
    VLString name = cg::nameOf(source);
    _SZAT0* function = cg::property(c, DataSourceFunction, source, _ZATNULL);
    _SZAT0* functionName = cg::functionName(c, cg::text(name));
    c.out = cg::ElementResult{};
    c.out.code = ZATFormularDataSourceSelectOption(functionName, function, arguments);
    c.out.check = ZATOptionQuery(ZATOnceBody(function), functionName, arguments);
}
