"""The views' visits: the hand-written visits' registrations and the visit
kit's instances, both from the view's <view>_visits.tbl; family viewtree
enters every one in the visit maps and writes the instances.

Sections of a visits table (all optional; the templates are those of
viewcore/visits/, "kit/" below):
  [visits]    rule, visit, proc: a hand-written visit, proc "-" for the
              function _VS<visit><rule> defined in the view's folder, or
              the name of a shared procedure of the evaluator
              (a numbered chain rule is named by its alias, families/
              rule_names.py, in every section: [visits] chain_<slot>
              registers _VS<visit>chain_<slot>)
  [uses]      family: a kit family the view takes for every rule it fits:
                lists        the view's rows of viewcore/layout/
                             distributed_lists.tbl (visits 1 and 2 of the
                             owner slot p<view>_<owner>; an owner without
                             the list's layout fields keeps its list in
                             the run)
                columntypes  the nine column types of viewcore/visits/
                             column_types.tbl: the keyword visits
                sqltypes     the same nine: codeGen's SQL type visit and the
                             PHP conversion of a parameter of the type
  [lists]     rule: one owner slot of the view's rows of the distributed
              lists' table, for a view whose other list owners are its own
  [texts]     rule, source, font, default, fill, pad, align, container:
              a text slot (kit/text_slot.h); source name | value | relative
              (no script call without a target) | relativeNull (the null
              handle passed to the scripts for no target) | valueOr <role>
              (the value, or the nearest element's <role> value when it is
              empty) | simplename (the
              name asked before the font) | fixed (the default text
              always); or, for an element rule, own
              <role>... (the element's attributes' texts joined by blanks,
              drawn where its interface was placed); font or fill owner:
              the one its owner sets while it is visited (DrawContext::
              ownerFont, ownerFill); a slot with container - (drawn where its owner places it) need not keep its
              interface
  [collect]   list: a list slot whose elements' container pairs go, in
              list order, into one collection for the owner's drawing
              (visit 1 of its cells and end)
  [flow]      rule, item, text: a flow item (kit/flow_row.h); item keyword
              (text is the keyword; a leaf without the text and objId
              fields names the nearest element in both passes), value,
              reference, relative (a reference asked in both passes),
              choice (text is the keywords separated by "|"), list (an
              owner slot: a flowed list of at most one element,
              kit/flow_text.h)
  [areas]     rule, container, size: a free placement area
              (kit/free_area.h): visits 1-3 of the owner slot (those it
              has), visit 2 of its cells and end; size the sub-element of
              the stored size (setSize when empty)
  [flowlists] rule: a list inside a flow row (owner slot) with its "..."
              placeholder and insertion point for the list attribute
  [expressions] rule: an element of a flowed list whose slots flow its
              items, numbered after them
  [chains]    rule, container, background, outline: a chain slot holding
              one element (kit/element_box.h), offered to the owner's
              container (- none: the owner takes the size handed up),
              drawn on the background colour with the outline colour (-
              or no column: none)
  [icons]     rule, drawing: an element drawn with a fixed drawing of
              viewcore/drawing/drawings.tbl, its children read only
  [flowelements] rule: an element whose children flow (kit/flow_text.h)
  [flowrows]  rule, align: a row of a list slot holding one flow line,
              its text spanning the row (align scale, or - or no column)
              or centred across it (center)
  [flowtexts] rule, container: a box's slot of one flow text: an owner's
              list (with its placeholder) or a grouped rule's children
  [placed]    rule, drawing, draw, publish: a box of a free placement area
              (kit/placed_box.h) drawn with <drawing>Drawing in visit draw
              (3 or 4), publishing its region (yes or no); its slots are
              the children with a container interface, its lines the
              children of one visit after them
  [lines]     rule, reference, arrow: a connection line of the box it
              belongs to (kit/connection_line.h), following the box
              element's reference attribute, the arrow at "first" or "last"
  [drawn]     rule, drawing, align, first, size, last, whole, font, fill,
              header:
              a list element drawn with a drawing specification (kit/
              list_slot.h): visit 1 sizes the children named in first
              (their pairs kept in their nodes, the element bound and
              nearest) and takes the number; visit 2 binds the element,
              sizes the children named in size and fits the drawing
              around the pairs of its slots (the children with a
              container interface, in child order); visit 3 places the
              drawing in the element's share (align scale, left or
              center), grants each slot its container (whole: the
              container's whole region), visits the children named in
              last and draws the insertion line in front. drawing: a name
              of viewcore/drawing/drawings.tbl, or a chooser ns::name
              called as name(e, c) with the element and the run context;
              font: ns::name setting the owner's font for the sizing
              (name(t, e) into the node's font), fill: ns::name setting
              the owner's fill for the drawing (name(t) into its color);
              header: the view folder's header that declares the functions
              named. Children are named by their role (the symbol after
              the element's). The generator checks the names: the drawing
              in the drawings' table, the header (named from the
              repository's top or from the grammar's folder) and the
              chooser, font and fill functions in it
  [readonly]  rule: an element not drawn whose visit 1 binds it and makes
              it the nearest for a visit below it, then walks on; a row
              that does no more than the shared walker (a slot's, or an
              element's that no visit 1 below it asks for) is an error
  [routes]    rule, visit, bind, calls: bind "element" binds the element
              (and keeps it when the node has objPtr) and makes it the
              nearest; calls "child:visit ..." in order, or "*" for the
              same visit of every child that has it
  [fields]    rule, widget, values, label: a dialog field (kit/
              dialog_field.h) editing the leaf's attribute of the nearest
              element: visit 1 its label (role: the attribute's role;
              path P: the value of P on the nearest element; else the
              text), visit 2 the field with the widget ("-": the view's
              own visit 2) and the "-values" word (- for none)
  [folds]     list, visit, fold: codeGen's folding lists (cg::Fold of
              codegen/list_folds.h), the visits of their cells and end
  [twinview]  view: the view whose rules are this view's twins by name:
              a rule's twin is the rule named with that view's name in
              place of this view's (a numbered chain rule's name: its
              alias), where the two agree in kind, children and node
              attributes
  [twins]     rule, twin: a twin pair whose names do not follow that
              pattern (a row that follows it is an error); the pair must
              agree
  [twinvisits] rule, visit, template, header, args: visit k of the rule and
              of its twin, each an instance template<...>(n, cp, args...)
              in its view. The template is a name (qualified or not),
              defined in header, with its template arguments in angle
              brackets, each a placeholder the generator fills in with the
              view's own: node (the rule's node type), element (its model
              class), symbol (its symbol), owner (the symbol of the element
              that holds it: a slot's element, a list element's list
              owner), child<k> (the node type of child k), end<k> (the
              list end rule of child k), twin (the per-view type <view>Twin,
              generated <folder>/<view>_twin.gen.h: node types, rules and
              symbols of the twin rules, the view's name replaced by V; a
              numbered chain rule named after the slot it fills,
              chain_V_<slot>); a name alone means name<twin>. args, separated
              by commas: a text in double quotes, owner (the element that
              holds the rule, kit::enclosing), list (an owner rule's list
              slot vpList_<symbol>), or NAME<twin>::member. The generator
              reads the header: the template must stand there with as many
              template and call parameters as the row gives

  [twinunlike] rule, visit, why: visit k of a twin rule served otherwise
              than its twin's (another row, or a row in one view only), the
              difference in words; twins' visits are otherwise served alike
              (the same row but for the view's name, the same twin visit,
              each hand-written, or each the shared walker's), and a row
              here for visits served alike is an error

Twins must agree in kind, in their children and in their node attributes
(family viewtree checks it).

Every instance is one row; the generator checks that the rule exists, has
the visit and the node attributes its template uses, and that no visit is
registered twice. With the view folder's sources it checks that every
visit function defined there is registered and every "-" registration is
defined there.
"""
import re
from pathlib import Path

