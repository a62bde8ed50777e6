"""The view trees: node types, named constructors, the shared grammar
tables, the visit tables and the element classes' view-tree builders.

Tables:
  viewcore/tree/grammar.tbl      the shared symbol VIEWROOT and the empty rule
  <folder>/<view>_grammar.tbl
                            one per view: [symbols] (code, name) and
                            [rules] (no, name, kind, lhs, rhs, attrs)
  model/model.tbl           [types], [attributes], [views] and [builders]
  <folder>/<view>_visits.tbl
                            optional, a view's visit procedures: [visits]
                            (rule, visit, proc); proc "-" names the
                            procedure _VS<visit><rule>, defined by the view

Every constructor family is written once in viewcore/tree/constructors.h; what
is generated here is names, numbers and tables.

Writes
  viewcore/tree/grammar_tables.gen.cpp   LHSMAP, RULES, SYMBOL_NAMES, UNIT_RULES,
                                    LISTS, VS1MAP..VS4MAP
  <folder>/<view>_nodes.gen.h       rule and symbol numbers, _TS/_TP types
  <folder>/<view>_constructors.gen.h/.cpp
                                    the view's named constructors
  (the shared table's files are viewcore/tree/shared_*.gen.*)
  model/builders_<view>.gen.cpp     getTreeNode_<view> of every class with a
                                    builder for the view, and the start method
"""
import re
from pathlib import Path

from families.model import read_model
from families.rule_names import alias_lines, chain_aliases
from output import LINE_BACK, line_marked
from families.visit_kit import ViewVisits, defined_visits
from table import TableError

REPO = Path(__file__).resolve().parents[3]
NUMBERING = ("rules", "symbols", "visits2", "visits3", "visits4")
# The visit procedures of the evaluator (viewcore/tree/evaluator.h) that
# views name in their visits tables.
SHARED_VISITS = {"_VS0Empty", "_VS1passToChild", "_VS2passToChild", "_VS1cellThenRest", "_VS2cellThenRest",
                 "_VS2restOfList"}
KINDS = ("element", "leaf", "grouped", "owner", "chain", "cell", "end", "root", "empty")
VALUE_TYPES = {
    "int": None, "VLPoint": "runtime/geometry.h", "VLRegion": "runtime/geometry.h",
    "VLPointArray": "runtime/geometry.h", "VLString": "runtime/vl_value.h",
    "VLList": "runtime/vl_value.h", "VLBoolean": "runtime/vl_value.h", "VLInt": "runtime/vl_value.h",
    "VLObjectPointer": "runtime/vl_handle.h", "VisIntVector": "viewcore/drawing/vis_vectors.h",
    "VisFloatVector": "viewcore/drawing/vis_vectors.h", "DefTableKey": "runtime/deftable.h",
}
POINTER_CLASSES = ("ObservedType", "VLRegion", "VisContainerInterface2", "VisContainerPosition2",
                   "VisDrawingTrafo", "NonOverlappingSolver", "AggregateRelation", "VLObjectPointer",
                   "VLPoint", "VLString", "VLList", "VLBoolean", "VLHashtable")
# Those of them declared as struct, so declared ahead as they are defined.
POINTER_STRUCTS = ("VisContainerPosition2",)


class Numbering:
    """The counts of rules and symbols and the visit bounds: bounds[k] is
    the first rule with fewer than k visits (bounds[1] is the rule count)."""

    def __init__(self, tables):
        held = [t for t in tables if "numbering" in t.sections]
        if len(held) != 1:
            raise TableError("[numbering] stands in one table, not in %d: %s"
                               % (len(held), ", ".join(t.path.name for t in held) or "none of the tables"))
        table = held[0]
        where = "%s:%d" % (table.path.name, table.section_lines["numbering"])
        values = {}
        for r in table.rows("numbering"):
            if r["name"] not in NUMBERING or r["name"] in values:
                raise TableError("%s: [numbering]: bad or repeated entry %r" % (r.where, r["name"]))
            if not r["value"].isdigit():
                raise TableError("%s: [numbering]: %s %r is no count" % (r.where, r["name"], r["value"]))
            values[r["name"]] = int(r["value"])
        if set(values) != set(NUMBERING):
            raise TableError("%s: [numbering] needs %s" % (where, ", ".join(n for n in NUMBERING if n not in values)))
        self.rules = values["rules"]
        self.symbols = values["symbols"]
        self.bounds = {1: self.rules, 2: values["visits2"], 3: values["visits3"], 4: values["visits4"]}
        if not self.rules >= self.bounds[2] >= self.bounds[3] >= self.bounds[4] >= 0:
            raise TableError("%s: [numbering]: the visit bounds must fall" % where)

    def visits_of(self, no):
        return 4 if no < self.bounds[4] else 3 if no < self.bounds[3] else 2 if no < self.bounds[2] else 1

    def header(self):
        b = self.bounds
        return "\n".join([
            "// The numbering of rules and symbols that all views share.",
            "#ifndef WEBVL_VIEWCORE_TREE_NUMBERING_GEN_H",
            "#define WEBVL_VIEWCORE_TREE_NUMBERING_GEN_H", "",
            "constexpr int RULE_COUNT = %d;" % self.rules,
            "constexpr int SYMBOL_COUNT = %d;" % self.symbols,
            "// Rules below VISIT_BOUNDS[k] have at least k visits.",
            "constexpr int VISIT_BOUNDS[5] = {RULE_COUNT, RULE_COUNT, %d, %d, %d};" % (b[2], b[3], b[4]),
            "", "#endif", ""])


