#!/usr/bin/env python3
"""docs/site.md's tables of the file rule's refusals say the texts the code
gives, both ways. The tables are the causes after "output file '<path>'
can't be written." and "The names it refuses". Each quoted message of a
row must be made of the string literals of codegen/ in order, around its
example values ('www-data', 'alice', 65534, ...). Inside it stand whole
literals; at its ends and beside an example value, parts of one. Each
literal of three words or more in the functions that make these messages
must stand in some row. So a wording the code changes without its row,
or a row without its wording, fails.

Usage: refusals_check.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

# The tables, each by its header row.
TABLES = ("| Case | The message goes on |", "| Message | When |")
# The functions that make the messages, by file.
MAKERS = {
    "codegen/zat_output.cpp": ("fileError", "unmappedCause", "groupRefusedError", "groupUnknownError",
                               "ownGroupUnmappedError", "mountGroupUnmappedError", "unreadError", "systemRefusedError", "aclError"),
    "codegen/visit_support.cpp": ("refuseTaken", "checkFileName"),
    "codegen/application.cpp": ("checkRoleNames",),
}
# An example value of a message: a name in single quotes (not an
# apostrophe) or a number.
EXAMPLE = re.compile(r"(?<![A-Za-z])'[^']*'(?![A-Za-z])|\b[0-9]+\b")


def spaced(text):
    return re.sub(r"\s+", " ", text)


def literals(source):
    """The string literals of a C++ source in order, adjacent ones joined,
    each with its offset; comments and character literals skipped."""
    out, i, n = [], 0, len(source)
    last_end = None
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            end = source.find("\n", i)
            i = n if end < 0 else end
        elif source.startswith("/*", i):
            i = source.find("*/", i) + 2
        elif c == "'":
            j = i + 1
            while source[j] != "'":
                j += 2 if source[j] == "\\" else 1
            i = j + 1
        elif c == '"':
            j, text = i + 1, []
            while source[j] != '"':
                if source[j] == "\\":
                    text.append({"n": "\n", "t": "\t"}.get(source[j + 1], source[j + 1]))
                    j += 2
                else:
                    text.append(source[j])
                    j += 1
            value = "".join(text)
            if last_end is not None and not source[last_end:i].strip():
                out[-1] = (out[-1][0] + value, out[-1][1])
            else:
                out.append((value, i))
            last_end = i = j + 1
        else:
            i += 1
    return [(spaced(v), at) for v, at in out]


def body_span(source, name):
    """The offsets of the body of the function name's definition."""
    m = re.search(r"\b%s\s*\([^;{)]*\)[^;{]*\{" % re.escape(name), source)
    if not m:
        return None
    depth, i = 1, m.end()
    while depth:
        depth += {"{": 1, "}": -1}.get(source[i], 0)
        i += 1
    return m.start(), i


def cover(fragment, words):
    """The literals that make the fragment: a tail of one, whole ones, the
    head of one (or a part of one alone); None where none do."""
    if not fragment.strip():
        return []
    for w in words:
        if fragment in w:
            return [w]
    # best[i]: the literals that make fragment[:i], ending with a whole one.
    best = {}
    for w in words:
        for k in range(1, len(w) + 1):
            if fragment.startswith(w[-k:]):
                best.setdefault(k, [w])
    for i in range(1, len(fragment) + 1):
        if i not in best:
            continue
        rest = fragment[i:]
        if not rest:
            return best[i]
        for w in words:
            if rest.startswith(w) and i + len(w) not in best:
                best[i + len(w)] = best[i] + [w]
            if w.startswith(rest):
                return best[i] + [w]
    return None


def messages(site):
    """(line, message) of each row's first quoted message."""
    lines = site.split("\n")
    found = []
    for header in TABLES:
        if header not in lines:
            raise SystemExit("FAIL: docs/site.md has no table headed %s" % header)
        for at in range(lines.index(header) + 2, len(lines)):
            if not lines[at].startswith("|"):
                break
            m = re.search(r'"([^"]*)"', lines[at])
            if m:
                found.append((at + 1, spaced(m.group(1))))
    return found


def main(root):
    root = Path(root)
    words, made = [], []
    for path in sorted((root / "codegen").glob("*.cpp")):
        source = path.read_text(encoding="utf-8")
        found = literals(source)
        words += [w for w, _ in found]
        rel = "codegen/" + path.name
        # A refusal's function of the file rule is one named ...Error.
        if rel == "codegen/zat_output.cpp":
            for name in re.findall(r"std::string (\w+Error)\(", source):
                if name not in MAKERS[rel]:
                    print("FAIL: %s: %s makes a refusal this check does not read: add it to MAKERS" % (rel, name))
                    return 1
        for name in MAKERS.get(rel, ()):
            span = body_span(source, name)
            if span is None:
                print("FAIL: %s defines no %s" % (rel, name))
                return 1
            made += [(w, rel, name) for w, at in found if span[0] <= at < span[1] and len(w.split()) >= 3]
    words = sorted(set(words), key=len, reverse=True)
    failed, used = 0, set()
    rows = messages((root / "docs/site.md").read_text(encoding="utf-8"))
    for line, message in rows:
        for fragment in EXAMPLE.split(message):
            pieces = cover(fragment, words)
            if pieces is None:
                print("FAIL: docs/site.md:%d: the code gives no text %r (of \"%s\")" % (line, fragment, message))
                failed += 1
            else:
                used.update(pieces)
    for w, rel, name in made:
        if w not in used:
            print("FAIL: %s: %s's text %r stands in no row of docs/site.md's refusals" % (rel, name, w))
            failed += 1
    print("%d messages, %d texts of the code; %d failed" % (len(rows), len(made), failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
