// The conversion to standard UTF-8: bytes that already are standard UTF-8
// are passed over, runs of ASCII eight at a time, and copied as one run;
// every other sequence is written as what stands for it. A text is first
// read for whether it is all ASCII, then each byte looked at once, so the
// pass is linear in the text.
#include "codegen/standard_utf8.h"

#include <cstring>

namespace {

constexpr char32_t REPLACEMENT = 0xFFFD;

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The range the second byte of a sequence may take after its lead byte
// (Unicode's table of well-formed sequences; ED also takes A0 to BF, the
// surrogates of Tcl's form), and the sequence's length; 0 for a byte that
// begins none.
struct Lead {
    unsigned char low, high, length;
};
Lead lead(unsigned char b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {0x80, 0xBF, 2};
    if (b == 0xE0)
        return {0xA0, 0xBF, 3};
    if (b >= 0xE1 && b <= 0xEF)
        return {0x80, 0xBF, 3};
    if (b == 0xF0)
        return {0x90, 0xBF, 4};
    if (b >= 0xF1 && b <= 0xF3)
        return {0x80, 0xBF, 4};
    if (b == 0xF4)
        return {0x80, 0x8F, 4};
    return {0, 0, 0};
}

bool highSurrogate(unsigned char const* p, unsigned char const* end)
{
    return end - p >= 3 && p[0] == 0xED && p[1] >= 0xA0 && p[1] <= 0xAF && continuation(p[2]);
}
bool lowSurrogate(unsigned char const* p, unsigned char const* end)
{
    return end - p >= 3 && p[0] == 0xED && p[1] >= 0xB0 && p[1] <= 0xBF && continuation(p[2]);
}
char32_t surrogateBits(unsigned char const* p) { return (p[1] & 0x0Fu) << 6 | (p[2] & 0x3Fu); }

// The length of the standard UTF-8 character at p (no surrogate, no C0 80),
// 0 when none begins there.
unsigned standardLength(unsigned char const* p, unsigned char const* end)
{
    if (p[0] < 0x80)
        return 1;
    Lead const l = lead(p[0]);
    if (l.length == 0 || end - p < l.length || p[1] < l.low || p[1] > (p[0] == 0xED ? 0x9F : l.high))
        return 0;
    for (unsigned i = 2; i < l.length; ++i)
        if (!continuation(p[i]))
            return 0;
    return l.length;
}

// The first byte at or after p that is no part of standard UTF-8.
unsigned char const* firstNonstandard(unsigned char const* p, unsigned char const* end)
{
    auto const asciiAt = [](unsigned char const* q, std::size_t n) {
        return asciiOnly(reinterpret_cast<char const*>(q), n);
    };
    if (asciiAt(p, static_cast<std::size_t>(end - p)))  // most texts: file names, paths, markup
        return end;
    while (p < end) {
        // ASCII 32 bytes at a time, then 8.
        while (end - p >= 32 && asciiAt(p, 32))
            p += 32;
        while (end - p >= 8 && asciiAt(p, 8))
            p += 8;
        if (p == end)
            break;
        unsigned n = standardLength(p, end);
        if (n == 0)
            return p;
        p += n;
    }
    return end;
}

}  // namespace

TclChar tclChar(unsigned char const* p, unsigned char const* end)
{
    unsigned char const b = p[0];
    if (b < 0x80)
        return {b, 1, false};
    if (b == 0xC0 && end - p >= 2 && p[1] == 0x80)
        return {0, 2, false};
    if (highSurrogate(p, end) && lowSurrogate(p + 3, end))
        return {0x10000 + (surrogateBits(p) << 10 | surrogateBits(p + 3)), 6, false};
    if (highSurrogate(p, end) || lowSurrogate(p, end))
        return {REPLACEMENT, 3, false};
    Lead const l = lead(b);
    if (l.length == 0)
        return {REPLACEMENT, 1, true};
    // The maximal part that begins as a character would.
    unsigned n = 1;
    if (end - p > 1 && p[1] >= l.low && p[1] <= l.high) {
        n = 2;
        while (n < l.length && end - p > n && continuation(p[n]))
            ++n;
    }
    if (n < l.length)
        return {REPLACEMENT, n, true};
    char32_t code = b & (0x7Fu >> l.length);
    for (unsigned i = 1; i < n; ++i)
        code = code << 6 | (p[i] & 0x3Fu);
    return {code, n, false};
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
    auto const* p = reinterpret_cast<unsigned char const*>(text);
    auto const* const end = p + n;
    auto const* run = p;
    p = firstNonstandard(p, end);
    if (p == end)
        return false;
    out.clear();
    out.reserve(n + n / 8 + 16);
    while (p < end) {
        out.append(reinterpret_cast<char const*>(run), static_cast<std::size_t>(p - run));
        TclChar const c = tclChar(p, end);
        char bytes[4];
        out.append(bytes, putUtf8(c.code, bytes));
        p += c.length;
        run = p;
        p = firstNonstandard(p, end);
    }
    out.append(reinterpret_cast<char const*>(run), static_cast<std::size_t>(p - run));
    return true;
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
