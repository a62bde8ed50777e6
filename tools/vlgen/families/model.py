"""The element classes of the model and the element-type registry.

Table: model/model.tbl, sections [types] (type, abstract, supertype, family,
views) and [attributes] (type, role, kind, class, mult, null, meaning); see
the table's head comment. A section [views] (view, root), when present, is
checked against the types.

Writes
  model/elements.gen.h            the classes ME<type>, supertypes first
  model/elements_<family>.gen.cpp their members, one file per family
  model/element_types.gen.cpp     Model_Init and the table of element types

A class's declaration and members are marked by #line as its type's row, the
lines of an attribute as the attribute's row.
"""

from output import LINE_BACK, line_marked
from table import TableError

FAMILIES = ("structure", "content", "form", "param", "database", "style", "action")
VALUE_CLASSES = ("VLString", "VLInt", "VLBoolean", "VLPoint")
MULTIPLICITIES = "%!?*"
FIELD_CLASS = {"value": "ObservedType", "reference": "ObservedRef", "list": "AggregateRelation"}


class Attribute:
    def __init__(self, row, where):
        self.owner = row["type"]
        self.role = row["role"]
        self.kind = row["kind"]
        self.cls = row["class"]
        self.mult = row["mult"]
        self.null = row["null"]
        self.where = where
        if not self.role.isidentifier():
            raise TableError("%s: bad role %r" % (where, self.role))
        if self.kind not in FIELD_CLASS:
            raise TableError("%s: bad kind %r" % (where, self.kind))
        if self.kind == "list":
            if len(self.mult) != 1 or self.mult not in MULTIPLICITIES or self.null:
                raise TableError("%s: a list needs a multiplicity and no null flag" % where)
        else:
            if self.mult or self.null not in ("0", "1"):
                raise TableError("%s: a value or reference needs a null flag 0/1 and no multiplicity"
                                 % where)
        if self.kind == "value" and self.cls not in VALUE_CLASSES:
            raise TableError("%s: bad value class %r" % (where, self.cls))
        if self.kind == "reference" and self.cls:
            raise TableError("%s: a reference has no class" % where)

    @property
    def field_class(self):
        return FIELD_CLASS[self.kind]

    def construction(self):
        """The constructor arguments of the attribute object."""
        null = "true" if self.null == "1" else "false"
        if self.kind == "value":
            return 'this, "%s", %s, %s()' % (self.role, null, self.cls)
        if self.kind == "reference":
            return 'this, "%s", %s' % (self.role, null)
        return "this, \"%s\", ME%s::TYPE_ID, '%s'" % (self.role, self.cls, self.mult)


class Type:
    def __init__(self, row, where):
        self.name = row["type"]
        self.where = where
        if not self.name.isidentifier():
            raise TableError("%s: bad type name %r" % (where, self.name))
        if row["abstract"] not in ("yes", "no"):
            raise TableError("%s: abstract must be yes or no" % where)
        self.abstract = row["abstract"] == "yes"
        self.supertype = row["supertype"] or None
        self.family = row["family"]
        if self.family not in FAMILIES:
            raise TableError("%s: unknown family %r" % (where, self.family))
        self.views = [v for v in row["views"].split(",") if v]
        self.attributes = []   # own, in declaration order

    @property
    def cls(self):
        return "ME" + self.name


def read_model(tables):
    types, views = {}, []
    order = []
    attribute_rows = []
    for t in tables:
        if "types" in t.sections:
            for row in t.rows("types"):
                where = "%s:%d" % (t.path.name, row["_line"])
                ty = Type(row, where)
                ty.row = (t.path, row["_line"])
                if ty.name in types:
                    raise TableError("%s: type %s stands twice" % (where, ty.name))
                types[ty.name] = ty
                order.append(ty)
        if "views" in t.sections:
            views += [(row["view"], row["root"], "%s:%d" % (t.path.name, row["_line"]))
                      for row in t.rows("views")]
        if "attributes" in t.sections:
            attribute_rows += [(row, "%s:%d" % (t.path.name, row["_line"]), t.path)
                               for row in t.rows("attributes")]
    for ty in order:
        if ty.supertype and ty.supertype not in types:
            raise TableError("%s: unknown supertype %s" % (ty.where, ty.supertype))
    for row, where, path in attribute_rows:
        a = Attribute(row, where)
        a.row = (path, row["_line"])
        if a.owner not in types:
            raise TableError("%s: unknown type %s" % (where, a.owner))
        if a.kind == "list" and a.cls not in types:
            raise TableError("%s: unknown accepted type %s" % (where, a.cls))
        types[a.owner].attributes.append(a)
    for view, root, where in views:
        if root not in types:
            raise TableError("%s: unknown root type %s" % (where, root))
    # Supertype chains end, and no role stands twice in a full attribute list.
    for ty in order:
        seen, chain = set(), []
        t = ty
        while t:
            if t.name in seen:
                raise TableError("%s: supertype cycle through %s" % (ty.where, t.name))
            seen.add(t.name)
            chain.append(t)
            t = types[t.supertype] if t.supertype else None
        first = {}
        for a in [a for t in reversed(chain) for a in t.attributes]:
            if a.role in first:
                raise TableError("%s: the role %s stands twice in the attribute list of %s (%s)"
                                 % (a.where, a.role, ty.name, first[a.role].where))
            first[a.role] = a
    known = {v for v, _, _ in views}
    for ty in order:
        for v in ty.views:
            if views and v not in known:
                raise TableError("%s: unknown view %s" % (ty.where, v))
    read_model.views = [(v, root) for v, root, _ in views]
    return order, types


