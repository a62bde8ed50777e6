// Page content: paragraphs of text, image and output fragments (links to
// targets, copies of images) and headings.
#include "codegen/visit_support.h"

#include "viewcore/callbacks/callbacks.h"

namespace {

// The fragment's code, wrapped in a link to its target when it has one.
_SZAT0* linked(cg::Context& c, VLObjectPointer const& link, _SZAT0* code)
{
    if (link.isNull())
        return code;
    return ZATRef(cg::property(c, TargetFileName, link, _ZATNULL), code);
}

// The same for the reference attribute.
_SZAT0* linked(cg::Context& c, ObservedRef* reference, _SZAT0* code) { return linked(c, cg::refOf(reference), code); }

_SZAT0* classOf(cg::Context& c, ObservedRef* block)
{
    return cg::property(c, StyleClassName, block, ZATAsIs(""));
}

}  // namespace

// A paragraph: its fragments in its block's class.
void _VS1pcodeGen_Paragraph(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Paragraph*>(node);
    MEParagraph* e = cg::bindElement<MEParagraph>(n);
    cg::visit(1, n->slot_fragments(), c);
    _SZAT0* fragments = c.list.code;
    c.out.code = ZATParagraph(classOf(c, e->getAttr_styleSheetBlock()), fragments);
}

// A text fragment: its text escaped as markup, in a link when it has a target.
void _VS1pcodeGen_TextFragment(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_TextFragment*>(node);
    METextFragment* e = cg::bindElement<METextFragment>(n);
    VLString value = cg::textOf(e->getAttr_value());
    c.out.code = linked(c, e->getAttr_link(), ZATHtmlString(value.getTempCharPtr()));
}

// An image fragment: the image tag (its source a file of the site), in a link when it has a target; the image copied beside the pages.
void _VS1pcodeGen_ImageFragment(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_ImageFragment*>(node);
    MEImageFragment* e = cg::bindElement<MEImageFragment>(n);
    VLObjectPointer link = cg::refOf(e->getAttr_link());
    VLString alt = cg::textOf(e->getAttr_text());
    VLString imageName = cg::textOf(e->getAttr_imageName());
    char const* source = isEmptyString(cg::text(imageName)) ? "" : urlPath(cg::text(imageName));
    _SZAT0* image = ZATImageFragment(ZATHtmlAttr(source),
                                     ZATHtmlAttr(alt.getTempCharPtr()),
                                     ZATNumb(cg::intOf(e->getAttr_width())), ZATNumb(cg::intOf(e->getAttr_height())));
    // The image goes next to the pages, also when no directory was chosen;
    // a name that names the image folder itself copies nothing.
    if (!cg::imageFileName(cg::text(imageName)).empty())
        vlCopyFile(joinPath(c.app->_ATimagePath, imageName), c.outputDirectory());
    c.out.code = linked(c, link, image);
}

// An output element: echoes, escaped, the PHP variable named after its content.
void _VS1pcodeGen_OutputElement(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_OutputElement*>(node);
    MEOutputElement* e = cg::bindElement<MEOutputElement>(n);
    VLString name = cg::nameOf(cg::refOf(e->getAttr_content()));
    c.out.code = ZATOutputElement(ZATAsIs(phpVariableName(name.getTempCharPtr())));
}

// A heading: its escaped text at its level, in its block's class.
void _VS1pcodeGen_Heading(NODEPTR node, void* ctx)
{
    cg::Context& c = cg::ctxOf(ctx);
    auto* n = static_cast<_TPpcodeGen_Heading*>(node);
    MEHeading* e = cg::bindElement<MEHeading>(n);
    VLString text = cg::textOf(e->getAttr_text());
    c.out.code = ZATHeading(classOf(c, e->getAttr_styleSheetBlock()), ZATNumb(cg::intOf(e->getAttr_level())),
                            ZATAsIs(""), ZATHtmlString(text.getTempCharPtr()));
}
