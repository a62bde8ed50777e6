// Model texts quoted in refusals, the characters that would not show as
// themselves (controls, separators, format characters, default-ignorable
// code points, bytes of no character) as escapes.
#include "codegen/quoted_text.h"

#include "codegen/invisible_characters.h"
#include "codegen/standard_utf8.h"

#include <algorithm>
#include <cstring>

namespace {

char const DIGITS[] = "0123456789ABCDEF";

bool isHexDigit(unsigned char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

bool hexDigits(unsigned char const* p, int n)
{
    for (int i = 0; i < n; ++i)
        if (!isHexDigit(p[i]))  // stops at the text's end, which is no digit
            return false;
    return true;
}

void putByte(std::string& out, unsigned char b)
{
    out += "\\x";
    out += DIGITS[b >> 4];
    out += DIGITS[b & 15];
}

void putBytes(std::string& out, unsigned char const* p, unsigned n)
{
    for (unsigned i = 0; i < n; ++i)
        putByte(out, p[i]);
}

void putCode(std::string& out, char32_t code)
{
    out += "\\u";
    for (int shift = 12; shift >= 0; shift -= 4)
        out += DIGITS[code >> shift & 15];
}

// Whether the character above ASCII shows nothing or moves the rest of
// the line: the first range whose end is not below it holds it.
bool invisible(char32_t c)
{
    CodeRange const* const end = INVISIBLE_RANGES + INVISIBLE_RANGE_COUNT;
    CodeRange const* r = std::lower_bound(INVISIBLE_RANGES, end, c, [](CodeRange const& x, char32_t v) { return x.last < v; });
    return r != end && r->first <= c;
}

// A character above U+FFFF as the code units of UTF-16, the form Tcl's
// text holds it in: its two surrogates.
void putSurrogates(std::string& out, char32_t code)
{
    putCode(out, 0xD800 | (code - 0x10000) >> 10);
    putCode(out, 0xDC00 | (code & 0x3FF));
}

}  // namespace

std::string quotedText(char const* text)
{
    std::string out(1, '\'');
    auto const* p = reinterpret_cast<unsigned char const*>(text);
    auto const* const end = p + std::strlen(text);
    while (p < end) {
        unsigned char const b = *p;
        if (b < 0x80) {
            if (b < 0x20 || b == 0x7F || (b == '\\' && ((p[1] == 'x' && hexDigits(p + 2, 2)) || (p[1] == 'u' && hexDigits(p + 2, 4)))))
                putByte(out, b);
            else
                out += static_cast<char>(b);
            ++p;
            continue;
        }
        TclChar const c = tclChar(p, end);
        if (c.code == 0) {
            putByte(out, 0);  // Tcl's NUL
        } else if (c.illFormed) {
            putBytes(out, p, c.length);
        } else if (invisible(c.code)) {
            if (c.code <= 0xFFFF)
                putCode(out, c.code);
            else if (c.length == 6)
                putSurrogates(out, c.code);
            else  // its four bytes of standard UTF-8, which a text of Tcl's form holds only as a script's bytes
                putBytes(out, p, c.length);
        } else if (c.code == 0xFFFD && c.length == 3 && b == 0xED) {
            // a lone surrogate (Tcl's form), which no UTF-8 holds: its code
            putCode(out, (b & 0x0Fu) << 12 | (p[1] & 0x3Fu) << 6 | (p[2] & 0x3Fu));
        } else {
            out.append(reinterpret_cast<char const*>(p), c.length);
        }
        p += c.length;
    }
    out += '\'';
    return out;
}
