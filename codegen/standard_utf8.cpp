// The conversion to standard UTF-8: the one pass of
// codegen/standard_utf8_scan.h over the text's bytes as they are, after a
// first look at whether the text is all ASCII (most texts: file names,
// paths, markup), which then needs nothing more.
#include "codegen/standard_utf8.h"
#include "codegen/standard_utf8_scan.h"

#include <cstring>

TclChar tclChar(unsigned char const* p, unsigned char const* end)
{
    return utf8scan::tclCharOf(utf8scan::PlainBytes{}, p, end);
}

unsigned putUtf8(char32_t code, char* out)
{
    auto* o = reinterpret_cast<unsigned char*>(out);
    if (code < 0x80) {
        o[0] = static_cast<unsigned char>(code);
        return 1;
    }
    if (code < 0x800) {
        o[0] = static_cast<unsigned char>(0xC0 | code >> 6);
        o[1] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 2;
    }
    if (code < 0x10000) {
        o[0] = static_cast<unsigned char>(0xE0 | code >> 12);
        o[1] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
        o[2] = static_cast<unsigned char>(0x80 | (code & 0x3F));
        return 3;
    }
    o[0] = static_cast<unsigned char>(0xF0 | code >> 18);
    o[1] = static_cast<unsigned char>(0x80 | (code >> 12 & 0x3F));
    o[2] = static_cast<unsigned char>(0x80 | (code >> 6 & 0x3F));
    o[3] = static_cast<unsigned char>(0x80 | (code & 0x3F));
    return 4;
}

bool standardUtf8(char const* text, std::size_t n, std::string& out)
{
    if (asciiOnly(text, n))
        return false;
    return utf8scan::convert(utf8scan::PlainBytes{}, text, n, out);
}

std::string_view standardUtf8(char const* text, std::string& out)
{
    std::size_t const n = std::strlen(text);
    if (standardUtf8(text, n, out))
        return out;
    return std::string_view(text, n);
}

std::string standardUtf8(char const* text)
{
    std::size_t const n = std::strlen(text);
    std::string out;
    if (!standardUtf8(text, n, out))
        out.assign(text, n);
    return out;
}