class Rule:
    def __init__(self, row, where, view, numbering):
        self.where = where
        self.numbering = numbering
        self.view = view
        try:
            self.no = int(row["no"])
        except ValueError:
            raise TableError("%s: bad rule number" % where)
        self.name = row["name"]
        self.kind = row["kind"]
        if self.kind not in KINDS:
            raise TableError("%s: bad kind %r" % (where, self.kind))
        self.lhs = row["lhs"]
        self.rhs = row["rhs"].split() if row["rhs"] else []
        self.attrs = []
        for item in row["attrs"].split():
            name, _, ty = item.partition(":")
            if not name or not ty:
                raise TableError("%s: bad attribute %r" % (where, item))
            self.attrs.append((name, ty))
        if not 0 <= self.no < numbering.rules:
            raise TableError("%s: rule number out of range" % where)
        self.list = -1

    @property
    def cls(self):
        """The element class of an element rule."""
        prefix = "p%s_" % self.view
        if self.kind != "element" or not self.name.startswith(prefix):
            raise TableError("%s: ME* on a rule that is not an element rule" % self.where)
        return self.name[len(prefix):]

    @property
    def visits(self):
        return self.numbering.visits_of(self.no)


class Grammar:
    """One table's symbols and rules; view is None for the shared table."""

    def __init__(self, table, numbering):
        self.path = table.path
        self.symbols = {}
        self.rules = []
        self.symbol_rows = {}  # symbol -> its row, "file.tbl:LINE"
        for row in table.rows("symbols"):
            where = "%s:%d" % (table.path.name, row["_line"])
            if not row["code"].isdigit():
                raise TableError("%s: bad symbol code %r" % (where, row["code"]))
            code = int(row["code"])
            if row["name"] in self.symbols:
                raise TableError("%s: symbol %s twice" % (where, row["name"]))
            self.symbols[row["name"]] = code
            self.symbol_rows[row["name"]] = where
        roots = [r for r in table.rows("rules") if r["kind"] == "root"]
        self.view = roots[0]["name"][len("pVIEWROOT_"):] if roots else None
        if len(roots) > 1:
            raise TableError("%s:%d: more than one view root" % (table.path.name, roots[1]["_line"]))
        for row in table.rows("rules"):
            where = "%s:%d" % (table.path.name, row["_line"])
            self.rules.append(Rule(row, where, self.view, numbering))
            self.rules[-1].row = (table.path, row["_line"])
        rel = table.path.resolve().parent.relative_to(REPO)
        self.folder = str(rel).replace("\\", "/")
        self.stem = "%s/%s" % (self.folder, self.view or "shared")


def c_type(rule, ty):
    if ty == "ME*":
        return "ME%s*" % rule.cls
    if ty in VALUE_TYPES:
        return ty
    if ty.endswith("*") and (ty[:-1] in POINTER_CLASSES or ty[:-1] == "_SZAT0"):
        return ty
    raise TableError("%s: unknown attribute type %s" % (rule.where, ty))