REPO = Path(__file__).resolve().parents[3]

from families.rule_names import chain_aliases
from output import line_marked
from table import TableError

IDENT = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")
DEFINED = re.compile(r"^void\s+(_VS[0-9][A-Za-z0-9_]*)\s*\(", re.M)
# A function a [drawn] row names: a name, qualified or not.
QUALIFIED = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*(::[A-Za-z_][A-Za-z0-9_]*)*$")
ALIGN = {"left": "ALIGN_LEFT", "center": "ALIGN_CENTER", "right": "ALIGN_RIGHT", "scale": "ALIGN_SCALE",
         "top": "ALIGN_TOP", "bottom": "ALIGN_BOTTOM"}
FOLDS = ("NewLine", "CommaSeq", "Seq", "DataSources", "FormElements")
TEXT_ATTRS = ("internalFont", "finalText", "pad", "iPreferedSize")
LIST_ATTRS = ("pad", "iPosition", "VPSpaceDistrib_required", "VPNumberedList_elementCount", "iPreferedSize",
              "VPSpaceDistrib_pad", "actualWidth", "flip", "separatorStyle", "elementDistance",
              "containerSubElement")
KEPT_LIST_ATTRS = ("iPosition", "VPNumberedList_elementCount", "VPSpaceDistrib_pad", "actualWidth", "flip",
                   "separatorStyle", "elementDistance")
DIALOG_INCLUDES = ["model/elements.gen.h", "viewcore/visits/dialog_field.h"]
AREA_ATTRS = ("pad", "iPosition", "iPreferedSize", "nonOverlappingSolver", "sizeAttr", "containerSubElement",
              "objId")
DRAW_INCLUDES = ["model/elements.gen.h", "viewcore/visits/kit.h"]
CODEGEN_INCLUDES = ["codegen/list_folds.h", "codegen/visit_support.h"]
# The columns of a [drawn] row after its rule; a table may leave the last off.
DRAWN_COLUMNS = ("drawing", "align", "first", "size", "last", "whole", "font", "fill", "header")


def c_string(text):
    return '"%s"' % text.replace("\\", "\\\\").replace('"', '\\"')


