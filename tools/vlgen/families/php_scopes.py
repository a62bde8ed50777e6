"""The variables a piece of the site's PHP uses at its top level.

A small reading of PHP, enough for the site's templates and PHP files:
strings ('...' and "..." with their escapes) and comments (/* */, //) are
skipped, except the variables a "..." string interpolates. A function's
body ("function name(...) {", a closure "function (...) use (...) {")
holds its own variables: its parameters and what it uses are not the top
level's. Top level are the variables outside every body, the names of a
closure's use list written there, and, anywhere, the names of a global
statement and each $GLOBALS['name'].
"""
import re

NAME = re.compile(r"[A-Za-z_][A-Za-z0-9_]*")
GLOBALS_KEY = re.compile(r"\$GLOBALS\s*\[\s*'([A-Za-z_][A-Za-z0-9_]*)'\s*\]")


def top_level_variables(pieces):
    """(line, name) of each top-level use, in order, for pieces given as
    (line, text): the text read as one, each use named by its piece's line."""
    text = "".join(t for _, t in pieces)
    starts, at = [], 0
    for line, t in pieces:
        starts.append((at, line))
        at += len(t)

    def line_of(pos):
        return max((s for s in starts if s[0] <= pos), key=lambda s: s[0])[1]

    found = []
    braces = []          # "body" for a function's body, "block" for any other
    header = None        # a function's head being read: "params", "after", "use"
    parens = 0
    in_global = False
    i, n = 0, len(text)

    def top():
        return "body" not in braces

    def variable(pos, counted):
        m = NAME.match(text, pos + 1)
        if not m:
            return pos + 1
        g = GLOBALS_KEY.match(text, pos)
        if g:
            found.append((line_of(pos), g.group(1)))
        if counted:
            found.append((line_of(pos), m.group(0)))
        return m.end()

    while i < n:
        c = text[i]
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        elif text.startswith("//", i):
            ends = [e for e in (text.find("\n", i), text.find("?>", i)) if e >= 0]
            i = min(ends) if ends else n
        elif c == "'":
            i += 1
            while i < n and text[i] != "'":
                i += 2 if text[i] == "\\" else 1
            i += 1
        elif c == '"':
            i += 1
            while i < n and text[i] != '"':
                if text[i] == "\\":
                    i += 2
                elif text[i] == "$":
                    i = variable(i, top() and header is None)
                else:
                    i += 1
            i += 1
        elif c == "$":
            # A function's parameters are its own; a use list is the
            # enclosing scope's; a global statement names the top level's.
            counted = in_global or (top() and header in (None, "use"))
            i = variable(i, counted)
        elif NAME.match(c) and (i == 0 or not re.match(r"[A-Za-z0-9_$>:]", text[i - 1])):
            word = NAME.match(text, i).group(0)
            if word == "function":
                header, parens = "params", 0
            elif word == "use" and header == "after":
                header = "use"
            elif word == "global" and not top():
                in_global = True
            i += len(word)
        else:
            if c == "(" and header in ("params", "use"):
                parens += 1
            elif c == ")" and header in ("params", "use"):
                parens -= 1
                if parens == 0:
                    header = "after"
            elif c == "{":
                braces.append("body" if header == "after" else "block")
                header = None
            elif c == "}" and braces:
                braces.pop()
            elif c == ";":
                in_global = False
                if header == "after":
                    header = None
            i += 1
    return found
