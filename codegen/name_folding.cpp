// Folding a file name for the collision check: decode, fold, take the
// letters apart, order the marks, encode (see codegen/name_folding.h).
#include "codegen/name_folding.h"

#include "codegen/standard_utf8.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstring>
#include <cwctype>
#include <locale.h>
#include <vector>
#include <wctype.h>

namespace {

// The locale whose wide-character tables fold; null when the C library
// has none, and then only ASCII letters are folded.
locale_t foldingLocale()
{
    static locale_t const l = newlocale(LC_CTYPE_MASK, "C.UTF-8", nullptr);
    return l;
}

char32_t fold(char32_t c)
{
    if (c < 0x80)
        return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c;
    locale_t const l = foldingLocale();
    if (!l)
        return c;
    return static_cast<char32_t>(towlower_l(towupper_l(static_cast<wint_t>(c), l), l));
}

// Appends c taken apart (in as many steps as its table rows take).
void decompose(char32_t c, std::vector<char32_t>& out)
{
    LetterForm const* const end = LETTER_FORMS + LETTER_FORM_COUNT;
    LetterForm const* it =
        std::lower_bound(LETTER_FORMS, end, c, [](LetterForm const& f, char32_t x) { return f.letter < x; });
    if (it == end || it->letter != c) {
        out.push_back(c);
        return;
    }
    decompose(it->base, out);
    out.push_back(it->mark);
}

// The canonical class of a combining diacritical mark; 0 for any other character.
unsigned markClass(char32_t c)
{
    if (c < 0x300 || c > 0x36F)
        return 0;
    MarkClass const* const end = MARK_CLASSES + MARK_CLASS_COUNT;
    MarkClass const* it =
        std::lower_bound(MARK_CLASSES, end, c, [](MarkClass const& m, char32_t x) { return m.last < x; });
    return it != end && it->first <= c ? it->cls : 0;
}

}  // namespace

std::string foldedFileName(char const* name)
{
    // ASCII alone folds its letters, eight bytes at a time: in a word of
    // ASCII bytes, a byte's top bit after adding 0x80 - 'A' tells b >= 'A',
    // after adding 0x80 - 'Z' - 1 b > 'Z', and no sum carries into the next
    // byte; the letter's bit 0x20 is its top bit moved. A word with a byte
    // above 0x7F comes out garbled, and then the key is made again below.
    std::string key(name);
    char* const bytes = key.data();
    std::size_t const size = key.size();
    constexpr std::uint64_t ones = 0x0101010101010101u, tops = 0x8080808080808080u;
    std::uint64_t any = 0;
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes + i, 8);
        any |= w;
        std::uint64_t const upper = (w + (0x80 - 'A') * ones) & ~(w + (0x80 - 'Z' - 1) * ones) & tops;
        w |= upper >> 2;
        std::memcpy(bytes + i, &w, 8);
    }
    for (; i < size; ++i) {
        auto const c = static_cast<unsigned char>(bytes[i]);
        any |= c;
        bytes[i] = static_cast<char>(static_cast<unsigned>(c - 'A') < 26u ? c + ('a' - 'A') : c);
    }
    if (!(any & tops))
        return key;
    std::string const text = standardUtf8(name);
    auto const* p = reinterpret_cast<unsigned char const*>(text.data());
    auto const* const end = p + text.size();
    std::vector<char32_t> chars, parts;
    while (p < end) {
        TclChar const c = tclChar(p, end);
        p += c.length;
        parts.clear();
        decompose(c.code, parts);
        for (char32_t part : parts)
            decompose(fold(part), chars);
    }
    // Each run of marks with a class in the order of their classes.
    for (auto run = chars.begin(); run != chars.end();) {
        if (markClass(*run) == 0) {
            ++run;
            continue;
        }
        auto last = std::find_if(run, chars.end(), [](char32_t c) { return markClass(c) == 0; });
        std::stable_sort(run, last, [](char32_t a, char32_t b) { return markClass(a) < markClass(b); });
        run = last;
    }
    key.clear();
    for (char32_t c : chars) {
        char bytes[4];
        key.append(bytes, putUtf8(c, bytes));
    }
    return key;
}
