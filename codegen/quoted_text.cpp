// Model texts quoted in refusals, their control characters as escapes.
#include "codegen/quoted_text.h"

#include "codegen/standard_utf8.h"

namespace {

bool isHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

void putEscape(std::string& out, unsigned char b)
{
    static char const digits[] = "0123456789ABCDEF";
    out += "\\x";
    out += digits[b >> 4];
    out += digits[b & 15];
}

}  // namespace

std::string quotedText(char const* text)
{
    std::string out(1, '\'');
    for (char const* p = text; *p; ++p) {
        auto const b = static_cast<unsigned char>(*p);
        if (isTclNul(p)) {
            putEscape(out, 0);
            ++p;
        } else if (b < 0x20 || b == 0x7F) {
            putEscape(out, b);
        } else if (b == '\\' && p[1] == 'x' && isHexDigit(p[2]) && isHexDigit(p[3])) {
            putEscape(out, b);
        } else {
            out += *p;
        }
    }
    out += '\'';
    return out;
}