class ViewVisits:
    """The registrations and instances of one view."""

    def __init__(self, world, g, table, shared_tables):
        self.world = world
        self.g = g
        self.table = table
        self.view = g.view
        self.rules = {r.name: r for r in g.rules}
        # A numbered chain rule also by the name of the slot it fills.
        self.rules.update({alias: self.rules[name] for name, alias in chain_aliases(g.rules).items()})
        self.registered = {}   # (rule no, visit) -> proc
        self.hand = {}         # procs the view's folder defines -> their row
        self.named = {}        # shared procedures named by rows -> their row
        self.made = set()      # the kit instances' procedures
        self.code = []         # the instances' definitions
        self.includes = set()
        self.shared = shared_tables
        self.readonly = []     # the [readonly] rows' rules and rows
        self.served = {}       # (rule no, visit) -> (what serves it, its row)
        self.unlike = {}       # (rule no, visit) -> the row declaring it unlike its twin's
        self.current = None    # (section, row) being read
        # The tables' paths by file name, for the #line directives.
        self.paths = {t.path.name: t.path for t in [table] + list(shared_tables.values()) if t is not None}
        sections = table.sections if table else {}
        handlers = [("visits", self.hand_row), ("uses", self.uses_row), ("lists", self.list_row),
                    ("texts", self.text_row), ("flow", self.flow_row), ("areas", self.area_row),
                    ("flowelements", self.flow_element_row), ("flowrows", self.flow_rowlist_row),
                    ("flowtexts", self.flow_text_row), ("placed", self.placed_row), ("lines", self.line_row),
                    ("flowlists", self.flow_list_row), ("expressions", self.expression_row),
                    ("chains", self.chain_row), ("icons", self.icon_row), ("drawn", self.drawn_row),
                    ("readonly", self.readonly_row), ("routes", self.route_row), ("folds", self.fold_row),
                    ("twinvisits", self.twin_visit_row), ("fields", self.field_row), ("collect", self.collect_row),
                    ("twinunlike", self.unlike_row)]
        for section, handler in handlers:
            for row in self.rows(section):
                self.current = (section, row)
                handler(row)
        self.current = None
        for name in sections:
            if name not in [s for s, _ in handlers] + ["twins", "twinview"]:
                raise TableError("%s:%d: unknown section [%s]" % (table.path.name, table.section_lines[name], name))

    # ---- helpers ----------------------------------------------------------

    def rows(self, section):
        if not self.table or section not in self.table.sections:
            return []
        return self.table.rows(section)

    def number(self, row, column, where):
        try:
            return int(row[column])
        except ValueError:
            raise TableError("%s: bad %s %r" % (where, column, row[column]))

    def where(self, row):
        return "%s:%d" % (self.table.path.name, row["_line"]) if "_line" in row else self.table.path.name

    def rule(self, name, where, kind=None):
        r = self.rules.get(name)
        if r is None:
            raise TableError("%s: unknown rule %s" % (where, name))
        if kind and r.kind not in (kind if isinstance(kind, tuple) else (kind,)):
            raise TableError("%s: %s is a %s rule, the row needs a %s rule" % (where, name, r.kind, kind))
        return r

    def needs(self, r, attrs, where):
        have = {a for a, _ in r.attrs}
        missing = [a for a in attrs if a not in have]
        if missing:
            raise TableError("%s: %s lacks the node attributes %s" % (where, r.name, " ".join(missing)))

    def register(self, r, k, proc, where, signature=None):
        """Registers visit k of r; signature: what serves it, compared with
        its twin's (by default the row being read, the view's name as V)."""
        if not 1 <= k <= r.visits:
            raise TableError("%s: %s has no visit %d" % (where, r.name, k))
        if (r.no, k) in self.registered:
            raise TableError("%s: visit %d of %s stands twice" % (where, k, r.name))
        self.registered[(r.no, k)] = proc
        if signature is None and self.current is not None:
            section, row = self.current
            signature = (section,) + tuple(sorted((c, v.replace(self.view, "V")) for c, v in row.items()
                                                  if c not in ("_line", "rule")))
        if signature is not None:
            self.served[(r.no, k)] = (signature, where)

    def instance(self, r, k, body, where, ctx="cp", signature=None):
        """A kit instance: visit k of r, body the lines of its function."""
        proc = "_VS%d%s" % (k, r.name)
        self.register(r, k, proc, where, signature)
        self.made.add(proc)
        self.emit(["void %s(NODEPTR n, void* %s)" % (proc, ctx), "{"] + ["    " + line for line in body] + ["}"],
                  where)

    def emit(self, lines, where):
        """Appends generated lines, each marked as the table row where
        ("file.tbl:LINE") by a #line directive, so that the compiler and
        the debugger name the row; the file's path is the table's."""
        name, _, line = where.partition(":")
        path = self.paths.get(name)
        self.code += line_marked(lines, path, int(line)) if line.isdigit() and path else lines

    def owner_of(self, symbol, where):
        """The element symbol a slot symbol <view>_<Element>_<role> belongs
        to, and the role."""
        best = None
        for r in self.g.rules:
            if r.kind == "element" and symbol.startswith(r.lhs + "_") and (best is None or len(r.lhs) > len(best)):
                best = r.lhs
        if best is None:
            raise TableError("%s: slot %s of no element" % (where, symbol))
        return best, symbol[len(best) + 1:]

    def element_class(self, symbol):
        return "ME" + symbol[len(self.view) + 1:]

    def attribute(self, symbol, where):
        """The expression of the slot's attribute object of the nearest
        element that owns it."""
        owner, role = self.owner_of(symbol, where)
        return "kit::enclosing<%s, SYM_%s>(c)->getAttr_%s()" % (self.element_class(owner), owner, role)

    # ---- [uses] -----------------------------------------------------------

    def uses_row(self, row):
        fam = row["family"]
        if fam == "lists":
            self.uses_lists(row)
        elif fam == "columntypes":
            self.uses_column_types(row, sql=False)
        elif fam == "sqltypes":
            self.uses_column_types(row, sql=True)
        else:
            raise TableError("%s: unknown kit family %r" % (self.where(row), fam))

    # ---- [visits] ---------------------------------------------------------

    def hand_row(self, row):
        where = self.where(row)
        r = self.rule(row["rule"], where)
        try:
            k = int(row["visit"])
        except ValueError:
            raise TableError("%s: bad visit %r" % (where, row["visit"]))
        proc = row.get("proc", "") or "_VS%d%s" % (k, row["rule"])
        self.register(r, k, proc, where)
        if row.get("proc", ""):
            self.named[proc] = where
        else:
            self.hand[proc] = where

    # ---- list slots ---------------------------------------------------------

    def uses_lists(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        table = self.shared.get("lists")
        if table is None:
            raise TableError("%s: the distributed lists' table is missing" % where)
        for lrow in table.rows("lists"):
            if lrow["view"] != self.view:
                continue
            lw = "%s:%d" % (table.path.name, lrow["_line"])
            if "caller" in (lrow["direction"], lrow["alignX"], lrow["alignY"]):
                continue  # settings the view passes: its own visits
            self.current = ("lists", lrow)
            self.list_instance(lrow["owner"], lw)

    def list_instance(self, owner, where):
        r = self.rule("p%s_%s" % (self.view, owner), where, "owner")
        have = {a for a, _ in r.attrs}
        kept = not set(LIST_ATTRS) <= have
        self.needs(r, KEPT_LIST_ATTRS if kept else LIST_ATTRS, where)
        slot = "vpList_%s_%s" % (self.view, owner)
        t = "_TP" + r.name
        size, place = ("sizeKeptList", "placeKeptList") if kept else ("sizeList", "placeList")
        self.instance(r, 1, ["kit::%s<%s>(n, kit::ctxOf(cp), %s);" % (size, t, slot)], where)
        self.instance(r, 2, ["kit::DrawContext& c = kit::ctxOf(cp);",
                             "kit::%s<%s>(n, c, %s, %s);" % (place, t, slot, self.attribute(r.lhs, where))], where)

    def list_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        table = self.shared.get("lists")
        if table is None:
            raise TableError("%s: the distributed lists' table is missing" % where)
        prefix = "p%s_" % self.view
        owner = row["rule"][len(prefix):] if row["rule"].startswith(prefix) else ""
        lrows = [l for l in table.rows("lists") if l["view"] == self.view and l["owner"] == owner]
        if not lrows:
            raise TableError("%s: %s is no list slot of the distributed lists' table" % (where, row["rule"]))
        self.current = ("lists", lrows[0])
        self.list_instance(owner, where)

    # ---- column types -----------------------------------------------------

    def uses_column_types(self, row, sql):
        where = self.where(row)
        table = self.shared.get("columntypes")
        if table is None:
            raise TableError("%s: the column types' table is missing" % where)
        types = table.rows("columntypes")
        if len(types) != 9:
            raise TableError("%s:%d: the column types are nine, not %d"
                           % (table.path.name, table.section_lines["columntypes"], len(types)))
        for trow in types:
            tw = "%s:%d" % (table.path.name, trow["_line"])
            e = self.rule("p%s_%s" % (self.view, trow["class"]), tw, "element")
            t = "_TP" + e.name
            if sql:
                self.includes.update(CODEGEN_INCLUDES)
                convert = c_string(trow["php"]) if trow["php"] else "nullptr"
                self.instance(e, 1, ["cg::sqlColumnType<%s>(n, c, %s, %s);" % (t, c_string(trow["sql"]), convert)],
                              tw, "c")
                continue
            self.includes.update(DRAW_INCLUDES)
            kw = self.rule("p%s_%s_keyword1" % (self.view, trow["class"]), tw, "leaf")
            self.needs(e, ("VPNumberedElement_number", "objId"), tw)
            self.needs(kw, ("text", "objId"), tw)
            self.instance(e, 1, ["kit::columnType1<%s, SYM_%s>(n, kit::ctxOf(cp));" % (t, e.lhs)], tw)
            self.instance(e, 2, ["kit::columnType2<%s, SYM_%s>(n, kit::ctxOf(cp));" % (t, e.lhs)], tw)
            self.keyword(kw, trow["keyword"], tw)

    def keyword(self, r, text, where):
        t = "_TP" + r.name
        self.instance(r, 1, ["kit::flowKeyword1<%s>(n, kit::ctxOf(cp), %s);" % (t, c_string(text))], where)
        self.instance(r, 2, ["kit::flowKeyword2<%s>(n, kit::ctxOf(cp));" % t], where)

    def fixed_keyword(self, r, text, where):
        for k in (1, 2):
            self.instance(r, k, ["(void)n;", "kit::flowFixedKeyword(%d, kit::ctxOf(cp), %s);" % (k, c_string(text))],
                          where)

    # ---- text slots ---------------------------------------------------------

    def text_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        source = row["source"]
        r = self.rule(row["rule"], where, "element" if source.startswith("own ") else "leaf")
        # A slot offered to a container of its owner's drawing keeps its
        # interface; one drawn where its owner places it (container -) needs none.
        self.needs(r, TEXT_ATTRS + (("containerSubElement",) if row["container"] else ()), where)
        pad = row["pad"].split()
        align = row["align"].split()
        if len(pad) != 2 or not all(p.isdigit() for p in pad):
            raise TableError("%s: pad is two counts" % where)
        if len(align) != 2 or align[0] not in ("left", "center", "right", "scale") \
                or align[1] not in ("top", "center", "bottom", "scale"):
            raise TableError("%s: align is x (left|center|right|scale) and y (top|center|bottom|scale)" % where)
        fill = row["fill"]
        fill_expr = c_string(fill)
        if fill == "owner":  # the owner's colour in force (DrawContext::ownerFill)
            fill_expr = "nullptr"
        elif IDENT.match(fill) and fill.endswith("Color"):  # a colour of viewcore/drawing/drawings.tbl
            fill_expr = fill
            self.includes.add("viewcore/drawing/drawings.gen.h")
        settings = "kit::TextSlot{%s, %s, %s, %s, %s, %s, %s, %s}" % (
            c_string(row["container"]), "nullptr" if row["font"] == "owner" else c_string(row["font"]),
            c_string(row["default"]), fill_expr,
            pad[0], pad[1], ALIGN[align[0]], ALIGN[align[1]])
        name = "kText_" + r.name
        self.emit(["constexpr kit::TextSlot %s%s;" % (name, settings[len("kit::TextSlot"):])], where)
        t = "_TP" + r.name
        if source == "fixed":
            self.instance(r, 1, ["kit::sizeFixedText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
            self.instance(r, 2, ["kit::drawNearestText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
        elif source in ("name", "simplename"):
            self.needs(r, ("objId",), where)
            fn = "sizeNameText" if source == "name" else "sizeSimpleNameText"
            self.instance(r, 1, ["kit::%s<%s>(n, kit::ctxOf(cp), %s);" % (fn, t, name)], where)
            self.instance(r, 2, ["kit::drawNameText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
        elif source in ("value", "relative", "relativeNull"):
            self.needs(r, ("nodePtr",), where)
            fn = {"value": "sizeValueText", "relative": "sizeRelativeText",
                  "relativeNull": "sizeRelativeNullText"}[source]
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::%s<%s>(n, c, %s, %s);" % (fn, t, name, self.attribute(r.lhs, where))],
                          where)
            self.instance(r, 2, ["kit::drawNearestText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
        elif source.startswith("valueOr "):
            self.needs(r, ("nodePtr",), where)
            owner, _ = self.owner_of(r.lhs, where)
            role = source.split()[1]
            if self.model_attribute(owner, role, where).kind != "value":
                raise TableError("%s: %s is no value attribute" % (where, role))
            fallback = "VLString(kit::enclosing<%s, SYM_%s>(c)->getAttr_%s()->getValue())" % (
                self.element_class(owner), owner, role)
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::sizeValueTextOr<%s>(n, c, %s, %s, %s);"
                                 % (t, name, self.attribute(r.lhs, where), fallback)], where)
            self.instance(r, 2, ["kit::drawNearestText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
        elif source.startswith("own "):
            self.needs(r, ("objPtr", "objId", "containerSubElement"), where)
            roles = source.split()[1:]
            for role in roles:
                if self.model_attribute(r.lhs, role, where).kind != "value":
                    raise TableError("%s: %s is no value attribute" % (where, role))
            words = ", ".join("VLString(e->getAttr_%s()->getValue())" % role for role in roles)
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "auto* e = kit::bindElement<%s>(static_cast<%s*>(n));" % (self.element_class(r.lhs), t),
                                 "kit::sizeOwnText<%s>(n, c, %s, kit::joinWords({%s}));" % (t, name, words)], where)
            self.instance(r, 2, ["kit::drawOwnText<%s>(n, kit::ctxOf(cp), %s);" % (t, name)], where)
        else:
            raise TableError("%s: source is name, simplename, value, valueOr <role>, relative, relativeNull, fixed or own <role>..." % where)

    # ---- flow items -------------------------------------------------------

    def flow_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        item = row["item"]
        r = self.rule(row["rule"], where, "owner" if item == "list" else "leaf")
        t = "_TP" + r.name
        if item == "list":
            self.needs(r, ("objId", "VPNumberedList_elementCount", "VPFlowContainer_show"), where)
            for k in (1, 2):
                self.instance(r, k, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                     "kit::flowList<%s>(%d, n, c, %s);" % (t, k, self.attribute(r.lhs, where))],
                              where)
            return
        if item == "relative":
            self.needs(r, ("nodePtr", "persValue", "objId"), where)
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::flowRelative1<%s>(n, c, %s);" % (t, self.attribute(r.lhs, where))], where)
            self.instance(r, 2, ["kit::flowRelative2<%s>(n, kit::ctxOf(cp));" % t], where)
            return
        if item == "keyword":
            have = {a for a, _ in r.attrs}
            if {"text", "objId"} <= have:
                self.keyword(r, row["text"], where)
            elif not have:
                self.fixed_keyword(r, row["text"], where)
            else:
                self.needs(r, ("text", "objId"), where)
        elif item == "choice":
            self.needs(r, ("text", "objId"), where)
            texts = row["text"].split("|")
            arr = "kChoice_" + r.name
            self.emit(["char const* const %s[] = {%s};" % (arr, ", ".join(c_string(x) for x in texts))], where)
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::flowChoice1<%s>(n, c, %s, %s, %d);"
                                 % (t, self.attribute(r.lhs, where), arr, len(texts))], where)
            self.instance(r, 2, ["kit::flowKeyword2<%s>(n, kit::ctxOf(cp));" % t], where)
        elif item in ("value", "reference"):
            self.needs(r, ("nodePtr", "persValue", "textList", "objId"), where)
            one, two = ("flowText1", "flowText2") if item == "value" else ("flowRefText1", "flowRefText2")
            self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::%s<%s>(n, c, %s);" % (one, t, self.attribute(r.lhs, where))], where)
            self.instance(r, 2, ["kit::%s<%s>(n, kit::ctxOf(cp));" % (two, t)], where)
        else:
            raise TableError("%s: item is keyword, value, reference, relative, choice or list" % where)

    # ---- flowed lists, expressions ---------------------------------------

    def flow_list_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "owner")
        self.needs(r, ("objId", "VPNumberedList_elementCount", "VPFlowContainer_show"), where)
        t = "_TP" + r.name
        self.instance(r, 1, ["kit::flowList1<%s>(n, kit::ctxOf(cp));" % t], where)
        self.instance(r, 2, ["kit::DrawContext& c = kit::ctxOf(cp);",
                             "kit::flowList2<%s>(n, c, %s);" % (t, self.attribute(r.lhs, where))], where)

    def expression_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "VPNumberedElement_number"), where)
        t = "_TP" + r.name
        self.instance(r, 1, ["kit::flowExpression1<%s, SYM_%s, %s>(n, kit::ctxOf(cp));"
                             % (self.element_class(r.lhs), r.lhs, t)], where)
        self.instance(r, 2, ["kit::flowExpression2<SYM_%s, %s>(n, kit::ctxOf(cp));" % (r.lhs, t)], where)

    # ---- free placement areas -------------------------------------------

    def area_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "owner")
        self.needs(r, AREA_ATTRS, where)
        t = "_TP" + r.name
        size = row.get("size", "") or "setSize"
        self.instance(r, 1, ["kit::sizeArea<%s>(n, kit::ctxOf(cp), %s, %s);"
                             % (t, c_string(row["container"]), c_string(size))], where)
        self.instance(r, 2, ["kit::DrawContext& c = kit::ctxOf(cp);",
                             "kit::placeArea<%s>(n, c, %s);" % (t, self.attribute(r.lhs, where))], where)
        if r.visits >= 3:
            self.instance(r, 3, ["kit::drawArea<%s>(n, kit::ctxOf(cp));" % t], where)
        for m in self.list_members(r):
            if m.kind == "cell":
                self.instance(m, 2, ["kit::foldCorner(n, kit::ctxOf(cp));"], where)
            else:
                self.instance(m, 2, ["(void)n;", "kit::startExtent(kit::ctxOf(cp));"], where)

    # ---- flowed elements, rows and texts ------------------------------

    def flow_element_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "VPNumberedElement_number"), where)
        for k in range(1, r.visits + 1):
            self.instance(r, k, ["kit::flowElement<_TP%s, %s, SYM_%s>(%d, n, kit::ctxOf(cp));"
                                 % (r.name, self.element_class(r.lhs), r.lhs, k)], where)

    def flow_rowlist_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "VPNumberedElement_number", "pad", "iPreferedSize",
                       "VPSpaceDistribElement_realPad", "VPSpaceDistribElement_required"), where)
        if r.visits != 3:
            raise TableError("%s: a flow row has three visits" % where)
        align = row.get("align", "") or "scale"
        if align not in ("scale", "center"):
            raise TableError("%s: align is scale or center" % where)
        extra = ", ALIGN_CENTER" if align == "center" else ""
        for k in (1, 2, 3):
            self.instance(r, k, ["kit::flowRow<_TP%s, %s, SYM_%s>(%d, n, kit::ctxOf(cp)%s);"
                                 % (r.name, self.element_class(r.lhs), r.lhs, k, extra)], where)

    def flow_text_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, ("owner", "grouped"))
        self.needs(r, ("objId", "pad", "iPreferedSize", "containerSubElement"), where)
        listed = r.kind == "owner"
        if listed:
            self.needs(r, ("VPNumberedList_elementCount", "VPFlowContainer_show"), where)
        for k in (1, 2):
            args = [str(k), "n", "c", c_string(row["container"])]
            if listed:
                args.append(self.attribute(r.lhs, where))
            self.instance(r, k, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::flowText<_TP%s, %s>(%s);" % (r.name, "true" if listed else "false",
                                                                    ", ".join(args))], where)

    # ---- placed boxes and their lines --------------------------------------

    def child_rule(self, symbol, where):
        rs = [x for x in self.g.rules if x.lhs == symbol]
        if len(rs) != 1:
            raise TableError("%s: %s is no slot of one rule" % (where, symbol))
        return rs[0]

    def placed_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES + ["viewcore/drawing/drawings.gen.h"])
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "var_position", "regionPtr", "relPosition", "pad", "oPreferedSize",
                       "drawingTrafo", "containerInterface2Ptr", "iPreferedSize", "refConnectionFrom"), where)
        draw = self.number(row, "draw", where)
        if draw not in (3, 4) or draw > r.visits:
            raise TableError("%s: a placed box draws in visit 3 or 4 of its own" % where)
        if row["publish"] not in ("yes", "no"):
            raise TableError("%s: publish is yes or no" % where)
        if not IDENT.match(row["drawing"]):
            raise TableError("%s: bad drawing %r" % (where, row["drawing"]))
        self.check_drawing(row["drawing"] + "Drawing", where)
        kind = "kPlaced_" + r.name
        self.emit(["kit::PlacedBox const %s{%sDrawing, %d, %s};"
                   % (kind, row["drawing"], draw, "true" if row["publish"] == "yes" else "false")], where)
        slots, lines, others = [], [], []
        for i, symbol in enumerate(r.rhs, 1):
            c = self.child_rule(symbol, where)
            if c.kind == "grouped" and c.visits == 1:
                lines.append(i)
            elif "containerSubElement" in {a for a, _ in c.attrs}:
                if lines:
                    raise TableError("%s: the lines of %s come after its slots" % (where, r.name))
                slots.append((i, c))
            else:
                others.append(i)
        t, me, sym = "_TP" + r.name, self.element_class(r.lhs), "SYM_" + r.lhs
        head = ["kit::DrawContext& c = kit::ctxOf(cp);", "auto* t = static_cast<%s*>(n);" % t]
        body = head + ["auto* e = kit::bindElement<%s>(t);" % me, "kit::Enclose<%s> in(c, e, t->_ATobjId);" % sym]
        pairs = []
        for i, symbol in enumerate(r.rhs, 1):
            if i in lines:
                continue
            body.append("kit::visit(1, t->_desc%d, c);" % i)
            if any(i == j for j, _ in slots):
                body.append("VisContainerPosition2* pair%d = c.offered;" % i)
                pairs.append("pair%d" % i)
        body.append("kit::registerPlaced(t, c, e->getAttr_position(), %s, kit::formElements({%s}));"
                    % (kind, ", ".join(pairs)))
        self.instance(r, 1, body, where)
        self.instance(r, 2, ["kit::readSolved(static_cast<%s*>(n), kit::ctxOf(cp));" % t], where)
        drawing = ["kit::drawPlaced(t);"]
        for i, c in slots:
            if c.visits >= 2:
                drawing.append("kit::placeSlot(2, t->_desc%d, kit::interfaceOf<_TP%s>(t->_desc%d), c);"
                               % (i, c.name, i))
        drawing.append("kit::finishPlaced(t, %s);" % kind)
        if lines:
            drawing.append("kit::Scoped<VLRegion const*> from(c.lineFrom, &t->_ATrefConnectionFrom);")
            drawing += ["kit::visit(1, t->_desc%d, c);" % i for i in lines]
        enclose = ["kit::Enclose<%s> in(c, t->_ATobjPtr, t->_ATobjId);" % sym]
        three = head + enclose + ["kit::placePlaced(t, c, %s);" % kind]
        if draw == 3:
            self.instance(r, 3, three + drawing, where)
        else:
            self.instance(r, 3, three, where)
            self.instance(r, 4, head + enclose + drawing, where)

    def line_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "grouped")
        self.needs(r, ("defaultPosition", "lineFrom", "lineTo"), where)
        if row["arrow"] not in ("first", "last"):
            raise TableError("%s: arrow is first or last" % where)
        owner, _ = self.owner_of(r.lhs, where)
        get = "kit::enclosing<%s, SYM_%s>(c)->getAttr_%s()" % (self.element_class(owner), owner, row["reference"])
        self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                             "kit::connectionLine<_TP%s>(n, c, %s, %s);" % (r.name, get, c_string(row["arrow"]))],
                      where)

    def list_members(self, owner):
        sym = owner.rhs[0]
        return sorted((m for m in self.g.rules if m.lhs == sym and m.kind in ("cell", "end")), key=lambda m: m.no)

    # ---- chain slots and icons ---------------------------------------------

    def chain_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where, "chain")
        t = "_TP" + r.name
        if row["container"]:
            self.needs(r, ("pad", "iPreferedSize", "containerSubElement"), where)
            self.instance(r, 1, ["kit::sizeChainSlot<%s>(n, kit::ctxOf(cp), %s);" % (t, c_string(row["container"]))],
                          where)
        else:
            self.needs(r, ("pad", "iPreferedSize"), where)
            self.instance(r, 1, ["kit::sizeHeldChain<%s>(n, kit::ctxOf(cp));" % t], where)
        self.instance(r, 2, ["kit::placeChainSlot<%s>(n, kit::ctxOf(cp), %s, %s);"
                             % (t, c_string(row["background"]), c_string(row.get("outline", "")))], where)

    def icon_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES + ["viewcore/drawing/drawings.gen.h"])
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "pad", "iPreferedSize", "containerInterface2Ptr", "drawingTrafo"), where)
        if not IDENT.match(row["drawing"]):
            raise TableError("%s: the drawing is a name of drawings.tbl" % where)
        self.check_drawing(row["drawing"], where)
        t = "_TP" + r.name
        self.instance(r, 1, ["kit::sizeIcon<%s, %s, SYM_%s>(n, kit::ctxOf(cp), %s);"
                             % (t, self.element_class(r.lhs), r.lhs, row["drawing"])], where)
        self.instance(r, 2, ["kit::placeIcon<%s, SYM_%s>(n, kit::ctxOf(cp));" % (t, r.lhs)], where)

    # ---- drawn list elements ------------------------------------------------

    def children_named(self, r, field, where):
        """The child numbers (1-based) of the roles a [drawn] field names."""
        out = []
        for role in field.split():
            symbol = "%s_%s" % (r.lhs, role)
            if symbol not in r.rhs:
                raise TableError("%s: %s has no child %s" % (where, r.name, role))
            out.append(r.rhs.index(symbol) + 1)
        return out

    def check_drawing(self, drawing, where):
        """drawing (<name>Drawing) is one of the drawings' table, where the
        generator is given it."""
        drawings = self.shared.get("drawings")
        if drawings is not None and drawing not in {d["name"] + "Drawing" for d in drawings.rows("drawings")}:
            raise TableError("%s: no drawing %s in %s" % (where, drawing, drawings.path.name))

    def check_drawn_names(self, row, where):
        """The names a [drawn] row gives exist: a drawing of the drawings'
        table (where the generator is given it), the header, and the
        chooser, font and fill functions in the header's namespaces."""
        if "::" not in row["drawing"]:
            self.check_drawing(row["drawing"], where)
        if not row["header"]:
            return
        path = header_path(row["header"], self.g.path.parent)
        if path is None:
            raise TableError("%s: no header %s" % (where, row["header"]))
        text = path.read_text(encoding="utf-8")
        for column in ("drawing", "font", "fill"):
            if "::" not in row[column]:
                continue
            *spaces, name = row[column].split("::")
            for ns in spaces:
                if not re.search(r"\bnamespace\s+%s\b" % ns, text):
                    raise TableError("%s: %s opens no namespace %s" % (where, row["header"], ns))
            if not re.search(r"\b%s\s*\(" % re.escape(name), text):
                raise TableError("%s: %s declares no %s %s" % (where, row["header"],
                               "chooser" if column == "drawing" else column, row[column]))

    def drawn_row(self, row):
        where = self.where(row)
        row = dict(row, **{k: row.get(k, "") for k in DRAWN_COLUMNS})
        self.includes.update(DRAW_INCLUDES + ["viewcore/drawing/drawings.gen.h"])
        r = self.rule(row["rule"], where, "element")
        self.needs(r, ("objPtr", "objId", "pad", "iPreferedSize", "containerInterface2Ptr", "drawingTrafo",
                       "VPNumberedElement_number", "VPSpaceDistribElement_realPad",
                       "VPSpaceDistribElement_required"), where)
        if r.visits != 3:
            raise TableError("%s: a drawn list element has three visits" % where)
        drawing, align = row["drawing"], row["align"] or "scale"
        if not QUALIFIED.match(drawing):
            raise TableError("%s: the drawing is a name of drawings.tbl or a chooser ns::name" % where)
        if align not in ("scale", "left", "center"):
            raise TableError("%s: align is scale, left or center" % where)
        first = self.children_named(r, row["first"], where)
        size = self.children_named(r, row["size"], where)
        last = self.children_named(r, row["last"], where)
        whole = self.children_named(r, row["whole"], where)
        if len(set(first + size + last)) != len(first + size + last):
            raise TableError("%s: a child stands in more than one of first, size and last" % where)
        # A child's rules share their node attributes and visits (family
        # viewtree checks it): its symbol record _TS<symbol> holds the fields.
        kids = {i: min((x for x in self.g.rules if x.lhs == sym), key=lambda x: x.no)
                for i, sym in enumerate(r.rhs, 1)}
        slots = [i for i in sorted(first + size) if "containerSubElement" in {a for a, _ in kids[i].attrs}]
        for i in first:
            self.needs(kids[i], ("containerPosition2Ptr",), where)
        for i in whole:
            if i not in slots:
                raise TableError("%s: whole names a child that is no slot" % where)
        for hook, attr in (("font", "font"), ("fill", "color")):
            if row[hook]:
                if "::" not in row[hook] or not QUALIFIED.match(row[hook]):
                    raise TableError("%s: %s is a function ns::name" % (where, hook))
                self.needs(r, (attr,), where)
        named = "::" in drawing or row["font"] or row["fill"]
        if bool(named) != bool(row["header"]):
            raise TableError("%s: a header stands exactly when the row names a function" % where)
        self.check_drawn_names(row, where)
        if row["header"]:
            self.includes.add(row["header"])
        t, me, sym = "_TP" + r.name, self.element_class(r.lhs), "SYM_" + r.lhs
        head = ["kit::DrawContext& c = kit::ctxOf(cp);", "auto* t = static_cast<%s*>(n);" % t]
        bind = ["auto* e = kit::bindElement<%s>(t);" % me, "kit::Enclose<%s> in(c, e, t->_ATobjId);" % sym]
        one = head[:]
        if first:
            one += ["{"] + ["    " + line for line in bind]
            one += ["    kit::keepOffer<_TS%s>(t->_desc%d, c);" % (kids[i].lhs, i) for i in first] + ["}"]
        self.instance(r, 1, one + ["kit::numberElement(t, c);"], where)
        two = head + bind
        if row["font"]:
            two += ["t->_ATfont = %s(t, e);" % row["font"], "kit::Scoped<VLString> font(c.ownerFont, t->_ATfont);"]
        for i in size:
            two.append("kit::visit(1, t->_desc%d, c);" % i)
            if i in slots:
                two.append("VisContainerPosition2* pair%d = c.offered;" % i)
        pairs = ["kit::keptOffer<_TS%s>(t->_desc%d)" % (kids[i].lhs, i) if i in first else "pair%d" % i
                 for i in slots]
        chosen = "%s(e, c)" % drawing if "::" in drawing else drawing
        two.append("kit::requireDrawn(t, c, %s, kit::formElements({%s}));" % (chosen, ", ".join(pairs)))
        self.instance(r, 2, two, where)
        three = head + ["kit::Enclose<%s> in(c, t->_ATobjPtr, t->_ATobjId);" % sym]
        if row["fill"]:
            three += ["t->_ATcolor = %s(t);" % row["fill"], "kit::Scoped<VLString> fill(c.ownerFill, t->_ATcolor);"]
        three.append("VPDistributedListElement place = kit::placeDrawn(t, c, %s);" % ALIGN[align])
        for i in slots:
            if kids[i].visits >= 2:
                three.append("kit::%s(2, t->_desc%d, kit::interfaceOf<_TS%s>(t->_desc%d), c);"
                             % ("placeSlotWhole" if i in whole else "placeSlot", i, kids[i].lhs, i))
        three += ["kit::visit(1, t->_desc%d, c);" % i for i in last]
        three.append("c.list->drawElementLines(place, t->_ATobjId);")
        self.instance(r, 3, three, where)

    # ---- read-only visits -------------------------------------------------

    def model_attribute(self, element_symbol, role, where):
        ty = self.world.types.get(element_symbol[len(self.view) + 1:])
        while ty is not None:
            for a in ty.attributes:
                if a.role == role:
                    return a
            ty = self.world.types.get(ty.supertype) if ty.supertype else None
        raise TableError("%s: no attribute %s" % (where, role))

    def readonly_row(self, row):
        """Visit 1 of an element read, not drawn: the element bound and made
        the nearest for the visits below it; the instance is written by
        finish_readonly once every visit of the view is registered."""
        where = self.where(row)
        r = self.rule(row["rule"], where, ("element", "leaf", "owner", "chain"))
        if r.kind == "leaf":
            sym, role = self.owner_of(r.lhs, where)
            if self.model_attribute(sym, role, where).kind == "value":
                raise TableError("%s: reading the value of %s changes nothing: no row" % (where, r.name))
        if r.kind != "element":
            raise TableError("%s: %s does no more than the shared walker: no row" % (where, r.name))
        self.register(r, 1, "_VS1" + r.name, where)
        self.readonly.append((r, where))

    def finish_readonly(self):
        """The instances of the [readonly] rows; a row whose element no visit
        below it asks for (every visit 1 there the shared walker's or
        another such row's, the rule's other visits the walker's) does no
        more than the shared walker and is an error."""
        pending = {r.no for r, _ in self.readonly}
        memo = {}

        def walks(symbol):
            return all(walks_rule(x) for x in self.g.rules if x.lhs == symbol)

        def walks_rule(x):
            if x.no in memo:
                return memo[x.no]
            memo[x.no] = True  # a list's cells reach themselves
            if x.no in pending:
                ok = not any((x.no, k) in self.registered for k in range(2, x.visits + 1))
            else:
                ok = (x.no, 1) not in self.registered
            memo[x.no] = ok and all(walks(s) for s in x.rhs)
            return memo[x.no]

        for r, where in self.readonly:
            if walks_rule(r):
                raise TableError("%s: %s does no more than the shared walker: no row" % (where, r.name))
            self.includes.update(DRAW_INCLUDES)
            body = ["kit::DrawContext& c = kit::ctxOf(cp);", "auto* t = static_cast<_TP%s*>(n);" % r.name]
            if "objPtr" in {a for a, _ in r.attrs}:
                body.append("auto* e = kit::bindElement<%s>(t);" % self.element_class(r.lhs))
            else:
                body += ["kit::bindHandle(t);", "void* e = nullptr;"]
            body.append("kit::Enclose<SYM_%s> in(c, e, t->_ATobjId);" % r.lhs)
            body += ["kit::visit(1, t->_desc%d, c);" % (i + 1) for i in range(len(r.rhs))]
            del self.registered[(r.no, 1)]
            self.instance(r, 1, body, where)

    # ---- routes -----------------------------------------------------------

    def route_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        r = self.rule(row["rule"], where)
        k = self.number(row, "visit", where)
        t = "_TP" + r.name
        body = ["kit::DrawContext& c = kit::ctxOf(cp);", "auto* t = static_cast<%s*>(n);" % t]
        if row["bind"] == "element":
            if r.kind != "element":
                raise TableError("%s: only an element rule binds its element" % where)
            if "objPtr" in {a for a, _ in r.attrs}:
                body += ["auto* e = kit::bindElement<%s>(t);" % self.element_class(r.lhs),
                         "kit::Enclose<SYM_%s> in(c, e, t->_ATobjId);" % r.lhs]
            else:
                body += ["kit::bindHandle(t);", "kit::Enclose<SYM_%s> in(c, nullptr, t->_ATobjId);" % r.lhs]
        elif row["bind"]:
            raise TableError("%s: bind is element or -" % where)
        calls = row["calls"].split()
        if calls == ["*"]:
            calls = ["%d:%d" % (i + 1, k) for i, sym in enumerate(r.rhs)
                     if all(x.visits >= k for x in self.g.rules if x.lhs == sym)]
        for call in calls:
            child, _, visit = call.partition(":")
            if not child.isdigit() or not visit.isdigit() or not 1 <= int(child) <= len(r.rhs):
                raise TableError("%s: bad call %r" % (where, call))
            body.append("kit::visit(%s, t->_desc%s, c);" % (visit, child))
        self.instance(r, k, body, where)

    # ---- collecting lists --------------------------------------------------

    def collect_row(self, row):
        where = self.where(row)
        self.includes.update(DRAW_INCLUDES)
        owner = self.rule(row["list"], where, "owner")
        for m in self.list_members(owner):
            if m.kind == "cell":
                self.instance(m, 1, ["kit::collectCell(n, kit::ctxOf(cp));"], where)
            else:
                self.instance(m, 1, ["(void)n;", "kit::startCollect(kit::ctxOf(cp));"], where)

    # ---- dialog fields -----------------------------------------------------

    def field_row(self, row):
        where = self.where(row)
        self.includes.update(DIALOG_INCLUDES)
        r = self.rule(row["rule"], where, "leaf")
        label = row["label"]
        if label == "role":
            how = "kit::LabelFrom::role, nullptr"
        elif label.startswith("path "):
            how = "kit::LabelFrom::path, %s" % c_string(label[5:])
        elif label:
            how = "kit::LabelFrom::text, %s" % c_string(label)
        else:
            raise TableError("%s: label is role, path <expression> or a text" % where)
        widget, values = row["widget"], row["values"]
        name = "kField_" + r.name
        self.emit(["constexpr kit::DialogField %s{%s, %s, %s};" % (
            name, how, c_string(widget) if widget else "nullptr", c_string(values) if values else "nullptr")], where)
        attr = self.attribute(r.lhs, where)
        self.instance(r, 1, ["kit::DrawContext& c = kit::ctxOf(cp);",
                             "kit::dialogLabel(n, c, %s, VLObjectPointer(%s));" % (name, attr)], where)
        if widget:
            self.instance(r, 2, ["kit::DrawContext& c = kit::ctxOf(cp);",
                                 "kit::dialogField(n, c, %s, VLObjectPointer(%s));" % (name, attr)], where)

    # ---- twins ------------------------------------------------------------

    def twin_visit_row(self, row):
        """Visit k of a rule and of its twin as one template instance each
        (header: the header that defines the template)."""
        where = self.where(row)
        r = self.rule(row["rule"], where)
        twin = self.world.twin_of.get(r.name)
        if twin is None:
            raise TableError("%s: %s" % (where, self.world.twin_faults.get(
                r.name, "%s has no twin: no rule of the [twinview] view pairs with it by name and no"
                " [twins] row lists it" % r.name)))
        k = self.number(row, "visit", where)
        visit = TwinVisit(row, where)
        self.twin_instance(r, k, visit, where)
        self.world.twin_instances.setdefault(twin.view, []).append((twin, k, visit, where))

    def twin_instance(self, r, k, visit, where):
        """This view's instance of a [twinvisits] row (of this view or of its
        twin's): the template over this view's types."""
        self.includes.update([visit.header, "%s_twin.gen.h" % self.g.stem])
        targs = [self.twin_argument(r, p, where) for p in visit.placeholders]
        args = [self.twin_call_argument(r, a, where) for a in visit.args]
        self.instance(r, k, ["%s<%s>(%s);" % (visit.name, ", ".join(targs), ", ".join(["n", "cp"] + args))], where,
                      signature=visit.signature)

    def twin_owner(self, r, where):
        """The element rule whose element encloses r: for an element of a
        list, the list's owner; for a slot, the element it belongs to."""
        if r.kind == "element":
            owners = [o for o, _, _, cells in self.world.lists if any(c.rhs[0] == r.lhs for c in cells)]
            if len(owners) != 1:
                raise TableError("%s: %s stands in %d lists, owner needs one" % (where, r.name, len(owners)))
            symbol, _ = self.owner_of(owners[0].lhs, where)
            return symbol
        symbol, _ = self.owner_of(r.lhs, where)
        return symbol

    def twin_argument(self, r, p, where):
        """A template argument of a twin visit in this view."""
        m = re.match(r"^(child|end)([1-9][0-9]*)$", p)
        if m:
            i = int(m.group(2))
            if i > len(r.rhs):
                raise TableError("%s: %s has no child %d" % (where, r.name, i))
            c = self.child_rule(r.rhs[i - 1], where)
            if m.group(1) == "child":
                return "_TP" + c.name
            lists = [e for o, _, e, _ in self.world.lists if o is c]
            if not lists:
                raise TableError("%s: child %d of %s is no list" % (where, i, r.name))
            return "RULE_" + lists[0].name
        if p == "twin":
            return "%sTwin" % self.view
        if p == "node":
            return "_TP" + r.name
        if p == "symbol":
            return "SYM_" + r.lhs
        if p == "element":
            if r.kind != "element":
                raise TableError("%s: element names the class of an element rule, %s is a %s rule"
                               % (where, r.name, r.kind))
            return self.element_class(r.lhs)
        if p == "owner":
            return "SYM_" + self.twin_owner(r, where)
        raise TableError("%s: unknown template argument %r (node, element, symbol, owner, child<k>, end<k>, twin)"
                       % (where, p))

    def twin_call_argument(self, r, a, where):
        """An argument after (n, cp) of a twin visit in this view."""
        if a.startswith('"'):
            return a
        if a == "owner":
            owner = self.twin_owner(r, where)
            return "kit::enclosing<%s, SYM_%s>(kit::ctxOf(cp))" % (self.element_class(owner), owner)
        if a == "list":
            if r.kind != "owner":
                raise TableError("%s: list names the list slot of an owner rule, %s is a %s rule"
                               % (where, r.name, r.kind))
            return "vpList_" + r.lhs
        return a.replace("<twin>", "<%sTwin>" % self.view)

    def unlike_row(self, row):
        """A visit of a twin rule that its twin's serves otherwise, declared:
        rule, visit, why (the difference in words)."""
        where = self.where(row)
        r = self.rule(row["rule"], where)
        k = self.number(row, "visit", where)
        if not row.get("why", ""):
            raise TableError("%s: why is the difference in words" % where)
        self.unlike[(r.no, k)] = where

    # ---- codeGen's folds ---------------------------------------------------

    def fold_row(self, row):
        where = self.where(row)
        self.includes.update(CODEGEN_INCLUDES)
        owner = self.rule(row["list"], where, "owner")
        if row["fold"] not in FOLDS:
            raise TableError("%s: unknown fold %r" % (where, row["fold"]))
        k = self.number(row, "visit", where)
        for m in self.list_members(owner):
            if m.kind == "cell":
                self.instance(m, k, ["cg::foldCell<cg::Fold::%s>(%d, n, c);" % (row["fold"], k)], where, "c")
            else:
                self.instance(m, k, ["(void)n;", "cg::foldEnd(c);"], where, "c")

    # ---- output and the sources' check ------------------------------------

    def source(self):
        lines = ["// The %s view's kit instances." % self.view]
        lines += ['#include "%s"' % i for i in sorted(self.includes)]
        lines += ['#include "%s_nodes.gen.h"' % self.g.stem, ""]
        lines += self.code
        return "\n".join(lines) + "\n"

    def check_sources(self, defined, shared):
        """defined: the visit functions the view's folder defines, with the
        file and line of each; every fault named at its row or definition."""
        for proc, where in sorted(self.hand.items()):
            if proc not in defined:
                raise TableError("%s: %s is registered but not defined in %s/" % (where, proc, self.g.folder))
        for proc in sorted(self.made):
            if proc in defined:
                path, line = defined[proc]
                raise TableError("%s:%d: %s is a kit instance and also defined here" % (path.name, line, proc))
        for proc, where in sorted(self.named.items()):
            if proc not in shared and proc not in defined:
                raise TableError("%s: %s is neither shared nor defined in %s/" % (where, proc, self.g.folder))


