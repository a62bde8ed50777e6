// Folding a file name for the collision check: decode, fold, take the
// letters apart, order the marks, encode (see codegen/name_folding.h).
#include "codegen/name_folding.h"

#include "codegen/standard_utf8.h"

#include <algorithm>
#include <clocale>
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
    // ASCII alone folds its letters.
    std::string key(name);
    unsigned any = 0;
    for (char& ch : key) {
        auto const c = static_cast<unsigned char>(ch);
        any |= c;
        ch = static_cast<char>(static_cast<unsigned>(c - 'A') < 26u ? c + ('a' - 'A') : c);
    }
    if (any < 0x80)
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
