// The escapers: each writes a new text into the pattern store, so a node
// may keep it for good; nothing is ever unescaped.
#include "codegen/escape.h"

#include "codegen/sql_reader.h"
#include "codegen/standard_utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

// The escaped copy with each NUL written as what stands for it in its
// place; the copy itself when it holds none.
char* withNul(char* text, char const* nul)
{
    char const* p = std::strstr(text, "\xC0\x80");
    if (!p)
        return text;
    std::string out(text, static_cast<std::size_t>(p - text));
    for (; *p; ++p) {
        if (isTclNul(p)) {
            out += nul;
            ++p;
        } else {
            out += *p;
        }
    }
    return ZATStrdup(out.c_str());
}

// The character at p above ASCII (see codegen/standard_utf8.h).
TclChar highChar(char const* p, char const* end)
{
    return tclChar(reinterpret_cast<unsigned char const*>(p), reinterpret_cast<unsigned char const*>(end));
}

// In a "..." literal: the octal escape in three digits, so no digit that
// follows joins it.
constexpr char PHP_NUL[] = "\\000";

// ASCII letters and digits: the bytes above are name bytes anyway.
bool nameByte(unsigned char c, bool first)
{
    return c == '_' || c >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (!first && c >= '0' && c <= '9');
}

// What each byte is replaced by (null: kept), tabled from a replace
// function when the program is compiled, so that escaping looks each byte up.
struct Escapes {
    char const* text[256] = {};
    unsigned char size[256] = {};
    unsigned char width[256] = {};  // the bytes each byte becomes
    template <class Replace>
    constexpr explicit Escapes(Replace replace)
    {
        for (int c = 1; c < 256; ++c) {
            if (char const* r = replace(static_cast<char>(c))) {
                text[c] = r;
                unsigned char n = 0;
                while (r[n])
                    ++n;
                size[c] = n;
            }
            width[c] = text[c] ? size[c] : 1;
        }
    }
};

// Copies text into the store, replacing each byte that the table maps to a
// text; the copy takes exactly the bytes it needs. room(n, ascii) gives
// where its n bytes and their NUL go, told whether they are all ASCII (the
// tables replace ASCII bytes only).
template <class Room>
char* escapedInto(char const* text, Escapes const& e, Room room)
{
    std::size_t n = 0;
    unsigned any = 0;
    char const* p = text;
    for (; *p; ++p) {
        auto const c = static_cast<unsigned char>(*p);
        n += e.width[c];
        any |= c;
    }
    auto const length = static_cast<std::size_t>(p - text);
    char* out = room(n, any < 0x80);
    if (n == length) {  // nothing replaced
        std::memcpy(out, text, n + 1);
        return out;
    }
    char* o = out;
    for (p = text; *p; ++p) {
        auto c = static_cast<unsigned char>(*p);
        if (e.text[c]) {
            std::memcpy(o, e.text[c], e.size[c]);
            o += e.size[c];
        } else {
            *o++ = *p;
        }
    }
    *o = '\0';
    return out;
}

char* escaped(char const* text, Escapes const& e)
{
    return escapedInto(text, e, [](std::size_t n, bool) { return static_cast<char*>(MALLOC(static_cast<int>(n + 1))); });
}

// The escaped copy as a text node, made with its text in one piece of the
// store.
_SZATText* escapedText(char const* text, Escapes const& e)
{
    _SZATText* t = nullptr;
    escapedInto(text, e, [&t](std::size_t n, bool ascii) {
        t = ZATTextRoom(n, ascii);
        return const_cast<char*>(t->text);
    });
    return t;
}

constexpr char const* markup(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

constexpr Escapes markupEscapes(markup);
constexpr Escapes attributeEscapes([](char c) { return c == '\'' ? "&#039;" : markup(c); });
constexpr Escapes singleEscapes([](char c) -> char const* {
    return c == '\\' ? "\\\\" : c == '\'' ? "\\'" : nullptr;
});
constexpr Escapes doubleEscapes([](char c) -> char const* {
    return c == '\\' ? "\\\\" : c == '"' ? "\\\"" : c == '$' ? "\\$" : nullptr;
});

}  // namespace

