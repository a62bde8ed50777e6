"""Names that say what a numbered rule holds. The grammar numbers its chain
rules (rule_151); each gets an alias named after the slot it fills,
chain_<slot> (chain_webPageView_WebPage_frame), with the element's name
added where the slot holds elements of several kinds
(chain_codeGen_ConstantExpression_type_IntType). The view's node header
declares _TP<alias> and RULE_<alias> beside the numbered names; visits
tables and hand-written visits use the alias (_VS1chain_..., registered
under the name the row writes)."""
import re

from output import LINE_BACK, line_marked

NUMBERED = re.compile(r"^rule_[0-9]+$")


def chain_aliases(rules):
    """Rule name -> alias, for the numbered chain rules among rules."""
    numbered = [r for r in rules if NUMBERED.match(r.name) and r.kind == "chain"]
    per_slot = {}
    for r in numbered:
        per_slot.setdefault(r.lhs, []).append(r)
    out = {}
    for r in numbered:
        alias = "chain_" + r.lhs
        if len(per_slot[r.lhs]) > 1:
            alias += "_" + r.rhs[0][len(r.view) + 1:]
        out[r.name] = alias
    return out


def alias_lines(rules):
    """The node header's aliases of the numbered rules, each marked by #line
    as the rule's row."""
    aliases = chain_aliases(rules)
    if not aliases:
        return []
    lines = ["// The numbered chain rules under the names of the slots they fill."]
    for r in sorted((r for r in rules if r.name in aliases), key=lambda r: r.no):
        lines += line_marked(["using _TP%s = _TP%s;" % (aliases[r.name], r.name),
                              "constexpr int RULE_%s = RULE_%s;" % (aliases[r.name], r.name)], *r.row)
    return lines + [LINE_BACK, ""]
