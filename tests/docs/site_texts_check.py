#!/usr/bin/env python3
"""The documents' quotes of the site's German texts say what the site
prints. Each double-quoted text of the README and docs/*.md (outside code
blocks and code spans) with a German word is read as a quote of the site.
It must be made of the texts of codegen/templates.tbl and of the string
literals of codegen/ in order. Between them may stand what the site fills
in at run time ('alice', 13, <label>, "...", the store's own message), but
no German word. The documents' code blocks (scripts, log lines) lend their
texts too, but none holding a German word: a block quoting an old sentence
vouches for no quote of it. So a sentence changed in its template alone,
or a quote that the site does not print, fails, named by document and
line.

Usage: site_texts_check.py SOURCE_DIR"""
import re
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # nothing written into the source tree
sys.path.insert(0, str(Path(__file__).resolve().parent))
import paths_check  # noqa: E402
from refusals_check import literals  # noqa: E402

# Words that mark a text as German (none of them an English word); the
# site's own German words join them (learn_german).
BASE_GERMAN = {"der", "das", "den", "dem", "des", "ein", "eine", "einer", "eines", "einen", "kein", "keine",
               "nicht", "ist", "sind", "wurde", "wird", "werden", "mit", "auf", "zu", "zur", "zum", "für", "bei",
               "nach", "vor", "sie", "ihr", "ihre", "es", "und", "oder", "aus", "noch", "ohne", "hat", "kann",
               "nur", "wie", "als", "auch", "bitte", "fehler", "sitzung", "seite", "formular", "anmeldung",
               "verbindung", "schlüssel"}
GERMAN = set(BASE_GERMAN)
WORD = re.compile(r"[^\W\d_]+")
# What the site fills in: a value in single quotes, a number, a <name>
# standing for a value, an ellipsis.
FILLED = re.compile(r"'[^']*'|\b[0-9]+\b|<[A-Za-z][^<>]*>|\.\.\.|…")
# The site's texts are cut at quotes, tags, the templates' «marks» and
# escaped line ends.
CUT = re.compile(r"['\"<>«»]|\\[nrt]")
# A script's texts are cut at its quotes, braces and line ends too.
MODEL_CUT = re.compile(r"['\"<>{}\[\]\n]")


def spaced(text):
    return re.sub(r"\s+", " ", text)


def german(text):
    return any(w.lower() in GERMAN for w in WORD.findall(text)) or re.search(r"[äöüßÄÖÜ]", text)


def learn_german(texts, english):
    """GERMAN: BASE_GERMAN and the words of the site's German texts that no
    English text of the documents' prose or of the code holds (Feld,
    meldet)."""
    known = {w.lower() for t in english for w in WORD.findall(t)}
    GERMAN.clear()
    GERMAN.update(BASE_GERMAN)
    GERMAN.update(w.lower() for t in texts if german(t) for w in WORD.findall(t) if w.lower() not in known)


def site_texts(root, templates, docs):
    """The fixed texts of the templates' pieces and of codegen's string
    literals, cut into the runs a visitor may read; the model's own texts,
    which the site prints as given: the example's; and the texts of the
    documents' code blocks."""
    site, model, blocks = set(), set(), set()
    for line in templates.split("\n"):
        m = re.match(r"[A-Za-z0-9_]+\t\|(.*)\|$", line)
        if m:
            site.update(CUT.split(m.group(1)))
    for path in sorted((root / "codegen").glob("*.cpp")):
        for value, _ in literals(path.read_text(encoding="utf-8")):
            site.update(CUT.split(value))
    for path in sorted((root / "examples").rglob("*.tcl")):
        model.update(MODEL_CUT.split(path.read_text(encoding="utf-8")))
    for _, text in docs:
        for block in parts(text)[1]:
            blocks.update(MODEL_CUT.split(block))
    return [[spaced(t) for t in texts if t.strip()] for texts in (site, model, blocks)]


def boundary(text, i):
    """Whether text may be cut at i: not inside a word."""
    return i <= 0 or i >= len(text) or not (text[i - 1].isalpha() and text[i].isalpha())


def covered(fragment, texts):
    """Whether the fragment is the site's texts in order: a tail of one,
    whole ones, the head of one (or a part of one alone), each cut between
    words, with what the site fills in between them, no German word there."""
    fragment = fragment.strip(" '")
    if not fragment or not german(fragment):
        return True
    n = len(fragment)
    for t in texts:
        at = t.find(fragment)
        while at >= 0:
            if boundary(t, at) and boundary(t, at + n):
                return True
            at = t.find(fragment, at + 1)
    # done[i]: fragment[:i] is covered, ending with a text (True) or with
    # a filled-in value (False).
    done = {}
    for t in texts:
        for k in range(1, min(len(t), n) + 1):
            if fragment.startswith(t[-k:]) and boundary(t, len(t) - k):
                done[k] = True
    for j in range(1, n + 1):
        if german(fragment[:j]):
            break
        if boundary(fragment, j):
            done.setdefault(j, False)
    for i in range(1, n + 1):
        if i not in done:
            continue
        rest = fragment[i:]
        if not rest:
            return True
        for t in texts:
            if rest.startswith(t):
                done[i + len(t)] = True
            elif t.startswith(rest) and boundary(t, len(rest)):
                return True
        if done[i]:
            for j in range(i + 1, n + 1):
                if german(fragment[i:j]):
                    break
                if boundary(fragment, j):
                    done.setdefault(j, False)
    return False