class TwinVisit:
    """A [twinvisits] row's template, read and checked against its header:
    name (qualified or not), then the template arguments in angle brackets
    (placeholders, see twin_argument) or none for the view's twin type; args
    the call's arguments after (n, cp), separated by commas (a text in
    double quotes, owner, list, or a name of the twin type's traits,
    NAME<twin>::member)."""

    TEMPLATE = re.compile(r"^([A-Za-z_][A-Za-z0-9_]*(?:::[A-Za-z_][A-Za-z0-9_]*)*)(?:<([^<>]*)>)?$")
    ARG = re.compile(r'^(?:"[^"\\]*"|owner|list|[A-Za-z_][A-Za-z0-9_:]*<twin>(?:::[A-Za-z_][A-Za-z0-9_]*)+)$')

    def __init__(self, row, where):
        m = self.TEMPLATE.match(row["template"].replace(" ", ""))
        if not m:
            raise TableError("%s: the template is a name, with its template arguments in <> or none" % where)
        self.name = m.group(1)
        self.placeholders = m.group(2).split(",") if m.group(2) else ["twin"]
        self.args = [a.strip() for a in row.get("args", "").split(",")] if row.get("args", "") else []
        for a in self.args:
            if not self.ARG.match(a):
                raise TableError("%s: bad argument %r (a text in double quotes, owner, list or NAME<twin>::member)"
                               % (where, a))
        self.header = row["header"]
        self.signature = ("twinvisits",) + tuple(sorted((c, v) for c, v in row.items() if c not in ("_line", "rule")))
        check_template(self, where)


