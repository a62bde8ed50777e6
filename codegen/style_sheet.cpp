// The style sheet's file: a rule per block (custom blocks first) with a
// declaration per pair; every block publishes its class name.
#include "codegen/visit_support.h"

namespace {

// A model text in a rule: nothing of it can end its place.
_SZAT0* css(VLString const& text) { return ZATAsIs(cssText(cg::text(text))); }

// A value kind that prints its one attribute.
template <class ME, class Node, ObservedType* (ME::*Attribute)() const>
void textValue(NODEPTR node, void* ctx)
{
    auto* n = static_cast<Node*>(node);
    ME* e = cg::bindElement<ME>(n);
    cg::ctxOf(ctx).out.code = css(cg::textOf((e->*Attribute)()));
}

}  // namespace

// The style sheet's file <name>.css: the custom blocks' rules, then the default blocks'.
void _VS1pcodeGen_StyleSheet(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_StyleSheet*>(node);
    MEStyleSheet* e = cg::bindElement<MEStyleSheet>(n);
    cg::visit(1, n->slot_custom(), c);
    _SZAT0* custom = c.list.code;
    cg::visit(1, n->slot_default(), c);
    _SZAT0* defaults = c.list.code;
    _SZAT0* code = ZATFormularCheckboxGroupElement(ZATNewLine(custom, defaults));
    VLString fileName(cg::textOf(e->getAttr_name()), VLString(".css"));
    cg::setProperty(c, TargetFileName, n->_ATobjId, ZATHtmlAttr(fileName.getTempCharPtr()));
    cg::writeFile(c, fileName, code);
    c.out = cg::ElementResult{};
    c.out.fileName = cg::keep(fileName);
}

namespace {

// Custom and default blocks alike: the rule ".name { ... }" and the class
// name, which markup prints in a class attribute.
template <class ME, class Node>
void block(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<Node*>(node);
    ME* e = cg::bindElement<ME>(n);
    cg::visit(1, n->slot_pairs(), c);
    _SZAT0* pairs = c.list.code;
    VLString name = cg::textOf(e->getAttr_name());
    c.out = cg::ElementResult{};
    c.out.code = ZATStyleSheetBlock(css(VLString(VLString("."), name)), pairs);
    cg::setProperty(c, StyleClassName, n->_ATobjId, ZATHtmlAttr(name.getTempCharPtr()));
}

}  // namespace

// Both kinds of block: each its rule and its class name.
void _VS1pcodeGen_CustomStyleSheetBlock(NODEPTR n, void* c)
{
    block<MECustomStyleSheetBlock, _TPpcodeGen_CustomStyleSheetBlock>(n, c);
}

void _VS1pcodeGen_HtmlStyleSheetBlock(NODEPTR n, void* c)
{
    block<MEHtmlStyleSheetBlock, _TPpcodeGen_HtmlStyleSheetBlock>(n, c);
}

// A declaration: the attribute, the category in a comment, the value.
void _VS1pcodeGen_StyleSheetPair(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_StyleSheetPair*>(node);
    MEStyleSheetPair* e = cg::bindElement<MEStyleSheetPair>(n);
    cg::visit(1, n->slot_value(), c);  // the value
    _SZAT0* value = c.out.code;
    // The category stands in a comment.
    c.out.code = ZATStyleSheetPair(css(cg::textOf(e->getAttr_attribute())),
                                   ZATAsIs(cssComment(cg::text(cg::textOf(e->getAttr_category())))), value);
}

// A size: its value and its measure as one text.
void _VS1pcodeGen_SizeValue(NODEPTR node, void* ctx)
{
    auto* n = static_cast<_TPpcodeGen_SizeValue*>(node);
    MESizeValue* e = cg::bindElement<MESizeValue>(n);
    cg::ctxOf(ctx).out.code = css(VLString(cg::textOf(e->getAttr_value()), cg::textOf(e->getAttr_measure())));
}

// The other value kinds: each its one attribute's text.
void _VS1pcodeGen_ColorValue(NODEPTR n, void* c)
{
    textValue<MEColorValue, _TPpcodeGen_ColorValue, &MEColorValue::getAttr_color>(n, c);
}
void _VS1pcodeGen_FamilyValue(NODEPTR n, void* c)
{
    textValue<MEFamilyValue, _TPpcodeGen_FamilyValue, &MEFamilyValue::getAttr_family>(n, c);
}
void _VS1pcodeGen_StyleValue(NODEPTR n, void* c)
{
    textValue<MEStyleValue, _TPpcodeGen_StyleValue, &MEStyleValue::getAttr_style>(n, c);
}
void _VS1pcodeGen_HeadingValue(NODEPTR n, void* c)
{
    textValue<MEHeadingValue, _TPpcodeGen_HeadingValue, &MEHeadingValue::getAttr_heading>(n, c);
}
void _VS1pcodeGen_AlignmentValue(NODEPTR n, void* c)
{
    textValue<MEAlignmentValue, _TPpcodeGen_AlignmentValue, &MEAlignmentValue::getAttr_alignment>(n, c);
}
void _VS1pcodeGen_ListValue(NODEPTR n, void* c)
{
    textValue<MEListValue, _TPpcodeGen_ListValue, &MEListValue::getAttr_listed>(n, c);
}
void _VS1pcodeGen_CustomValue(NODEPTR n, void* c)
{
    textValue<MECustomValue, _TPpcodeGen_CustomValue, &MECustomValue::getAttr_value>(n, c);
}