_SZAT0* ZATHtmlString(char const* text) { return escapedText(text, markupEscapes); }
_SZAT0* ZATHtmlAttr(char const* text) { return escapedText(text, attributeEscapes); }
_SZAT0* ZATPhpSingle(char const* text) { return escapedText(text, singleEscapes); }

_SZAT0* ZATPhpDouble(char const* text)
{
    _SZATText* t = escapedText(text, doubleEscapes);
    if (t->ascii)  // no NUL, which Tcl writes C0 80
        return t;
    return ZATAsIs(withNul(const_cast<char*>(t->text), PHP_NUL));
}

char* htmlText(char const* text) { return escaped(text, markupEscapes); }
char* htmlAttr(char const* text) { return escaped(text, attributeEscapes); }
char* phpSingle(char const* text) { return escaped(text, singleEscapes); }
char* phpDouble(char const* text) { return withNul(escaped(text, doubleEscapes), PHP_NUL); }

char* phpDoubleLine(char const* text)
{
    std::string out;
    for (char const* p = text; *p; ++p) {
        switch (*p) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '$': out += "\\$"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '>': out += p != text && p[-1] == '?' ? "\\x3e" : ">"; break;
        default: out += *p;
        }
    }
    return withNul(ZATStrdup(out.c_str()), PHP_NUL);
}

char* phpComment(char const* text)
{
    std::string out;
    for (char const* p = text; *p; ++p) {
        if (*p == '\n' || *p == '\r')
            out += ' ';
        else if (*p == '>' && p != text && p[-1] == '?')
            out += " >";
        else
            out += *p;
    }
    return ZATStrdup(out.c_str());
}

char* phpDoubleSql(char const* text, std::vector<SqlParameter>& parameters, SqlRefusal* refusal)
{
    SqlRefusal ignored;
    SqlRefusal& why = refusal ? *refusal : ignored;
    why = SqlRefusal{};
    // The parameters by their model names; the first of a name counts.
    std::unordered_map<std::string_view, SqlParameter*> byName;
    for (SqlParameter& s : parameters)
        if (!s.model.empty())
            byName.emplace(s.model, &s);
    // The parameter that "$" at p names, and the end of its name: the name
    // PHP would read after "$", a name's first byte, then also digits.
    auto named = [&byName](char const* p, char const*& end) -> SqlParameter* {
        end = p + 1;
        while (*end && nameByte(static_cast<unsigned char>(*end), end == p + 1))
            ++end;
        auto found = byName.find(std::string_view(p + 1, static_cast<std::size_t>(end - p - 1)));
        return found == byName.end() ? nullptr : found->second;
    };
    // The text with each versioned comment read both ways, one of which
    // runs them all: every way must place each parameter alike. Skipping
    // them all reads the comments as the text is written, which matters
    // only where it has a versioned one.
    std::vector<SqlDollar> dollars, written;
    bool const endsAlike = readSql(text, SqlVersions::Each, dollars);
    bool const versioned = sqlHasVersioned(text);
    if (versioned)
        readSql(text, SqlVersions::SkipAll, written);
    std::string out;
    std::size_t next = 0;  // the next "$" the readings saw
    for (char const* p = text; *p; ++p) {
        char const ch = *p;
        if (ch == '\\' || ch == '"') {
            out += '\\';
            out += ch;
            continue;
        }
        if (ch != '$') {
            out += ch;
            continue;
        }
        std::size_t const k = next++;
        SqlDollar const& d = dollars[k];
        char const* nameEnd = nullptr;
        SqlParameter* it = named(p, nameEnd);
        if (it) {
            // Refused for the first reason that holds: a backslash would
            // take the value's first byte, an escaping backslash; a
            // versioned comment around it runs or not by the server's
            // version; the ways place it apart.
            bool const apart = (d.places & (d.places - 1)) != 0;
            if (d.afterBackslash)
                why = {SqlRefusal::AfterBackslash, it};
            else if ((versioned && written[k].versioned) || (d.versioned && !apart))
                why = {SqlRefusal::InVersionedComment, it};
            else if (apart)
                why = {SqlRefusal::PlacedApart, it};
            if (why.reason != SqlRefusal::None)
                return nullptr;
        }
        if (!it || d.place == SqlPlace::Comment) {
            // In a comment that the server skips "$name" is comment text,
            // so no value can end the comment.
            out += "\\$";
            continue;
        }
        if (it->convert) {
            out += "{$" + it->variable + "}";
        } else if (d.place == SqlPlace::Code) {
            // A text outside a literal becomes one: the escaped value
            // cannot end it, and a missing value is the empty text.
            out += "'{$" + it->variable + "}'";
        } else if (d.place == SqlPlace::Backquoted) {
            // Between backquotes, an identifier with its backquotes doubled.
            out += "{$" + it->identifier + "}";
            it->asIdentifier = true;
        } else {
            out += "{$" + it->variable + "}";
        }
        p = nameEnd - 1;
    }
    if (!endsAlike) {
        why = {SqlRefusal::EndsApart, nullptr};
        return nullptr;
    }
    return withNul(ZATStrdup(out.c_str()), PHP_NUL);
}