def view_builders_header(views):
    lines = ["// The default view-tree builders of GeneratedLanguageObject, one per view.",
             "#ifndef WEBVL_MODEL_VIEW_BUILDERS_GEN_H", "#define WEBVL_MODEL_VIEW_BUILDERS_GEN_H", "",
             '#include "runtime/node_ptr.h"', "", "#define VL_DEFAULT_VIEW_BUILDERS \\"]
    names = sorted(v for v, _ in views)
    for i, v in enumerate(names):
        lines.append("    virtual NODEPTR getTreeNode_%s();%s" % (v, " \\" if i + 1 < len(names) else ""))
    lines += ["", "#endif", ""]
    return "\n".join(lines)


def view_builders_source(views):
    lines = ["// The default view-tree builders: reached for an element whose type has no",
             "// tree in the view (an abstract type in a list).",
             '#include "model/language_object.h"', "", '#include "runtime/vl_value.h"', "",
             "#include <string>", "",
             "namespace {", "",
             "[[noreturn]] void noTree(GeneratedLanguageObject const* e, char const* view)", "{",
             '    throw VLString((std::string("No view tree for an element of type ") + e->getClassName() +',
             '                    " in the view " + view).c_str());',
             "}", "", "}  // namespace", ""]
    for v in sorted(v for v, _ in views):
        lines.append('NODEPTR GeneratedLanguageObject::getTreeNode_%s() { noTree(this, "%s"); }' % (v, v))
    lines.append("")
    return "\n".join(lines)


def declaration_order(order, types):
    """Table order, each type after its supertype."""
    done, result = set(), []

    def visit(ty):
        if ty.name in done:
            return
        if ty.supertype:
            visit(types[ty.supertype])
        done.add(ty.name)
        result.append(ty)

    for ty in order:
        visit(ty)
    return result


def class_declaration(ty, views):
    bases = "public virtual GeneratedLanguageObject"
    if ty.supertype:
        bases += ", public virtual ME%s" % ty.supertype
    lines = [
        "// %s%s" % (ty.name, " (abstract)" if ty.abstract else ""),
        "class %s : %s {" % (ty.cls, bases),
        "public:",
        "    %s();" % ty.cls,
        "    ~%s() override;" % ty.cls,
        "",
        "    LanguageElementTypeDescriptor* getTypeId() const override;",
        "    char const* getClassName() const override;",
        "    VLList getSubElements() const override;",
        "",
        "    static LanguageElementTypeDescriptor* getStaticTypeId();",
    ]
    lines = line_marked(lines, *ty.row)
    for a in ty.attributes:
        lines += line_marked(["    %s* getAttr_%s() const { return &attr_%s; }" % (a.field_class, a.role, a.role)],
                             *a.row)
    rest = []
    if ty.views:
        rest.append("")
    for v in sorted(ty.views):
        rest.append("    NODEPTR getTreeNode_%s() override;" % v)
    for v, root in views:
        if root == ty.name:
            rest.append("    void startProcessor_%s();" % v)
    rest += ["", "    static LanguageElementTypeDescriptor* TYPE_ID;"]
    lines += line_marked(rest, *ty.row)
    if ty.attributes:
        # The attribute objects are parts of the element; mutable as the
        # const accessors hand them out like separate nodes.
        lines += line_marked(["", "protected:"], *ty.row)
        for a in ty.attributes:
            lines += line_marked(["    mutable %s attr_%s;" % (a.field_class, a.role)], *a.row)
    lines += line_marked(["};"], *ty.row) + [LINE_BACK, ""]
    return "\n".join(lines)