def header_path(header, folder):
    """A header named from the repository's top, or from the folder of the
    view's grammar; None where neither has it."""
    for path in (REPO / header, folder / header):
        if header and path.is_file():
            return path
    return None


def check_template(visit, where):
    """The template stands in its header with as many template parameters
    as the row gives it and as many function parameters as the call has."""
    path = REPO / visit.header
    if not visit.header or not path.is_file():
        raise TableError("%s: no header %s" % (where, visit.header or "named"))
    text = path.read_text(encoding="utf-8")
    *spaces, name = visit.name.split("::")
    for ns in spaces:
        if not re.search(r"\bnamespace\s+%s\b" % ns, text):
            raise TableError("%s: %s opens no namespace %s" % (where, visit.header, ns))
    found = None
    for m in re.finditer(r"template\s*<((?:[^<>;{}()]|<[^<>;{}()]*>)*)>\s*(?:inline\s+)?[A-Za-z_][\w:<>*&\s]*?\b%s\s*\("
                         % re.escape(name), text):
        found = (top_level_count(m.group(1)), top_level_count(parameters(text, m.end())))
        if found == (len(visit.placeholders), 2 + len(visit.args)):
            return
    if found is None:
        raise TableError("%s: %s defines no template %s" % (where, visit.header, visit.name))
    raise TableError("%s: %s takes %d template arguments and %d call arguments, the row gives %d and %d"
                   % (where, visit.name, found[0], found[1], len(visit.placeholders), 2 + len(visit.args)))


def parameters(text, start):
    """The text between the parenthesis before start and its match."""
    depth = 1
    for i in range(start, len(text)):
        depth += {"(": 1, ")": -1}.get(text[i], 0)
        if depth == 0:
            return text[start:i]
    return text[start:]


def top_level_count(text):
    """The number of comma-separated items outside brackets (0 for none)."""
    if not text.strip():
        return 0
    depth, count = 0, 1
    for ch in text:
        depth += {"(": 1, "<": 1, "{": 1, ")": -1, ">": -1, "}": -1}.get(ch, 0)
        count += ch == "," and depth == 0
    return count


def defined_visits(sources):
    """Visit function name -> (defining file, line), over the given sources."""
    out = {}
    for path in sources:
        text = path.read_text(encoding="utf-8")
        for m in DEFINED.finditer(text):
            out[m.group(1)] = (path, text.count("\n", 0, m.start()) + 1)
    return out