char* cssComment(char const* text)
{
    std::string out;
    for (char const* p = text; *p; ++p) {
        out += *p;
        if (*p == '*' && p[1] == '/')
            out += ' ';
    }
    return ZATStrdup(out.c_str());
}

char* cssText(char const* text)
{
    std::string out;
    for (char const* p = text; *p; ++p) {
        // What would end the text's place or open a comment or a string in it.
        if (std::strchr("{};<\n\r\f/*\\'\"", *p)) {
            char code[8];
            std::snprintf(code, sizeof code, "\\%x ", static_cast<unsigned char>(*p));
            out += code;
        } else {
            out += *p;
        }
    }
    return ZATStrdup(out.c_str());
}

char* urlPath(char const* file)
{
    static char const hex[] = "0123456789ABCDEF";
    // The bytes kept as they are (letters, digits, "-._~"), tabled at the
    // first use.
    static auto const kept = [] {
        std::array<bool, 256> k{};
        for (int c = 1; c < 256; ++c)
            k[c] = std::isalnum(c) || std::strchr("-._~", c);
        return k;
    }();
    // The bytes of the name as its file holds it (standard UTF-8).
    std::string converted;
    std::string_view const name = standardUtf8(file, converted);
    auto* out = static_cast<char*>(MALLOC(static_cast<int>(2 + 3 * name.size() + 1)));  // at most three bytes a byte
    char* o = out;
    *o++ = '.';
    *o++ = '/';
    for (char const ch : name) {
        auto const c = static_cast<unsigned char>(ch);
        if (kept[c]) {
            *o++ = ch;
            continue;
        }
        *o++ = '%';
        *o++ = hex[c >> 4];
        *o++ = hex[c & 15];
    }
    *o = '\0';
    return out;
}

char* phpStringLiteral(char const* text)
{
    std::string out = "\"";
    // Escaped byte by byte as the file would hold the text (standard UTF-8).
    std::string converted;
    for (char const ch : standardUtf8(text, converted)) {
        auto c = static_cast<unsigned char>(ch);
        switch (c) {
        case 0: out += PHP_NUL; break;
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '$': out += "\\$"; break;
        case 9: out += "\\t"; break;
        case 10: out += "\\n"; break;
        case 12: out += "\\f"; break;
        case 13: out += "\\r"; break;
        default:
            if (c >= 32 && c < 127) {
                out += static_cast<char>(c);
            } else {
                char octal[8];
                std::snprintf(octal, sizeof octal, "\\%03o", c);
                out += octal;
            }
        }
    }
    out += '"';
    return ZATStrdup(out.c_str());
}

