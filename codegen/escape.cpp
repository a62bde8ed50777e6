// The escapers: each writes a new text into the pattern store, so a node
// may keep it for good; nothing is ever unescaped.
#include "codegen/escape.h"

#include <cctype>
#include <cstring>
#include <string>

namespace {

// Copies text into the store, replacing each byte that replace() maps to a
// text; the copy takes exactly the bytes it needs.
template <class Replace>
char* escaped(char const* text, Replace replace)
{
    std::size_t n = 0;
    for (char const* p = text; *p; ++p) {
        char const* r = replace(*p);
        n += r ? std::strlen(r) : 1;
    }
    auto* out = static_cast<char*>(MALLOC(static_cast<int>(n + 1)));
    char* o = out;
    for (char const* p = text; *p; ++p) {
        char const* r = replace(*p);
        if (r) {
            std::size_t k = std::strlen(r);
            std::memcpy(o, r, k);
            o += k;
        } else {
            *o++ = *p;
        }
    }
    *o = '\0';
    return out;
}

char const* markup(char c)
{
    switch (c) {
    case '&': return "&amp;";
    case '"': return "&quot;";
    case '<': return "&lt;";
    case '>': return "&gt;";
    default: return nullptr;
    }
}

}  // namespace

_SZAT0* ZATHtmlString(char const* text) { return ZATAsIs(htmlText(text)); }

char* htmlText(char const* text) { return escaped(text, markup); }

char* htmlAttr(char const* text)
{
    return escaped(text, [](char c) { return c == '\'' ? "&#039;" : markup(c); });
}

char* phpSingle(char const* text)
{
    return escaped(text, [](char c) -> char const* {
        return c == '\\' ? "\\\\" : c == '\'' ? "\\'" : nullptr;
    });
}

char* phpDouble(char const* text)
{
    return escaped(text, [](char c) -> char const* {
        return c == '\\' ? "\\\\" : c == '"' ? "\\\"" : c == '$' ? "\\$" : nullptr;
    });
}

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
    return ZATStrdup(out.c_str());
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

bool isPhpName(char const* text)
{
    auto ok = [](unsigned char c, bool first) {
        return c == '_' || c >= 0x80 || std::isalpha(c) || (!first && std::isdigit(c));
    };
    if (!*text)
        return false;
    for (char const* p = text; *p; ++p)
        if (!ok(static_cast<unsigned char>(*p), p == text))
            return false;
    return true;
}

char* phpVariableName(char const* text)
{
    if (isPhpName(text))
        return ZATStrdup(text);
    return ZATStrdup((std::string("{'") + phpSingle(text) + "'}").c_str());
}