class World:
    def __init__(self, tables):
        self.grammars = []
        self.model = None
        self.visit_tables = {}
        self.shared_tables = {}
        self.num = Numbering(tables)
        for t in tables:
            if "rules" in t.sections:
                self.grammars.append(Grammar(t, self.num))
            if "types" in t.sections:
                self.model = t
            if t.path.name.endswith("_visits.tbl"):
                self.visit_tables[t.path.name[:-len("_visits.tbl")]] = t
            if "lists" in t.sections and "view" in t.columns.get("lists", []):
                self.shared_tables["lists"] = t
            if "columntypes" in t.sections:
                self.shared_tables["columntypes"] = t
            if "drawings" in t.sections and "drawnFor" in t.columns.get("drawings", []):
                self.shared_tables["drawings"] = t
        if self.model is None:
            raise TableError("the model's table is missing")
        self.order, self.types = read_model([self.model])
        self.views = [(r["view"], r["root"]) for r in self.model.rows("views")]
        self.builder_rows = self.model.rows("builders") if "builders" in self.model.sections else []
        self.symbol_name = {}
        self.symbol_code = {}
        self.symbol_where = {}
        for g in self.grammars:
            for name, code in g.symbols.items():
                where = g.symbol_rows[name]
                if not 0 <= code < self.num.symbols:
                    raise TableError("%s: symbol %s code out of range" % (where, name))
                if code in self.symbol_name:
                    other = self.symbol_name[code]
                    raise TableError("%s: symbol code %d of %s is taken by %s (%s)"
                                       % (where, code, name, other, self.symbol_where[other]))
                if name in self.symbol_code:
                    raise TableError("%s: symbol %s stands twice (%s)" % (where, name, self.symbol_where[name]))
                self.symbol_where[name] = where
                self.symbol_name[code] = name
                self.symbol_code[name] = code
        self.rule_by_no = {}
        self.rule_by_name = {}
        for g in self.grammars:
            for r in g.rules:
                if r.no in self.rule_by_no:
                    raise TableError("%s: rule number %d taken by %s" % (r.where, r.no, self.rule_by_no[r.no].name))
                if r.name in self.rule_by_name:
                    raise TableError("%s: rule %s stands twice" % (r.where, r.name))
                for s in [r.lhs] + r.rhs:
                    if s not in self.symbol_code:
                        raise TableError("%s: unknown symbol %s" % (r.where, s))
                self.rule_by_no[r.no] = r
                self.rule_by_name[r.name] = r
        self.check_kinds()
        self.check_symbols()
        self.build_lists()
        self.visits = {}
        self.view_visits = []
        self.twin_instances = {}
        self.check_twins()
        for g in self.grammars:
            if g.view is None:
                continue
            self.view_visits.append(ViewVisits(self, g, self.visit_tables.get(g.view), self.shared_tables))
        for vv in self.view_visits:
            for twin, k, visit, where in self.twin_instances.get(vv.view, []):
                vv.twin_instance(twin, k, visit, where)
            vv.finish_readonly()
            for key, proc in vv.registered.items():
                self.visits[key] = proc
        self.check_twin_visits()
        for name in self.visit_tables:
            if name not in [g.view for g in self.grammars]:
                t = self.visit_tables[name]
                raise TableError("%s:%d: no view %s" % (t.path.name, min(t.section_lines.values(), default=1), name))

    def check_twins(self):
        """The twins of each view's rules: a rule shares its visits with its
        twin rule of another view. [twinview] of a visits table (view) names
        the view whose rules pair with this view's by name: the rule's name
        with the twin view's name in place of its own; [twins] (rule, twin)
        lists the pairs whose names do not follow that pattern. Twins agree
        in kind, in their children (the symbols after the view's name) and
        in their node attributes: a listed pair that does not is an error, a
        named pair that does not is no pair (twin_faults says why)."""
        self.aliases = {}
        for g in self.grammars:
            self.aliases.update(chain_aliases(g.rules))
        self.rule_by_pairing_name = {self.pairing_name(r): r for r in self.rule_by_name.values()}
        self.twin_of = {}      # rule name -> its twin rule
        self.twin_faults = {}  # rule name -> why its named counterpart is no twin
        self.twin_pairs = []
        for view, t in self.visit_tables.items():
            for row in t.rows("twinview") if "twinview" in t.sections else []:
                where = "%s:%d" % (t.path.name, row["_line"])
                other = row["view"]
                if other == view or not any(g.view == other for g in self.grammars):
                    raise TableError("%s: the twin view is another view, not %r" % (where, other))
                # A numbered chain rule pairs by its alias, the name of the slot it fills.
                for a in sorted((r for r in self.rule_by_name.values() if r.view == view
                                 and view in self.pairing_name(r)), key=lambda r: r.no):
                    b = self.rule_by_pairing_name.get(self.pairing_name(a).replace(view, other))
                    if b is None:
                        continue
                    fault = twin_fault(a, b)
                    if fault:
                        self.twin_faults[a.name] = fault
                    else:
                        self.pair_twins(a, b, where)
            for row in t.rows("twins") if "twins" in t.sections else []:
                where = "%s:%d" % (t.path.name, row["_line"])
                a = self.rule_by_name.get(row["rule"]) or self.rule_by_pairing_name.get(row["rule"])
                b = self.rule_by_name.get(row["twin"]) or self.rule_by_pairing_name.get(row["twin"])
                if a is None or b is None:
                    raise TableError("%s: unknown rule %s" % (where, row["rule"] if a is None else row["twin"]))
                if a.view != view or b.view == view:
                    raise TableError("%s: a twin pairs a rule of %s with one of another view" % (where, view))
                if a.view in a.name and a.name.replace(a.view, b.view) == b.name:
                    raise TableError("%s: twins %s and %s follow the names' pattern: name %s in [twinview]"
                                       " instead" % (where, a.name, b.name, b.view))
                fault = twin_fault(a, b)
                if fault:
                    raise TableError("%s: %s" % (where, fault))
                self.pair_twins(a, b, where)

    def check_twin_visits(self):
        """Twins' visits are served alike (the same kit row, the view's name
        aside, the same twin visit, or each hand-written or the walker's),
        unless a [twinunlike] row of either view declares the difference."""
        by_view = {vv.view: vv for vv in self.view_visits}
        for a, b in self.twin_pairs:
            va, vb = by_view[a.view], by_view[b.view]
            for k in range(1, max(a.visits, b.visits) + 1):
                sa, wa = va.served.get((a.no, k), (None, None))
                sb, wb = vb.served.get((b.no, k), (None, None))
                declared = va.unlike.get((a.no, k)) or vb.unlike.get((b.no, k))
                if sa == sb and declared:
                    raise TableError("%s: visit %d of %s and of %s are alike: no row" % (declared, k, a.name, b.name))
                if sa != sb and not declared:
                    raise TableError("%s: visit %d of %s is served otherwise than its twin %s's (%s): declare it"
                                       " in [twinunlike]" % (wa or wb, k, a.name if wa else b.name,
                                                             b.name if wa else a.name, wb or "the shared walker"))

    def pairing_name(self, r):
        """The name a rule pairs by: its alias, or its own name."""
        return self.aliases.get(r.name, r.name)

    def pair_twins(self, a, b, where):
        for r, twin in ((a, b), (b, a)):
            if r.name in self.twin_of:
                raise TableError("%s: %s has a twin already, %s" % (where, r.name, self.twin_of[r.name].name))
            self.twin_of[r.name] = twin
        self.twin_pairs.append((a, b))

    def check_kinds(self):
        for r in self.rule_by_no.values():
            n = len(r.rhs)
            ok = {"element": True, "leaf": n == 0, "grouped": 1 <= n <= 3, "owner": n == 1,
                  "chain": n == 1, "cell": n == 2 and r.rhs[1] == r.lhs, "end": n == 0,
                  "root": n == 1 and r.lhs == "VIEWROOT", "empty": n == 0}[r.kind]
            if not ok or n > 16:
                raise TableError("%s: right-hand side does not fit a %s rule" % (r.where, r.kind))

    def check_symbols(self):
        by_lhs = {}
        for r in self.rule_by_no.values():
            by_lhs.setdefault(r.lhs, []).append(r)
        for sym, rules in by_lhs.items():
            if sym == "VIEWROOT":
                continue
            if len({tuple(r.attrs) for r in rules}) != 1:
                raise TableError("%s: the rules of %s differ in their attributes" % (rules[0].where, sym))
            if len({r.visits for r in rules}) != 1:
                raise TableError("%s: the rules of %s differ in their visits" % (rules[0].where, sym))
        self.by_lhs = by_lhs

    def build_lists(self):
        """Lists by owner rule: the list symbol, its end and its cells."""
        self.lists = []
        for r in sorted(self.rule_by_no.values(), key=lambda r: r.no):
            if r.kind != "owner":
                continue
            sym = r.rhs[0]
            members = self.by_lhs.get(sym, [])
            ends = [m for m in members if m.kind == "end"]
            cells = sorted([m for m in members if m.kind == "cell"], key=lambda m: m.no)
            if len(ends) != 1 or len(ends) + len(cells) != len(members) or not cells:
                raise TableError("%s: list %s needs one end and its cells" % (r.where, sym))
            r.list = len(self.lists)
            for m in members:
                m.list = r.list
            self.lists.append((r, sym, ends[0], cells))

    def unit_rules(self, sym):
        return sorted([r for r in self.by_lhs.get(sym, [])
                       if r.kind in ("chain", "root") or (r.kind == "grouped" and len(r.rhs) == 1)],
                      key=lambda r: r.no)


