// The quotes of refusals: every character that would not show as itself is
// an escape, and the quote is read back as exactly the text it quotes.
#include "codegen/invisible_characters.h"
#include "codegen/quoted_text.h"
#include "codegen/standard_utf8.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Whether n hex digits stand at s[at], before the closing quote.
bool quoteHexAt(std::string const& s, std::size_t at, std::size_t n)
{
    return at + n < s.size() && s.find_first_not_of("0123456789ABCDEFabcdef", at) >= at + n;
}
unsigned quoteHexValue(std::string const& s, std::size_t at, std::size_t n)
{
    return static_cast<unsigned>(std::stoul(s.substr(at, n), nullptr, 16));
}

// The text a quote names: each \xNN the byte (00 Tcl's NUL, C0 80), \uNNNN the
// code point as Tcl's form writes it (three bytes), every other byte itself.
std::string unquoted(std::string const& quote)
{
    std::string text;
    for (std::size_t i = 1; i + 1 < quote.size();) {
        if (quote.compare(i, 2, "\\x") == 0 && quoteHexAt(quote, i + 2, 2)) {
            unsigned const b = quoteHexValue(quote, i + 2, 2);
            text += b == 0 ? std::string("\xC0\x80") : std::string(1, static_cast<char>(b));
            i += 4;
        } else if (quote.compare(i, 2, "\\u") == 0 && quoteHexAt(quote, i + 2, 4)) {
            char bytes[4];
            text.append(bytes, putUtf8(quoteHexValue(quote, i + 2, 4), bytes));
            i += 6;
        } else {
            text += quote[i++];
        }
    }
    return text;
}

// Whether a range of codegen/invisible_characters.tbl holds the character.
bool inTable(char32_t x)
{
    for (int i = 0; i < INVISIBLE_RANGE_COUNT; ++i)
        if (x >= INVISIBLE_RANGES[i].first && x <= INVISIBLE_RANGES[i].last)
            return true;
    return false;
}

// Whether the quote holds a byte or character that shows nothing or moves
// the line: anything but printable ASCII and well-formed characters other
// than those of the table and lone surrogates of Tcl's form.
bool holdsHidden(std::string const& quote)
{
    auto const* p = reinterpret_cast<unsigned char const*>(quote.data());
    auto const* const end = p + quote.size();
    while (p < end) {
        TclChar const c = tclChar(p, end);
        char32_t const x = c.code;
        bool const loneSurrogate = x == 0xFFFD && c.length == 3 && *p == 0xED;
        if (c.illFormed || loneSurrogate || x < 0x20 || x == 0x7F || inTable(x))
            return true;
        p += c.length;
    }
    return false;
}

struct QuoteCase {
    char const* text;
    char const* quote;
};

