// The SQL reader, byte by byte as MariaDB's lexer goes: quotes end their
// literal unless doubled (or, in '...' and "...", taken by a backslash);
// "#" and "--" before a space or control byte comment out the line; a
// "/*" comment ends at the first "*/". Inside a comment whose content is
// SQL ("/*!", "/*M!", a versioned one that runs) the first "*/" outside a
// literal and a comment ends it, and a further opener there changes
// nothing. A versioned comment that is skipped ends at "*/" with its
// quotes quoting nothing; one "/*" inside it holds it open for one more
// "*/".
#include "codegen/sql_reader.h"

#include <algorithm>
#include <cstring>

namespace {

enum Place : unsigned char { Outside, Quoted, LineComment, BlockComment, Skipped };

bool digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::size_t sqlExecutableOpener(char const* p, long& number)
{
    number = -1;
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
    number = 0;
    for (std::size_t i = 0; i < digits; ++i)
        number = number * 10 + (p[n + i] - '0');
    return n + digits;
}

bool sqlDashComment(char const* p)
{
    if (p[0] != '-' || p[1] != '-')
        return false;
    auto const c = static_cast<unsigned char>(p[2]);
    return c <= 0x20 || c == 0x7F || (c == 0xC0 && static_cast<unsigned char>(p[3]) == 0x80);
}

SqlEnd readSql(char const* s, long version, std::vector<SqlDollar>& dollars)
{
    dollars.clear();
    Place place = Outside;
    char quote = 0;
    bool executable = false;
    bool nested = false;           // a skipped comment's one inner "/*"
    bool versioned = false;        // inside a versioned comment
    bool skippedInVersioned = false;  // versioned as the skipped comment began
    std::size_t opened = 0;        // the "/*" of a block comment
    std::size_t i = 0;
    for (; s[i]; ++i) {
        char const ch = s[i];
        if (ch == '$') {
            SqlPlace at = SqlPlace::Code;
            if (place == Quoted)
                at = quote == '\'' ? SqlPlace::SingleQuoted : quote == '"' ? SqlPlace::DoubleQuoted : SqlPlace::Backquoted;
            else if (place != Outside)
                at = SqlPlace::Comment;
            dollars.push_back({i, at, false, versioned});
            continue;
        }
        switch (place) {
        case Outside: {
            long number = -1;
            if (ch == '\'' || ch == '"' || ch == '`') {
                place = Quoted;
                quote = ch;
            } else if (ch == '#' || sqlDashComment(s + i)) {
                place = LineComment;
            } else if (std::size_t opener = sqlExecutableOpener(s + i, number)) {
                if (number >= 0 && number > version) {
                    place = Skipped;
                    nested = false;
                    skippedInVersioned = versioned;
                } else if (!executable) {
                    executable = true;
                }
                if (number >= 0)
                    versioned = true;
                i += opener - 1;
            } else if (ch == '/' && s[i + 1] == '*') {
                place = BlockComment;
                opened = i;
                ++i;
            } else if (ch == '*' && s[i + 1] == '/' && executable) {
                executable = false;
                versioned = false;
                ++i;
            }
            break;
        }
        case Quoted:
            if (ch == quote) {
                place = Outside;  // a doubled quote ends and begins again
            } else if (ch == '\\' && quote != '`' && s[i + 1]) {
                // The backslash takes the next byte as it is.
                ++i;
                if (s[i] == '$')
                    dollars.push_back({i, quote == '\'' ? SqlPlace::SingleQuoted : SqlPlace::DoubleQuoted, true, versioned});
            }
            break;
        case LineComment:
            if (ch == '\n')
                place = Outside;
            break;
        case BlockComment:
            if (ch == '*' && s[i + 1] == '/' && i > opened + 1) {
                place = Outside;
                ++i;
            }
            break;
        case Skipped:
            if (ch == '/' && s[i + 1] == '*') {
                nested = true;
                ++i;
            } else if (ch == '*' && s[i + 1] == '/') {
                if (nested) {
                    nested = false;
                } else {
                    place = Outside;
                    versioned = skippedInVersioned;
                }
                ++i;
            }
            break;
        }
    }
    auto const at = place == Quoted ? static_cast<unsigned char>(quote) : static_cast<unsigned char>(place);
    return {at, executable, nested};
}

std::vector<long> sqlVersions(char const* text)
{
    std::vector<long> numbers;
    for (char const* p = std::strstr(text, "/*"); p; p = std::strstr(p + 1, "/*")) {
        long number = -1;
        if (sqlExecutableOpener(p, number) && number >= 0)
            numbers.push_back(number);
    }
    if (numbers.empty())
        return numbers;
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    numbers.pop_back();  // the highest runs them all
    numbers.insert(numbers.begin(), -1);
    return numbers;
}