# ---- node types -------------------------------------------------------------

def node_type(rule):
    return "_TP" + rule.name


def descs(rule):
    return ["_desc%d" % (i + 1) for i in range(len(rule.rhs))]


def slot_accessors(rule):
    """An element's children by the names of the slots they fill,
    slot_<role>(), for the visits that pick a child."""
    prefix = rule.lhs + "_"
    return ["    NODEPTR slot_%s() const { return %s; }" % (s[len(prefix):], d)
            for s, d in zip(rule.rhs, descs(rule)) if s.startswith(prefix)]


def nodes_header(world, g):
    guard = "WEBVL_%s_NODES_GEN_H" % g.stem.upper().replace("/", "_")
    includes = {"viewcore/tree/constructors.h"}
    forwards = set()
    for r in g.rules:
        for _, ty in r.attrs:
            ct = c_type(r, ty)
            if ct in VALUE_TYPES and VALUE_TYPES[ct]:
                includes.add(VALUE_TYPES[ct])
            elif ct.endswith("*"):
                base = ct[:-1]
                if base == "_SZAT0":
                    includes.add("runtime/zat_node.h")
                elif base not in VALUE_TYPES:
                    forwards.add(base)
    lines = ["// Rule and symbol numbers and node types of the %s view." % (g.view or "shared"),
             "#ifndef " + guard, "#define " + guard, ""]
    lines += ['#include "%s"' % i for i in sorted(includes)]
    lines += ["", "#include <cstdint>", ""]
    lines += ["%s %s;" % ("struct" if f in POINTER_STRUCTS else "class", f) for f in sorted(forwards)]
    lines.append("")
    for name, code in sorted(g.symbols.items(), key=lambda x: x[1]):
        lines.append("constexpr int SYM_%s = %d;" % (name, code))
    lines.append("")
    for r in sorted(g.rules, key=lambda r: r.no):
        lines.append("constexpr int RULE_%s = %d;" % (r.name, r.no))
    lines.append("")
    # Symbol records: the attributes every rule of the symbol shares.
    done = set()
    for r in sorted(g.rules, key=lambda r: r.no):
        if r.lhs in done or r.lhs == "VIEWROOT" or r.kind in ("cell", "end"):
            continue
        done.add(r.lhs)
        record = ["struct _TS%s : NODEPTR_struct {" % r.lhs]
        for name, ty in r.attrs:
            ct = c_type(r, ty)
            init = "{static_cast<Tclinter_Object*>(nullptr)}" if ct == "VLObjectPointer" else ""
            record.append("    %s _AT%s%s;" % (ct, name, init))
        lines += line_marked(record + ["};", "typedef _TS%s* _TSP%s;" % (r.lhs, r.lhs)], *r.row)
        lines += [LINE_BACK, ""]
    for r in sorted(g.rules, key=lambda r: r.no):
        t = node_type(r)
        if r.kind in ("cell", "end"):
            lines += line_marked(["typedef vt::ListNode %s;" % t], *r.row)
            continue
        base = "NODEPTR_struct" if r.lhs == "VIEWROOT" else "_TS" + r.lhs
        fields = ["    NODEPTR %s;" % d for d in descs(r)]
        if r.kind == "element":
            fields.append("    std::intptr_t _ATTERM_1;")
            fields += slot_accessors(r)
        if fields:
            lines += line_marked(["struct %s : %s {" % (t, base)] + fields + ["};"], *r.row)
        else:
            lines += line_marked(["struct %s : %s {};" % (t, base)], *r.row)
    lines += [LINE_BACK, ""] + alias_lines(g.rules) + ["#endif", ""]
    return "\n".join(lines)


# ---- constructors -----------------------------------------------------------

def ctor_name(r):
    return "Mk" + r.name


def list_names(owner):
    """Names of a list's join, cell and element constructors."""
    return "Mk2" + owner.name, "_Elem" + owner.name