// Each character that would not show, one escape each; a literal backslash
// that would read as an escape shown as \x5C.
std::vector<QuoteCase> const QUOTE_CASES = {
    {"a\nb", "'a\\x0Ab'"},
    {"a\xC0\x80" "b", "'a\\x00b'"},
    {"x\xC2\x85.php", "'x\\u0085.php'"},
    {"\xC2\x80\xC2\x9F", "'\\u0080\\u009F'"},
    {"\xC2\x9B[2J", "'\\u009B[2J'"},
    {"a\xD8\x9C" "b", "'a\\u061Cb'"},
    {"a\xED\xA0\x80" "b\xED\xBF\xBF", "'a\\uD800b\\uDFFF'"},
    {"\xE2\x80\x8E\xE2\x80\x8F", "'\\u200E\\u200F'"},
    {"\xE2\x80\xAA\xE2\x80\xAB\xE2\x80\xAC\xE2\x80\xAD\xE2\x80\xAE", "'\\u202A\\u202B\\u202C\\u202D\\u202E'"},
    {"\xE2\x81\xA6\xE2\x81\xA7\xE2\x81\xA8\xE2\x81\xA9", "'\\u2066\\u2067\\u2068\\u2069'"},
    {"a\xE2\x80\xA8" "b\xE2\x80\xA9", "'a\\u2028b\\u2029'"},
    {"r\x9B", "'r\\x9B'"},
    {"\xFF\xC1\xBF\x80", "'\\xFF\\xC1\\xBF\\x80'"},
    {"\xE6\x97.", "'\\xE6\\x97.'"},
    {"\\x9B \\u0085 \\uD800", "'\\x5Cx9B \\x5Cu0085 \\x5CuD800'"},
    {"\\x5C", "'\\x5Cx5C'"},
    {"\\u008 \\x9 \\u \\", "'\\u008 \\x9 \\u \\'"},
    // Format characters and default-ignorable code points: zero width
    // space, joiner, word joiner, no-break space (BOM), soft hyphen, a
    // deprecated format character, an annotation anchor, the Mongolian
    // vowel separator, the Hangul filler; a tag character as Tcl's form
    // holds it (two surrogates) and as its four bytes of standard UTF-8.
    {"f\xE2\x80\x8B[b]", "'f\\u200B[b]'"},
    {"a\xE2\x80\x8D" "b\xE2\x81\xA0" "c\xEF\xBB\xBF", "'a\\u200Db\\u2060c\\uFEFF'"},
    {"\xC2\xAD\xE2\x81\xAA\xEF\xBF\xB9\xE1\xA0\x8E\xE3\x85\xA4", "'\\u00AD\\u206A\\uFFF9\\u180E\\u3164'"},
    {"t\xED\xAD\x80\xED\xB1\x81", "'t\\uDB40\\uDC41'"},
    {"t\xF3\xA0\x81\x81", "'t\\xF3\\xA0\\x81\\x81'"},
    {"\xD8\x80\xCD\x8F\xEF\xB8\x80\xEF\xBF\xB0\xED\xA0\xB4\xED\xB5\xB3", "'\\u0600\\u034F\\uFE00\\uFFF0\\uD834\\uDD73'"},
    // Emoji sequences: the variation selector U+FE0F and the joiner are
    // default-ignorable, shown as escapes between the pictures.
    {"\xE2\x9D\xA4\xEF\xB8\x8F", "'\xE2\x9D\xA4\\uFE0F'"},
    {"\xED\xA0\xBD\xED\xB1\xA8\xE2\x80\x8D\xED\xA0\xBD\xED\xB1\xA9", "'\xED\xA0\xBD\xED\xB1\xA8\\u200D\xED\xA0\xBD\xED\xB1\xA9'"},
    // Shown as they are: letters, U+FFFD, a character above U+FFFF (a
    // surrogate pair in Tcl's form, and its four bytes), names in Greek,
    // CJK, Arabic, the neighbours of escaped ranges (blanks among them).
    {"K\xC3\xA4" "se \xEF\xBF\xBD \xED\xA0\xBD\xED\xB8\x80 \xF0\x9F\x98\x80", "'K\xC3\xA4se \xEF\xBF\xBD \xED\xA0\xBD\xED\xB8\x80 \xF0\x9F\x98\x80'"},
    {"\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE6\x9D\xB1\xE4\xBA\xAC \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A", "'\xCE\xB1\xCE\xB8\xCE\xAE\xCE\xBD\xCE\xB1 \xE6\x9D\xB1\xE4\xBA\xAC \xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A'"},
    {"\xC2\xA0\xC2\xAC\xC2\xAE\xD8\x9B\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE2\x81\xB0\xEF\xB8\x90\xEF\xBF\xBC", "'\xC2\xA0\xC2\xAC\xC2\xAE\xD8\x9B\xE2\x80\x8A\xE2\x80\xAF\xE2\x81\x9F\xE2\x81\xB0\xEF\xB8\x90\xEF\xBF\xBC'"},
};

TEST(QuotedText, ShowsEachHiddenCharacterAsOneEscape)
{
    for (auto const& c : QUOTE_CASES) {
        EXPECT_EQ(quotedText(c.text), c.quote) << c.text;
        EXPECT_EQ(unquoted(c.quote), c.text) << c.quote;
    }
}