namespace {

// The entry of name among the variables a generated one must not take.
PhpTakenVariable const* takenVariable(std::string const& name)
{
    auto end = PHP_TAKEN_VARIABLES + PHP_TAKEN_VARIABLE_COUNT;
    auto it = std::lower_bound(PHP_TAKEN_VARIABLES, end, name, [](PhpTakenVariable const& v, std::string const& n) {
        return std::string_view(v.name) < std::string_view(n);
    });
    return it != end && name == it->name ? it : nullptr;
}

std::string sanitized(char const* text)
{
    // Written after a first "_", which stays only when the name would
    // start with a digit or be empty.
    std::size_t const length = std::strlen(text);
    std::string s(length + 1, '_');
    std::size_t n = 1;
    for (char const* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) >= 0x80) {
            // A character's bytes are name bytes; a NUL or bytes of no
            // character at all stand in no name, each as one "_".
            TclChar const c = highChar(p, text + length);
            if (c.code != 0 && !c.illFormed)
                s.replace(n, c.length, p, c.length);
            n += c.code != 0 && !c.illFormed ? c.length : 1;
            p += c.length - 1;
            continue;
        }
        if (nameByte(static_cast<unsigned char>(*p), false))
            s[n] = *p;
        ++n;
    }
    s.resize(n);
    if (n > 1 && !(s[1] >= '0' && s[1] <= '9'))
        s.erase(0, 1);
    return s;
}

bool taken(std::string const& name)
{
    // The table's names, hashed once.
    static std::unordered_set<std::string_view> const names(PHP_TAKEN_NAMES, PHP_TAKEN_NAMES + PHP_TAKEN_NAME_COUNT);
    // PHP folds the case of ASCII letters only, whatever the locale.
    std::string lower(name);
    for (char& ch : lower)
        if (ch >= 'A' && ch <= 'Z')
            ch = static_cast<char>(ch - 'A' + 'a');
    return names.count(lower) != 0;
}

}  // namespace

bool isPhpName(char const* text)
{
    if (!*text)
        return false;
    char const* const end = text + std::strlen(text);
    for (char const* p = text; *p; ++p) {
        if (static_cast<unsigned char>(*p) < 0x80) {
            if (!nameByte(static_cast<unsigned char>(*p), p == text))
                return false;
            continue;
        }
        TclChar const c = highChar(p, end);
        if (c.code == 0 || c.illFormed)
            return false;
        p += c.length - 1;
    }
    return true;
}

char* phpVariableName(char const* text)
{
    if (!isPhpName(text))
        return ZATStrdup((std::string("{'") + phpSingle(text) + "'}").c_str());
    std::string name(text);
    while (takenVariable(name))
        name += '_';
    return ZATStrdup(name.c_str());
}

char* phpName(char const* text) { return ZATStrdup(sanitized(text).c_str()); }

char const* phpRequestKey(char const* name)
{
    while (*name == ' ')
        ++name;
    if (!std::strpbrk(name, " .["))
        return name;
    std::string key(name);
    std::size_t const open = key.find('[');
    if (open == 0)
        key.clear();
    else if (phpRequestArray(name))
        key.resize(open);
    for (char& ch : key)
        if (ch == ' ' || ch == '.' || ch == '[')
            ch = '_';
    return ZATStrdup(key.c_str());
}

bool phpRequestArray(char const* name)
{
    char const* open = std::strchr(name, '[');
    return open && std::strchr(open, ']');
}

char* phpFunctionName(char const* text)
{
    std::string name = sanitized(text);
    while (taken(name))
        name += '_';
    return ZATStrdup(name.c_str());
}

namespace {

// phpParameter over the names taken so far, kept in any container.
template <class Names, class Has, class Add>
char* parameterAmong(char const* text, Names& names, Has has, Add add)
{
    std::string name = sanitized(text);
    for (;;) {
        PhpTakenVariable const* v = takenVariable(name);
        if (!(v && v->superglobal) && !has(names, name))
            break;
        name += '_';
    }
    add(names, name);
    return ZATStrdup(("$" + name).c_str());
}

}  // namespace

char* phpParameter(char const* text, std::vector<std::string>& names)
{
    return parameterAmong(
        text, names,
        [](auto const& n, std::string const& name) { return std::find(n.begin(), n.end(), name) != n.end(); },
        [](auto& n, std::string const& name) { n.push_back(name); });
}

char* phpParameter(char const* text, std::unordered_set<std::string>& names)
{
    return parameterAmong(
        text, names, [](auto const& n, std::string const& name) { return n.count(name) != 0; },
        [](auto& n, std::string const& name) { n.insert(name); });
}