def cell_ctor_name(cell):
    # LST_<view>_<Elem>p<view>_<Owner>_<list> -> _Mk<view>_<Elem>p<view>_<Owner>_<list>
    return "_Mk" + cell.name[len("LST_"):]


def coercion_name(sym):
    return "Mk" + sym


def constructor_decls(world, g):
    lines = []
    view_syms = sorted(g.symbols.items(), key=lambda x: x[1])
    for r in sorted(g.rules, key=lambda r: r.no):
        if r.kind == "element":
            args = ["POSITION* pos", "std::intptr_t term"] + ["NODEPTR c%d" % (i + 1) for i in range(len(r.rhs))]
        elif r.kind == "grouped":
            args = ["POSITION* pos"] + ["NODEPTR c%d" % (i + 1) for i in range(len(r.rhs))]
        elif r.kind in ("leaf", "empty"):
            args = ["POSITION* pos"]
        elif r.kind in ("chain", "root"):
            args = ["POSITION* pos", "NODEPTR n"]
        elif r.kind == "owner":
            args = ["POSITION* pos", "NODEPTR l"]
        else:
            continue
        decl = ["NODEPTR %s(%s);" % (ctor_name(r), ", ".join(args))]
        if r.kind == "owner":
            join, elem = list_names(r)
            decl.append("NODEPTR %s(POSITION* pos, NODEPTR l, NODEPTR r);" % join)
            decl.append("NODEPTR %s(POSITION* pos, NODEPTR n);" % elem)
            decl.append("NODEPTR %sOver(NODEPTR head);" % ctor_name(r))
        lines += line_marked(decl, *r.row)
    for r in sorted(g.rules, key=lambda r: r.no):
        if r.kind == "cell":
            lines += line_marked(["NODEPTR %s(POSITION* pos, NODEPTR e);" % cell_ctor_name(r)], *r.row)
    lines += [LINE_BACK, ""]
    lines.append("// Coercions: the node where the symbol is required, or null.")
    for name, code in view_syms:
        lines.append("inline NODEPTR %s(POSITION* pos, NODEPTR n) { return vt::coerce(pos, n, %d); }"
                     % (coercion_name(name), code))
    return lines


def constructors_header(world, g):
    guard = "WEBVL_%s_CONSTRUCTORS_GEN_H" % g.stem.upper().replace("/", "_")
    lines = ["// The named node constructors and coercions of the %s view." % (g.view or "shared"),
             "#ifndef " + guard, "#define " + guard, "",
             '#include "viewcore/tree/constructors.h"', "", "#include <cstdint>", ""]
    lines += constructor_decls(world, g)
    lines += ["", "#endif", ""]
    return "\n".join(lines)


def constructor_defs(world, g):
    lines = ["// The named node constructors of the %s view: instances of the shared"
             % (g.view or "shared"), "// constructor families.",
             '#include "%s_constructors.gen.h"' % g.stem,
             '#include "%s_nodes.gen.h"' % g.stem, ""]
    for r in sorted(g.rules, key=lambda r: r.no):
        t = node_type(r)
        members = "".join(", &%s::%s" % (t, d) for d in descs(r))
        cs = ", ".join("c%d" % (i + 1) for i in range(len(r.rhs)))
        if r.kind == "element":
            params = ", ".join(["POSITION* pos", "std::intptr_t term"] + ["NODEPTR c%d" % (i + 1) for i in range(len(r.rhs))])
            call = "vt::mkClass<%s%s>(pos, %d, term%s)" % (t, members, r.no, (", " + cs) if cs else "")
        elif r.kind == "grouped":
            params = ", ".join(["POSITION* pos"] + ["NODEPTR c%d" % (i + 1) for i in range(len(r.rhs))])
            call = "vt::mkGrouped<%s%s>(pos, %d, %s)" % (t, members, r.no, cs)
        elif r.kind in ("leaf", "empty"):
            params, call = "POSITION* pos", "vt::mkLeaf<%s>(pos, %d)" % (t, r.no)
        elif r.kind in ("chain", "root"):
            params, call = "POSITION* pos, NODEPTR n", "vt::mkUnit<%s>(pos, %d, n)" % (t, r.no)
        elif r.kind == "owner":
            params, call = "POSITION* pos, NODEPTR l", "vt::mkOwner<%s>(pos, %d, %d, l)" % (t, r.no, r.list)
            join, elem = list_names(r)
            lines += line_marked([
                "NODEPTR %s(POSITION* pos, NODEPTR l, NODEPTR r) { return vt::listJoin(pos, %d, l, r); }"
                % (join, r.list),
                "NODEPTR %s(POSITION* pos, NODEPTR n) { return vt::listElement(pos, %d, n); }"
                % (elem, r.list),
                "NODEPTR %sOver(NODEPTR head) { return vt::mkOwnerOver<%s>(%d, head); }"
                % (ctor_name(r), t, r.no)], *r.row)
        elif r.kind == "cell":
            params, call = "POSITION* pos, NODEPTR e", "vt::listCell(pos, %d, e)" % r.no
            lines += line_marked(["NODEPTR %s(%s) { return %s; }" % (cell_ctor_name(r), params, call)], *r.row)
            continue
        else:
            continue
        lines += line_marked(["NODEPTR %s(%s) { return %s; }" % (ctor_name(r), params, call)], *r.row)
    lines += [LINE_BACK, ""]
    return "\n".join(lines)


# ---- shared tables -----------------------------------------------------------