// Texts that a quote could confuse: a character, its bytes, and the text
// of its escape typed as it reads.
TEST(QuotedText, DifferentTextsNeverQuoteAlike)
{
    std::vector<std::string> const texts = {
        "\xC2\x85", "\\u0085", "\\x5Cu0085", "\\xC2\\x85", "\x85", "\\x85",
        "\x9B", "\\x9B", "\xC2\x9B", "\\u009B",
        "\xED\xA0\x80", "\\uD800", "\xEF\xBF\xBD",
        "\xC0\x80", "\\x00", "\\x5Cx00", "\xC0", "\\xC0",
        "\xE2\x80\xAE", "\\u202E", "\xE2\x80", "\\xE2\\x80",
        "f[b]", "f\xE2\x80\x8B[b]", "f\xE2\x80\x8D[b]", "f\xE2\x81\xA0[b]", "f\xEF\xBB\xBF[b]", "f\xC2\xAD[b]",
        "f\xE2\x81\xAA[b]", "f\xEF\xBF\xB9[b]", "f\xE1\xA0\x8E[b]", "f\xE3\x85\xA4[b]", "f\xED\xAD\x80\xED\xB1\x81[b]",
        "f\xF3\xA0\x81\x81[b]", "f\\u200B[b]", "f\\uDB40\\uDC41[b]", "f\\xF3\\xA0\\x81\\x81[b]", "f\xED\xAD\x80[b]",
    };
    std::set<std::string> quotes;
    for (auto const& t : texts)
        EXPECT_TRUE(quotes.insert(quotedText(t.c_str())).second) << quotedText(t.c_str());
}

// Random texts of the pieces that make escapes and the characters that
// need them: the quote hides nothing and reads back as the text.
TEST(QuotedText, EveryTextReadsBackFromItsQuote)
{
    std::vector<std::string> const pieces = {
        "\\", "x", "u", "0", "5", "C", "9", "B", "d", "8", "g", "a", "'",
        "\n", "\x7F", "\xC0\x80", "\xC0", "\x80", "\x9B", "\xC2", "\xC2\x85", "\xC2\x9F", "\xC2\xA0",
        "\xD8\x9C", "\xE2\x80", "\xE2\x80\x8E", "\xE2\x80\xA8", "\xE2\x80\xAE", "\xE2\x81\xA9", "\xE2\x81\xAA",
        "\xED\xA0\x80", "\xED\xB0\x80", "\xED\xA0\xBD\xED\xB8\x80", "\xEF\xBF\xBD", "\xF4\x90\x80\x80", "\xC3\xA4",
        "\xE2\x80\x8B", "\xEF\xBB\xBF", "\xE3\x85\xA4", "\xED\xAD\x80", "\xED\xB1\x81", "\xED\xAD\x80\xED\xB1\x81",
        "\xF3\xA0\x81\x81", "\xF3", "\xF0\x9F\x98\x80",
    };
    std::mt19937 random(20261217);
    std::uniform_int_distribution<std::size_t> piece(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 10);
    for (int run = 0; run < 200000; ++run) {
        std::string text;
        for (int n = length(random); n > 0; --n)
            text += pieces[piece(random)];
        std::string const quote = quotedText(text.c_str());
        ASSERT_EQ(unquoted(quote), text) << quote;
        ASSERT_FALSE(holdsHidden(quote)) << quote;
    }
}

// Each range's first and last character is an escape, the character just
// outside a range (other than a surrogate) is shown as it is.
TEST(QuotedText, EveryRangeOfTheTableFromEndToEnd)
{
    auto tclForm = [](char32_t x) {
        char bytes[8];
        if (x <= 0xFFFF)
            return std::string(bytes, putUtf8(x, bytes));
        unsigned n = putUtf8(0xD800 | (x - 0x10000) >> 10, bytes);
        n += putUtf8(0xDC00 | (x & 0x3FF), bytes + n);
        return std::string(bytes, n);
    };
    ASSERT_GT(INVISIBLE_RANGE_COUNT, 20);
    for (int i = 0; i < INVISIBLE_RANGE_COUNT; ++i) {
        CodeRange const r = INVISIBLE_RANGES[i];
        for (char32_t x : {r.first, r.last}) {
            std::string const quote = quotedText(tclForm(x).c_str());
            EXPECT_EQ(quote.substr(0, 3), "'\\u") << std::hex << x;
            EXPECT_EQ(quote.size(), x <= 0xFFFF ? 8u : 14u) << std::hex << x;
        }
        for (char32_t x : {r.first - 1, r.last + 1}) {
            if (x >= 0xA0 && (x < 0xD800 || x > 0xDFFF) && !inTable(x)) {
                EXPECT_EQ(quotedText(tclForm(x).c_str()), "'" + tclForm(x) + "'") << std::hex << x;
            }
        }
    }
}

}  // namespace