def parts(text):
    """A document's paragraphs of prose, each (first line, its lines), and
    its code blocks (fenced, or indented after a blank line), each a text."""
    prose, code, para, block, fenced, last = [], [], [], [], False, "blank"
    for no, line in enumerate(text.split("\n"), 1):
        if line.lstrip().startswith("```"):
            fenced, kind = not fenced, "code"
        elif fenced or line.startswith("    ") and last != "prose":
            kind = "code"
            block.append(line)
        else:
            kind = "prose" if line.strip() else "blank"
        if kind != "prose" and para:
            prose.append((para[0][0], [l for _, l in para]))
            para = []
        if kind == "prose":
            para.append((no, line))
        if kind != "code" and block:
            code.append("\n".join(block))
            block = []
        last = kind
    if para:
        prose.append((para[0][0], [l for _, l in para]))
    return prose, code + ["\n".join(block)]


def quotes(text):
    """(line, quote) of each double-quoted text of a document's prose,
    code spans left out, Markdown's escapes undone."""
    out = []
    for start, lines in parts(text)[0]:
        body = re.sub(r"`[^`]*`", lambda m: re.sub(r"[^\n]", " ", m.group(0)), "\n".join(lines))
        for m in re.finditer(r'"([^"]*)"', body):
            out.append((start + body.count("\n", 0, m.start()), spaced(re.sub(r"\\(.)", r"\1", m.group(1)))))
    return out


def documents(root):
    """(name, text) of the README and of each document of docs/."""
    return [(name, (root / name).read_text(encoding="utf-8")) for name in paths_check.documents(root)]


def faults(root, templates, docs):
    """The quotes the site's texts do not make, each (document, line, the
    first fragment not made, the quote), and the count of quotes."""
    site, model, blocks = site_texts(root, templates, docs)
    prose = [re.sub(r'"[^"]*"', " ", "\n".join(lines)) for _, text in docs for _, lines in parts(text)[0]]
    learn_german(site, [t for t in site if not german(t)] + prose)
    texts = sorted(set(site + model + [t for t in blocks if not german(t)]), key=len, reverse=True)
    found, checked = [], 0
    for name, text in docs:
        for line, quote in quotes(text):
            if german(quote):
                checked += 1
                bad = [f for f in FILLED.split(quote) if not covered(f, texts)]
                if bad:
                    found.append((name, line, bad[0].strip(), quote))
    return found, checked


def planted(root, templates, docs):
    """The first sentence of three words or more that a document quotes
    whole, a word put into it in the template alone: every line quoting it
    must fail, also with a code block of a document quoting the old
    sentence. Answers the sentence and the lines that did not fail."""
    for _, text in docs:
        for _, quote in quotes(text):
            if german(quote) and len(quote.split()) >= 3 and not FILLED.search(quote) and quote in templates:
                first, rest = quote.split(" ", 1)
                changed = templates.replace(quote, "%s nun %s" % (first, rest))
                wanted = {(name, line) for name, text in docs for line, q in quotes(text) if q == quote}
                sample = ("(a code block)", "    log: %s\n" % quote)
                failed = {(name, line) for name, line, _, _ in faults(root, changed, docs + [sample])[0]}
                return quote, sorted(wanted - failed)
    return None, []


def main(root):
    root = Path(root)
    templates = (root / "codegen/templates.tbl").read_text(encoding="utf-8")
    docs = documents(root)
    found, checked = faults(root, templates, docs)
    for name, line, fragment, quote in found:
        print("FAIL: %s:%d: the site prints no text %r (of \"%s\"): say what codegen/templates.tbl says"
              % (name, line, fragment, quote))
    sentence, missed = planted(root, templates, docs)
    if sentence is None:
        print("FAIL: no document quotes a sentence of codegen/templates.tbl whole")
        missed = [None]
    for name, line in missed:
        print("FAIL: %s:%d quotes \"%s\", changed in codegen/templates.tbl alone, and passes" % (name, line, sentence))
    print("%d quotes of the site's texts; %d failed; \"%s\" changed in the template alone: %s"
          % (checked, len(found), sentence, "missed" if missed else "named at every quote"))
    return 1 if found or missed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1]))