def class_definition(ty):
    c = ty.cls
    lines = ["// ---- %s %s" % (c, "-" * max(0, 66 - len(c))), ""]
    head = ["LanguageElementTypeDescriptor* %s::TYPE_ID = nullptr;" % c, ""]
    if ty.attributes:
        head.append("%s::%s()" % (c, c))
        lines += line_marked(head, *ty.row)
        for i, a in enumerate(ty.attributes):
            init = "attr_%s(%s)%s" % (a.role, a.construction(), "," if i + 1 < len(ty.attributes) else "")
            lines += line_marked([("    : " if i == 0 else "      ") + init], *a.row)
        body = ["{", "}"]
    else:
        head.append("%s::%s() = default;" % (c, c))
        lines += line_marked(head, *ty.row)
        body = []
    body += [
        "",
        "%s::~%s() = default;" % (c, c),
        "",
        "LanguageElementTypeDescriptor* %s::getTypeId() const { return TYPE_ID; }" % c,
        "",
        "LanguageElementTypeDescriptor* %s::getStaticTypeId() { return TYPE_ID; }" % c,
        "",
        'char const* %s::getClassName() const { return "%s"; }' % (c, ty.name),
        "",
        "VLList %s::getSubElements() const" % c,
        "{",
    ]
    start = "ME%s::getSubElements()" % ty.supertype if ty.supertype else None
    if ty.attributes:
        body.append("    VLList l = %s;" % start if start else "    VLList l;")
        lines += line_marked(body, *ty.row)
        for a in ty.attributes:
            lines += line_marked(["    l.append(VLObjectPointer(&attr_%s));" % a.role], *a.row)
        body = ["    return l;"]
    else:
        body.append("    return %s;" % (start or "VLList()"))
    lines += line_marked(body + ["}"], *ty.row) + [LINE_BACK, ""]
    return "\n".join(lines)


def header(decl_order, views):
    parts = [
        "// The element classes ME<type>, one per element type; supertypes first.",
        "#ifndef WEBVL_MODEL_ELEMENTS_GEN_H",
        "#define WEBVL_MODEL_ELEMENTS_GEN_H",
        "",
        '#include "model/language_object.h"',
        '#include "model/relation_object.h"',
        '#include "model/type_descriptor.h"',
        '#include "runtime/node_ptr.h"',
        "",
    ]
    parts += [class_declaration(ty, views) for ty in decl_order]
    parts += ["#endif", ""]
    return "\n".join(parts)


def family_source(family, order):
    parts = [
        "// Members of the element classes of the %s family." % family,
        '#include "model/elements.gen.h"',
        "",
        '#include "runtime/geometry.h"',
        "",
    ]
    parts += [class_definition(ty) for ty in order if ty.family == family]
    return "\n".join(parts)


def registry_source(order):
    lines = [
        "// Model_Init and the table of element types.",
        '#include "model/element_types.h"',
        '#include "model/elements.gen.h"',
        "",
        "namespace {",
        "template <class T>",
        "GeneratedLanguageObject* createElement()",
        "{",
        "    return new T();",
        "}",
        "}  // namespace",
        "",
        "void Model_Init()",
        "{",
        "    static bool done = false;",
        "    if (done)",
        "        return;",
        "    done = true;",
    ]
    for ty in order:
        lines.append('    %s::TYPE_ID = new LanguageElementTypeDescriptor("%s", %d);'
                     % (ty.cls, ty.name, 1 if ty.abstract else 0))
    for ty in order:
        if ty.supertype:
            lines.append("    %s::TYPE_ID->addParent(ME%s::TYPE_ID);" % (ty.cls, ty.supertype))
    lines += ["}", "", "LanguageElementTypeEntry const languageElementTypes[] = {"]
    for ty in order:
        lines.append('    {"%s", &%s::getStaticTypeId, &createElement<%s>},' % (ty.name, ty.cls, ty.cls))
    lines += ["};", "",
              "int const languageElementTypeCount = %d;" % len(order), ""]
    return "\n".join(lines)


def generate(tables, out):
    order, types = read_model(tables)
    views = read_model.views
    out.write("model/elements.gen.h", header(declaration_order(order, types), views))
    out.write("model/view_builders.gen.h", view_builders_header(views))
    out.write("model/view_builders.gen.cpp", view_builders_source(views))
    for family in FAMILIES:
        out.write("model/elements_%s.gen.cpp" % family, family_source(family, order))
    out.write("model/element_types.gen.cpp", registry_source(order))