def visit_entry(world, r, k):
    if (r.no, k) in world.visits:
        return world.visits[(r.no, k)]
    if r.kind == "root" and k == 1:
        return "_VS1passToChild"
    # A rule without children has nothing to walk: the walkers skip what
    # is _VS0Empty without entering it.
    if r.kind in ("end", "empty") or not r.rhs:
        return "_VS0Empty"
    return "_VSwalk%d" % k


def tables_source(world):
    lines = ["// The grammar tables that all views share.",
             '#include "viewcore/tree/evaluator.h"', '#include "viewcore/tree/grammar.h"', ""]
    for g in world.grammars:
        lines.append('#include "%s_constructors.gen.h"' % g.stem)
        lines.append('#include "%s_nodes.gen.h"' % g.stem)
    num = world.num
    lines += ["", "int const LHSMAP[RULE_COUNT] = {"]
    for no in range(num.rules):
        r = world.rule_by_no.get(no)
        lines.append("    %d,%s" % (world.symbol_code[r.lhs] if r else 0, "  // " + r.name if r else ""))
    lines += ["};", "", "namespace vt {", "", "namespace {", ""]
    for no in sorted(world.rule_by_no):
        r = world.rule_by_no[no]
        if r.rhs:
            lines.append("int const rhs%d[] = {%s};" % (no, ", ".join(str(world.symbol_code[s]) for s in r.rhs)))
    lines.append("")
    for i, (owner, sym, end, cells) in enumerate(world.lists):
        kinds = ", ".join("{%d, %d}" % (world.symbol_code[c.rhs[0]], c.no) for c in cells)
        lines.append("ListKind const kinds%d[] = {%s};" % (i, kinds))
    lines.append("")
    unit_syms = []
    for code in sorted(world.symbol_name):
        units = world.unit_rules(world.symbol_name[code])
        if units:
            unit_syms.append(code)
            lines.append("UnitRule const units%d[] = {%s};" % (code, ", ".join(
                "{%d, &%s}" % (world.symbol_code[u.rhs[0]], ctor_name(u)) for u in units)))
    lines += ["", "}  // namespace", "", "RuleInfo const RULES[RULE_COUNT] = {"]
    for no in range(num.rules):
        r = world.rule_by_no.get(no)
        if not r:
            lines.append('    {"", RuleKind::unused, 0, nullptr, nullptr, -1},')
            continue
        t = node_type(r)
        if r.rhs:
            members = "".join(", &%s::%s" % (t, d) for d in descs(r))
            children = "&childrenOf<%s%s>" % (t, members)
            rhs = "rhs%d" % no
        else:
            children, rhs = "nullptr", "nullptr"
        lines.append('    {"%s", RuleKind::%s, %d, %s, %s, %d},' % (r.name, r.kind, len(r.rhs), rhs, children, r.list))
    lines += ["};", "", "char const* const SYMBOL_NAMES[SYMBOL_COUNT] = {"]
    for code in range(num.symbols):
        lines.append('    "%s",' % world.symbol_name.get(code, ""))
    lines += ["};", "", "UnitRules const UNIT_RULES[SYMBOL_COUNT] = {"]
    for code in range(num.symbols):
        lines.append("    {units%d, %d}," % (code, len(world.unit_rules(world.symbol_name[code])))
                     if code in unit_syms else "    {nullptr, 0},")
    lines += ["};", "", "ListInfo const LISTS[] = {"]
    for i, (owner, sym, end, cells) in enumerate(world.lists):
        lines.append("    {%d, %d, %d, kinds%d, %d},  // %s" % (owner.no, world.symbol_code[sym], end.no, i,
                                                             len(cells), owner.name))
    lines += ["};", "int const LIST_COUNT = %d;" % len(world.lists), "", "}  // namespace vt", ""]
    shared = SHARED_VISITS
    own = sorted(set(world.visits.values()) - shared)
    if own:
        lines.append("// The views' own visit procedures.")
        lines += ["void %s(NODEPTR node, void* ctx);" % p for p in own]
        lines.append("")
    for k in (1, 2, 3, 4):
        lines.append("VisitProc const VS%dMAP[VISIT_BOUNDS[%d]] = {" % (k, k))
        for no in range(num.bounds[k]):
            r = world.rule_by_no.get(no)
            lines.append("    &%s," % (visit_entry(world, r, k) if r else "_VS0Empty"))
        lines += ["};", ""]
    return "\n".join(lines)


# ---- builders -----------------------------------------------------------------

def full_attributes(world, ty):
    chain = []
    t = ty
    while t:
        chain.append(t)
        t = world.types[t.supertype] if t.supertype else None
    return [a for t in reversed(chain) for a in t.attributes]


def builder_children(world, ty, view, departure, at):
    """(slot name, how, detail) per child: how is leaf, keyword, required,
    list (detail: the attribute) or grouped (detail: its own children); at
    names the model's row of the builder."""
    attrs = {a.role: a for a in full_attributes(world, ty)}
    items = [a.role for a in full_attributes(world, ty)] if departure is None else departure
    children = []
    for item in items:
        if item.endswith(")") and "(" in item:
            name, _, inner = item[:-1].partition("(")
            children.append((name, "grouped", builder_children(world, ty, view, inner.split(","), at)))
            continue
        name, _, mark = item.partition(":")
        if mark == "keyword":
            children.append((name, "keyword", None))
            continue
        if mark or name not in attrs:
            raise TableError("%s: builder of %s in %s: unknown child %r" % (at, ty.name, view, item))
        a = attrs[name]
        if a.kind != "list":
            children.append((name, "leaf", a))
        elif a.mult == "%" or (a.mult == "!" and view == "codeGen"):
            children.append((name, "required", a))
        else:
            children.append((name, "list", a))
    return children


