// The SQL reader, byte by byte as MariaDB's lexer goes: quotes end their
// literal unless doubled (or, in '...' and "...", taken by a backslash);
// "#" and "--" before a space or control byte comment out the line; a
// "/*" comment ends at the first "*/". Inside a comment whose content is
// SQL ("/*!", "/*M!", a versioned one that runs) the first "*/" outside a
// literal and a comment ends it, and a further opener there changes
// nothing. A versioned comment that is skipped ends at "*/" with its
// quotes quoting nothing; a "/*" inside it opens one nested comment, which
// only its first "*/" ends (also the one of "/*/"), and the next "*/" ends
// the skipped comment. Reading each versioned comment both ways forks the
// reader's state at its opener; equal states are kept once, so the ways
// stay few.
#include "codegen/sql_reader.h"

#include "codegen/standard_utf8.h"

#include <algorithm>
#include <cstring>
#include <tuple>

namespace {

enum Place : unsigned char { Outside, Quoted, LineComment, BlockComment, Skipped };

// One way of reading: its place and the offset it reads next.
struct Way {
    std::size_t next = 0;
    Place place = Outside;
    char quote = 0;
    bool executable = false;
    bool nested = false;            // inside a skipped comment's nested comment
    bool versioned = false;         // inside a versioned comment
    bool outerVersioned = false;    // versioned as the skipped comment began
    auto key() const { return std::tie(next, place, quote, executable, nested, versioned, outerVersioned); }
    bool operator<(Way const& o) const { return key() < o.key(); }
    bool operator==(Way const& o) const { return key() == o.key(); }
    bool endsAs(Way const& o) const
    {
        return place == o.place && quote == o.quote && executable == o.executable && nested == o.nested;
    }
};

bool digit(char c) { return c >= '0' && c <= '9'; }

SqlPlace placeOf(Way const& w)
{
    if (w.place == Quoted)
        return w.quote == '\'' ? SqlPlace::SingleQuoted : w.quote == '"' ? SqlPlace::DoubleQuoted : SqlPlace::Backquoted;
    return w.place == Outside ? SqlPlace::Code : SqlPlace::Comment;
}

// Reads the byte (or the opener) at i in way w; a versioned comment that
// the way reads both ways adds the way that skips it to forks. The "$" the
// way reads, and whether a backslash takes it.
struct Step {
    bool dollar = false;
    bool afterBackslash = false;
};
Step step(char const* s, std::size_t i, Way& w, SqlVersions versions, std::vector<Way>& forks)
{
    char const ch = s[i];
    w.next = i + 1;
    if (ch == '$')
        return {true, false};
    switch (w.place) {
    case Outside: {
        bool versioned = false;
        if (ch == '\'' || ch == '"' || ch == '`') {
            w.place = Quoted;
            w.quote = ch;
        } else if (ch == '#' || sqlDashComment(s + i)) {
            w.place = LineComment;
        } else if (std::size_t opener = sqlExecutableOpener(s + i, versioned)) {
            w.next = i + opener;
            if (!versioned) {
                w.executable = true;
                break;
            }
            Way skipping = w;
            skipping.place = Skipped;
            skipping.nested = false;
            skipping.outerVersioned = w.versioned;
            skipping.versioned = true;
            w.executable = true;
            w.versioned = true;
            if (versions == SqlVersions::SkipAll)
                w = skipping;
            else
                forks.push_back(skipping);
        } else if (ch == '/' && s[i + 1] == '*') {
            w.place = BlockComment;
            w.next = i + 2;  // the "*" of "/*" ends nothing
        } else if (ch == '*' && s[i + 1] == '/' && w.executable) {
            w.executable = false;
            w.versioned = false;
            w.next = i + 2;
        }
        break;
    }
    case Quoted:
        if (ch == w.quote) {
            w.place = Outside;  // a doubled quote ends and begins again
            w.quote = 0;
        } else if (ch == '\\' && w.quote != '`' && s[i + 1]) {
            // The backslash takes the next byte as it is.
            w.next = i + 2;
            if (s[i + 1] == '$')
                return {true, true};
        }
        break;
    case LineComment:
        if (ch == '\n')
            w.place = Outside;
        break;
    case BlockComment:
        if (ch == '*' && s[i + 1] == '/') {
            w.place = Outside;
            w.next = i + 2;
        }
        break;
    case Skipped:
        if (ch == '/' && s[i + 1] == '*' && !w.nested) {
            w.nested = true;
            w.next = i + 2;
        } else if (ch == '*' && s[i + 1] == '/') {
            if (w.nested) {
                w.nested = false;
            } else {
                w.place = Outside;
                w.versioned = w.outerVersioned;
            }
            w.next = i + 2;
        }
        break;
    }
    return {};
}

}  // namespace

std::size_t sqlExecutableOpener(char const* p, bool& versioned)
{
    versioned = false;
    if (p[0] != '/' || p[1] != '*')
        return 0;
    std::size_t n = p[2] == '!' ? 3 : p[2] == 'M' && p[3] == '!' ? 4 : 0;
    if (!n)
        return 0;
    std::size_t digits = 0;
    while (digits < 6 && digit(p[n + digits]))
        ++digits;
    if (digits < 5)
        return n;
    versioned = true;
    return n + digits;
}

bool sqlDashComment(char const* p)
{
    if (p[0] != '-' || p[1] != '-')
        return false;
    auto const c = static_cast<unsigned char>(p[2]);
    return c <= 0x20 || c == 0x7F || isTclNul(p + 2);
}

bool sqlHasVersioned(char const* text)
{
    for (char const* p = std::strstr(text, "/*"); p; p = std::strstr(p + 1, "/*")) {
        bool versioned = false;
        if (sqlExecutableOpener(p, versioned) && versioned)
            return true;
    }
    return false;
}

bool readSql(char const* s, SqlVersions versions, std::vector<SqlDollar>& dollars)
{
    dollars.clear();
    std::vector<Way> ways(1);
    std::vector<Way> forks;
    for (std::size_t i = 0; s[i]; ++i) {
        for (Way& w : ways) {
            if (w.next != i)
                continue;
            Step const st = step(s, i, w, versions, forks);
            if (!st.dollar)
                continue;
            // The "$" at i, or the one at i + 1 that the backslash at i
            // takes (so no way reads a "$" at i): the entries come in the
            // text's order, and the ways that read one "$" share its entry.
            std::size_t const at = st.afterBackslash ? i + 1 : i;
            SqlPlace const place = placeOf(w);
            if (dollars.empty() || dollars.back().at != at)
                dollars.push_back({at, place, 0, false, false});
            SqlDollar& d = dollars.back();
            d.places |= 1u << static_cast<unsigned>(place);
            d.afterBackslash |= st.afterBackslash;
            d.versioned |= w.versioned;
        }
        if (!forks.empty()) {
            ways.insert(ways.end(), forks.begin(), forks.end());
            forks.clear();
        }
        if (ways.size() > 1) {
            std::sort(ways.begin(), ways.end());
            ways.erase(std::unique(ways.begin(), ways.end()), ways.end());
        }
    }
    for (Way const& w : ways)
        if (!w.endsAs(ways.front()))
            return false;
    return true;
}
