// The meta information's file: one meta tag per element; its name goes up
// to the application, whose pages include the file.
#include "codegen/visit_support.h"

// The meta file <name>.dat with the elements' tags; its name handed up and kept as its target file name.
void _VS1pcodeGen_MetaInformation(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_MetaInformation*>(node);
    MEMetaInformation* e = cg::bindElement<MEMetaInformation>(n);
    cg::visit(1, n->slot_elements(), c);
    _SZAT0* code = ZATFormularCheckboxGroupElement(c.list.code);
    VLString fileName(cg::textOf(e->getAttr_name()), VLString(".dat"));
    cg::setProperty(c, TargetFileName, n->_ATobjId, ZATHtmlAttr(fileName.getTempCharPtr()));
    cg::writeFile(c, fileName, code);
    c.out = cg::ElementResult{};
    c.out.fileName = cg::keep(fileName);
}

// Pages include the file as PHP, so its texts are escaped as markup: no
// model text can open PHP code there.
void _VS1pcodeGen_MetaInformationElement(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_MetaInformationElement*>(node);
    MEMetaInformationElement* e = cg::bindElement<MEMetaInformationElement>(n);
    VLString property = cg::textOf(e->getAttr_property());
    VLString value = cg::textOf(e->getAttr_value());
    c.out.code = ZATMetaInformationElement(ZATHtmlString(property.getTempCharPtr()),
                                           ZATHtmlString(value.getTempCharPtr()));
}