def child_code(world, g, ty, children, lines, prefix, at):
    """Lines that make the children in order; returns their variables. A
    fault names the builder's row, at (a grouped slot's rule that differs,
    its own row)."""
    view = g.view
    tree = "&GeneratedLanguageObject::getTreeNode_%s" % view
    names = []
    for i, (name, how, detail) in enumerate(children, 1):
        var = "%s%d" % (prefix, i)
        slot = "p%s_%s_%s" % (view, ty.name, name)
        sym = "%s_%s_%s" % (view, ty.name, name)
        slot_rule = world.rule_by_name.get(slot)
        where = "%s: builder of %s in %s" % (at, ty.name, view)
        if how in ("leaf", "keyword"):
            if not slot_rule or slot_rule.kind != "leaf":
                raise TableError("%s: %s must be a leaf rule of %s" % (where, slot, g.path.name))
            expr = "Mk%s(nullptr)" % slot
        elif how == "required":
            if slot_rule or not world.unit_rules(sym):
                raise TableError("%s: %s must be held by chain rules of %s" % (where, sym, g.path.name))
            expr = "vt::buildRequired(getAttr_%s(), %s)" % (name, tree)
        elif how == "list":
            if not slot_rule or slot_rule.kind != "owner":
                raise TableError("%s: %s must be a list owner of %s" % (where, slot, g.path.name))
            expr = "vt::buildList(getAttr_%s(), %s, %d, &Mk%sOver)" % (name, tree, slot_rule.list, slot)
        else:
            if not slot_rule or slot_rule.kind != "grouped":
                raise TableError("%s: %s must be a grouped slot of %s" % (where, slot, g.path.name))
            expect = ["%s_%s_%s" % (view, ty.name, n) for n, _, _ in detail]
            if expect != slot_rule.rhs:
                raise TableError("%s: grouped slot %s makes %s, the rule wants %s"
                                   % (slot_rule.where, slot, " ".join(expect), " ".join(slot_rule.rhs)))
            inner = child_code(world, g, ty, detail, lines, var + "_", at)
            expr = "Mk%s(nullptr, %s)" % (slot, ", ".join(inner))
        lines.append("    NODEPTR %s = %s;" % (var, expr))
        names.append(var)
    return names


def builder(world, g, ty, departure, row):
    view = g.view
    at = "%s:%d" % (row[0].name, row[1])
    rule = world.rule_by_name.get("p%s_%s" % (view, ty.name))
    if rule is None or rule.kind != "element":
        raise TableError("%s: no element rule p%s_%s in %s for the builder" % (at, view, ty.name, g.path.name))
    children = builder_children(world, ty, view, departure, at)
    expect = ["%s_%s_%s" % (view, ty.name, name) for name, _, _ in children]
    if expect != rule.rhs:
        raise TableError("%s: builder of %s makes %s, the rule wants %s"
                           % (rule.where, ty.name, " ".join(expect), " ".join(rule.rhs)))
    lines = ["NODEPTR %s::getTreeNode_%s()" % (ty.cls, view), "{"]
    names = child_code(world, g, ty, children, lines, "c", at)
    args = ["nullptr", "vt::termOf(this)"] + names
    lines += ["    return Mk%s(%s);" % (rule.name, ", ".join(args)), "}"]
    return "\n".join(line_marked(lines, *row) + [LINE_BACK, ""])


def builders_source(world, view, root, g):
    lines = ["// The view-tree builders of the %s view and its start method." % view,
             '#include "model/elements.gen.h"', '#include "model/tree_builders.h"',
             '#include "viewcore/tree/view_run.h"', '#include "%s_constructors.gen.h"' % g.stem, ""]
    departures = {}
    for row in world.builder_rows:
        if row["view"] == view:
            if row["type"] in departures:
                raise TableError("%s: builder of %s in %s stands twice (model.tbl:%d)"
                                   % (row.where, row["type"], view, departures[row["type"]][1][1]))
            departures[row["type"]] = (row["children"].split() if row["children"] else [],
                                       (world.model.path, row["_line"]))
    for name, (_, (path, line)) in departures.items():
        if name not in world.types or view not in world.types[name].views:
            raise TableError("%s:%d: builder of %s in %s for a class without one" % (path.name, line, name, view))
    covered = set()
    for ty in world.order:
        if view in ty.views:
            # Marked as the type's row, or as its builder's row where it has one.
            departure, row = departures.get(ty.name, (None, ty.row))
            lines.append(builder(world, g, ty, departure, row))
            covered.add(ty.name)
    for r in g.rules:
        if r.kind == "element" and r.cls not in covered:
            raise TableError("%s: element rule %s has no builder in the model" % (r.where, r.name))
    lines += ["void ME%s::startProcessor_%s()" % (root, view), "{",
              '    vt::runView("%s", [this] { return getTreeNode_%s(); }, &MkpVIEWROOT_%s);' % (view, view, view),
              "}", ""]
    return "\n".join(lines)


GENERATED_NAME = re.compile(r"^rule_[0-9]+$")


def twin_member(r):
    """A twin rule's name in its view's twin type, the view's name replaced
    by V; a chain rule with a numbered name is named after the slot it
    fills (rule_146 of webPageView: chain_V_FormularTextElement_condition),
    so that twins whose numbers differ share one name."""
    if r.kind == "chain" and GENERATED_NAME.match(r.name):
        return "chain_" + r.lhs.replace(r.view, "V")
    return r.name.replace(r.view, "V")


