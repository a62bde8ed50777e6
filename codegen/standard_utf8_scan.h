// The one pass of the conversion to standard UTF-8 (codegen/standard_utf8.h),
// written over a reader of the text's bytes: the conversion reads through
// PlainBytes; a test reads through a reader that counts how often each
// byte is read. Runs of ASCII are passed over a word at a time, four words
// once one was ASCII; every other byte is read by the character it begins.
// No byte is read more than a few times, so the pass is linear in the text
// whatever it holds.
#ifndef WEBVL_CODEGEN_STANDARD_UTF8_SCAN_H
#define WEBVL_CODEGEN_STANDARD_UTF8_SCAN_H

#include "codegen/standard_utf8.h"

#include <string>

namespace utf8scan {

using Byte = unsigned char;

// The text's bytes as they are; whether n of them are ASCII, by the one
// ASCII check.
struct PlainBytes {
    Byte operator()(Byte const* p) const { return *p; }
    bool ascii(Byte const* p, std::size_t n) const { return asciiOnly(reinterpret_cast<char const*>(p), n); }
};

constexpr char32_t REPLACEMENT = 0xFFFD;

inline bool continuation(Byte b) { return (b & 0xC0) == 0x80; }

// The range the second byte of a sequence may take after its lead byte
// (Unicode's table of well-formed sequences: after ED only 80 to 9F, as
// ED A0 to ED BF would be a surrogate, which tclCharOf reads on its own in
// Tcl's form), and the sequence's length; 0 for a byte that begins none.
struct Lead {
    Byte low, high, length;
};
inline Lead lead(Byte b)
{
    if (b >= 0xC2 && b <= 0xDF)
        return {0x80, 0xBF, 2};
    if (b == 0xE0)
        return {0xA0, 0xBF, 3};
    if (b == 0xED)
        return {0x80, 0x9F, 3};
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

// A surrogate of Tcl's form at p: ED, then A0 to AF (high) or B0 to BF
// (low), then a continuation byte.
template <class R>
bool surrogate(R const& r, Byte const* p, Byte const* end, Byte low)
{
    if (end - p < 3 || r(p) != 0xED)
        return false;
    Byte const b = r(p + 1);
    return b >= low && b <= low + 0x0F && continuation(r(p + 2));
}
template <class R>
char32_t surrogateBits(R const& r, Byte const* p)
{
    return (r(p + 1) & 0x0Fu) << 6 | (r(p + 2) & 0x3Fu);
}

// The length of the standard UTF-8 character at p, whose lead byte b is
// above ASCII (no surrogate, no C0 80); 0 when none begins there.
template <class R>
unsigned standardLength(R const& r, Byte b, Byte const* p, Byte const* end)
{
    Lead const l = lead(b);
    if (l.length == 0 || end - p < l.length)
        return 0;
    Byte const second = r(p + 1);
    if (second < l.low || second > l.high)
        return 0;
    for (unsigned i = 2; i < l.length; ++i)
        if (!continuation(r(p + i)))
            return 0;
    return l.length;
}

// The first byte at or after p that is no part of standard UTF-8.
template <class R>
Byte const* firstNonstandard(R const& r, Byte const* p, Byte const* end)
{
    while (p < end) {
        Byte const b = r(p);
        if (b < 0x80) {
            while (end - p >= 8 && r.ascii(p, 8)) {
                p += 8;
                while (end - p >= 32 && r.ascii(p, 32))
                    p += 32;
            }
            while (p < end && r(p) < 0x80)
                ++p;
            continue;
        }
        unsigned const n = standardLength(r, b, p, end);
        if (n == 0)
            return p;
        p += n;
    }
    return end;
}

// The character at p (p < end), as tclChar in codegen/standard_utf8.h.
template <class R>
TclChar tclCharOf(R const& r, Byte const* p, Byte const* end)
{
    Byte const b = r(p);
    if (b < 0x80)
        return {b, 1, false};
    if (b == 0xC0 && end - p >= 2 && r(p + 1) == 0x80)
        return {0, 2, false};
    if (surrogate(r, p, end, 0xA0)) {
        if (surrogate(r, p + 3, end, 0xB0))
            return {0x10000 + (surrogateBits(r, p) << 10 | surrogateBits(r, p + 3)), 6, false};
        return {REPLACEMENT, 3, false};
    }
    if (surrogate(r, p, end, 0xB0))
        return {REPLACEMENT, 3, false};
    Lead const l = lead(b);
    if (l.length == 0)
        return {REPLACEMENT, 1, true};
    // The maximal part that begins as a character would.
    unsigned n = 1;
    if (end - p > 1) {
        Byte const second = r(p + 1);
        if (second >= l.low && second <= l.high) {
            n = 2;
            while (n < l.length && end - p > n && continuation(r(p + n)))
                ++n;
        }
    }
    if (n < l.length)
        return {REPLACEMENT, n, true};
    char32_t code = b & (0x7Fu >> l.length);
    for (unsigned i = 1; i < n; ++i)
        code = code << 6 | (r(p + i) & 0x3Fu);
    return {code, n, false};
}

// The n bytes at text as standard UTF-8 in out, as standardUtf8 in
// codegen/standard_utf8.h: the stretches that are standard copied whole.
template <class R>
bool convert(R const& r, char const* text, std::size_t n, std::string& out)
{
    auto const* p = reinterpret_cast<Byte const*>(text);
    auto const* const end = p + n;
    auto const* run = p;
    p = firstNonstandard(r, p, end);
    if (p == end)
        return false;
    out.clear();
    out.reserve(n + n / 8 + 16);
    while (p < end) {
        out.append(reinterpret_cast<char const*>(run), static_cast<std::size_t>(p - run));
        TclChar const c = tclCharOf(r, p, end);
        char bytes[4];
        out.append(bytes, putUtf8(c.code, bytes));
        p += c.length;
        run = p;
        p = firstNonstandard(r, p, end);
    }
    out.append(reinterpret_cast<char const*>(run), static_cast<std::size_t>(p - run));
    return true;
}

}  // namespace utf8scan

#endif
