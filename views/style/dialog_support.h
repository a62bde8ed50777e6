// What the two dialog views share: the run's working values, the nearest
// enclosing element, and the two visits of a field leaf (its label first,
// the field once every label, and so the common label width, is known).
#ifndef WEBVL_VIEWS_STYLE_DIALOG_SUPPORT_H
#define WEBVL_VIEWS_STYLE_DIALOG_SUPPORT_H

#include "model/elements.gen.h"
#include "viewcore/callbacks/dialog_field.h"
#include "viewcore/tree/evaluator.h"
#include "viewcore/tree/node_binding.h"

#include <unordered_map>

namespace dlg {

struct Context {
    // The model element of the nearest enclosing element node, as its
    // rule's class, and its handle.
    void* element = nullptr;
    VLObjectPointer elementId{static_cast<Tclinter_Object*>(nullptr)};
    // The longest label seen so far and, once all are seen, the width that
    // every field gets.
    int widest = 0;
    int labelWidth = 0;
    // The pair dialog's category text, read once its field exists.
    VLString category;
    // Each field's label from its leaf's visit 1 to its visit 2.
    std::unordered_map<NODEPTR, VLString> labels;
};

inline Context& ctxOf(void* c) { return *static_cast<Context*>(c); }

// Makes an element the nearest enclosing one while it lives.
class Enclose {
public:
    Enclose(Context& c, void* element, VLObjectPointer const& id)
        : c(c), savedElement(c.element), savedId(c.elementId)
    {
        c.element = element;
        c.elementId = id;
    }
    ~Enclose()
    {
        c.element = savedElement;
        c.elementId = savedId;
    }
    Enclose(Enclose const&) = delete;
    Enclose& operator=(Enclose const&) = delete;

private:
    Context& c;
    void* savedElement;
    VLObjectPointer savedId;
};

// Visit k of an element that only holds fields: bound and enclosing while
// its children's visit k runs.
template <class Node, class ME>
void bound(int k, NODEPTR node, void* cp)
{
    auto* n = static_cast<Node*>(node);
    ME* e = vt::bindElement<ME>(n);
    Enclose in(ctxOf(cp), e, n->_ATobjId);
    vt::walkChildren(k, node, cp);
}

enum class LabelFrom { role, path, text };

// A field leaf: the attribute of the nearest enclosing element it edits,
// where its label comes from, its widget and its choices (null for none).
struct Field {
    Tclinter_Object* (*attribute)(void* element);
    LabelFrom from;
    char const* label;  // the path expression, or the fixed text
    char const* widget;
    char const* values;
};

// The attribute object's handle.
inline VLObjectPointer attributeOf(Field const& f, Context const& c) { return VLObjectPointer(f.attribute(c.element)); }

// Visit 1: the label, kept for visit 2, and its width folded into widest.
void label(Field const& f, NODEPTR n, void* c);
// Visit 2: the field, with the kept label and the common width.
void create(Field const& f, NODEPTR n, void* c);
// A field's label from visit 1.
VLString const& labelOf(NODEPTR n, Context const& c);

}  // namespace dlg

#endif