def twin_fault(a, b):
    """Why rules a and b of two views are no twins; None when they agree."""
    def unview(symbol, view):
        return symbol.replace(view, "@")
    if a.kind != b.kind:
        return "twins %s and %s differ in kind (%s, %s)" % (a.name, b.name, a.kind, b.kind)
    if twin_member(a) != twin_member(b):
        return "twins %s and %s differ in their names beside the view's" % (a.name, b.name)
    if [unview(x, a.view) for x in a.rhs] != [unview(x, b.view) for x in b.rhs]:
        return "twins %s and %s differ in their children" % (a.name, b.name)
    if a.attrs != b.attrs:
        return "twins %s and %s differ in their attributes" % (a.name, b.name)
    return None


def twin_members(world):
    """View -> its rules that have a twin in another view."""
    out = {}
    for a, b in world.twin_pairs:
        out.setdefault(a.view, []).append(a)
        out.setdefault(b.view, []).append(b)
    return out


def twin_header(g, rules):
    """The per-view type of a view's twin rules: the node type, rule and
    left-hand symbol of each under a name with the view's name replaced by
    V, so that a visit written once as a template over it serves each twin."""
    view = g.view
    name = "%sTwin" % view
    guard = "WEBVL_%s_TWIN_GEN_H" % g.stem.upper().replace("/", "_")
    lines = ["// The %s view's twin rules, for visits written once for twin views." % view,
             "#ifndef " + guard, "#define " + guard, "",
             '#include "%s_nodes.gen.h"' % g.stem, "", "struct %s {" % name]
    syms = set()
    for r in sorted({r.no: r for r in rules}.values(), key=lambda r: r.no):
        member = twin_member(r)
        lines.append("    using %s = %s;" % (member, node_type(r)))
        lines.append("    static constexpr int RULE_%s = RULE_%s;" % (member, r.name))
        if r.lhs not in syms:
            syms.add(r.lhs)
            lines.append("    static constexpr int SYM_%s = SYM_%s;" % (r.lhs.replace(view, "V"), r.lhs))
    lines += ["};", "", "#endif", ""]
    return "\n".join(lines)


def check_sources(world, sources):
    """Every visit function a view folder defines is registered by a view of
    that folder, and every registration of a hand-written one is defined."""
    folders = sorted({vv.g.folder for vv in world.view_visits}, key=len, reverse=True)
    by_folder = {}
    for path in sources:
        parent = str(path.resolve().parent).replace("\\", "/")
        folder = next((f for f in folders if parent.endswith("/" + f)), None)
        if folder is None:
            raise TableError("%s: a source outside the views' folders" % path.name)
        by_folder.setdefault(folder, []).append(path)
    for folder, paths in by_folder.items():
        defined = defined_visits(paths)
        views = [vv for vv in world.view_visits if vv.g.folder == folder]
        registered = set()
        for vv in views:
            vv.check_sources(defined, SHARED_VISITS)
            registered |= set(vv.registered.values())
        for proc, (path, line) in sorted(defined.items()):
            if proc not in registered:
                raise TableError("%s:%d: visit %s is defined but no visits table registers it"
                                   % (path.name, line, proc))


def check_served_leaves(world):
    """A leaf with node attributes is drawn: a visit of its view (a kit
    row's, a twin visit or a hand-written one, not a shared walker) serves
    it. One that no visit serves keeps its attributes unset and is never
    drawn, as a new attribute's leaf before its kit row: named at its
    grammar row. Checked last, so that the other faults come first."""
    for vv in world.view_visits:
        for r in sorted(vv.g.rules, key=lambda r: r.no):
            if r.kind == "leaf" and r.attrs and all(vv.registered.get((r.no, k), "_VS0Empty") in SHARED_VISITS
                                                        for k in range(1, r.visits + 1)):
                raise TableError("%s: no visit of %s serves the leaf %s (node attributes %s): its kit row or"
                                   " [visits] row is missing" % (r.where, vv.view, r.name,
                                                                 " ".join(a for a, _ in r.attrs)))


def generate(tables, out, sources=()):
    world = World(tables)
    check_sources(world, sources)
    twins = twin_members(world)
    for vv in world.view_visits:
        out.write("%s_twin.gen.h" % vv.g.stem, twin_header(vv.g, twins.get(vv.g.view, [])))
        out.write("%s_visits.gen.cpp" % vv.g.stem, vv.source())
    out.write("viewcore/tree/grammar_tables.gen.cpp", tables_source(world))
    out.write("viewcore/tree/numbering.gen.h", world.num.header())
    by_view = {}
    for g in world.grammars:
        if g.view is None:
            continue
        if g.view not in [v for v, _ in world.views]:
            root = next(r for r in g.rules if r.kind == "root")
            raise TableError("%s: view %s is not in the model's [views]" % (root.where, g.view))
        by_view[g.view] = g
    for g in world.grammars:
        out.write("%s_nodes.gen.h" % g.stem, nodes_header(world, g))
        out.write("%s_constructors.gen.h" % g.stem, constructors_header(world, g))
        out.write("%s_constructors.gen.cpp" % g.stem, constructor_defs(world, g))
    for (view, root), row in zip(world.views, world.model.rows("views")):
        if view not in by_view:
            raise TableError("%s: view %s has no grammar table" % (row.where, view))
        out.write("model/builders_%s.gen.cpp" % view, builders_source(world, view, root, by_view[view]))
    check_served_leaves(world)
