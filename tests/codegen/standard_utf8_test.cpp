// Standard UTF-8 in every place: each ill-formed sequence a script can
// hand the model, a lone surrogate and a character above U+FFFF in Tcl's
// form, converted in a file's text, a URL, a PHP name and the "..."
// literals; and the folding by which file names collide.
#include "codegen/escape.h"
#include "codegen/name_folding.h"
#include "codegen/standard_utf8.h"
#include "codegen/standard_utf8_scan.h"
#include "string_sink.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string const FFFD = "\xEF\xBF\xBD";

std::string times(std::string const& s, int n)
{
    std::string out;
    for (int i = 0; i < n; ++i)
        out += s;
    return out;
}

// A sequence, the number of U+FFFD it is written as, and the same in
// octal escapes and percent-encoded.
struct IllFormed {
    char const* what;
    std::string bytes;
    int replacements;
};

std::vector<IllFormed> const ILL_FORMED = {
    {"lone FF", "\xFF", 1},
    {"overlong C1 BF", "\xC1\xBF", 2},
    {"beyond U+10FFFF", "\xF4\x90\x80\x80", 4},
    {"truncated E6 97", "\xE6\x97", 1},
    {"lone continuation", "\x80", 1},
    {"overlong E0 80 80", "\xE0\x80\x80", 3},
    {"surrogate cut short", "\xED\xA0", 2},  // ED takes 80 to 9F only: two maximal subparts
};

// The ASCII check reads words, halves and ends that overlap: a byte above
// 0x7F at any place of a text of any length up to three words is seen.
TEST(StandardUtf8Test, AsciiCheckSeesEveryByte)
{
    for (std::size_t n = 0; n <= 24; ++n) {
        std::string text(n, 'a');
        EXPECT_TRUE(asciiOnly(text.data(), n)) << n;
        for (std::size_t i = 0; i < n; ++i) {
            std::string marked = text;
            marked[i] = '\x80';
            EXPECT_FALSE(asciiOnly(marked.data(), n)) << n << " at " << i;
            // The bytes after the text are not read as its own.
            EXPECT_TRUE(asciiOnly(marked.data(), i)) << i;
        }
    }
}

TEST(StandardUtf8Test, EveryIllFormedSequenceIsReplacementCharacters)
{
    for (IllFormed const& c : ILL_FORMED) {
        std::string const in = "a" + c.bytes + "b";
        std::string const out = "a" + times(FFFD, c.replacements) + "b";
        EXPECT_EQ(standardUtf8(in.c_str()), out) << c.what;
        // At the end of the text, and before a character that would continue it.
        EXPECT_EQ(standardUtf8(("a" + c.bytes).c_str()), "a" + times(FFFD, c.replacements)) << c.what;
        EXPECT_EQ(printedInMemory(ZATAsIs(in.c_str())), out) << c.what;
        EXPECT_EQ(std::string(urlPath(in.c_str())), "./a" + times("%EF%BF%BD", c.replacements) + "b") << c.what;
        EXPECT_EQ(std::string(phpName(in.c_str())), "a" + std::string(static_cast<std::size_t>(c.replacements), '_') + "b")
            << c.what;
        EXPECT_EQ(std::string(phpVariableName(in.c_str())), "{'" + in + "'}") << c.what;
        EXPECT_EQ(std::string(phpStringLiteral(in.c_str())), "\"a" + times("\\357\\277\\275", c.replacements) + "b\"")
            << c.what;
        EXPECT_EQ(printed(ZATCString(in.c_str())), "\"a" + times("\\357\\277\\275", c.replacements) + "b\"") << c.what;
    }
}

// Tcl's two surrogates of U+1F600, a lone one, and its NUL.
std::string const PAIR = "\xED\xA0\xBD\xED\xB8\x80";
std::string const LONE = "\xED\xA0\x80";

TEST(StandardUtf8Test, SurrogatesAndNulInEveryPlace)
{
    std::string const in = "a" + PAIR + "b" + LONE + "c";
    std::string const out = "a\xF0\x9F\x98\x80" "b" + FFFD + "c";
    EXPECT_EQ(standardUtf8(in.c_str()), out);
    EXPECT_EQ(printedInMemory(ZATAsIs(in.c_str())), out);
    EXPECT_EQ(std::string(urlPath(in.c_str())), "./a%F0%9F%98%80b%EF%BF%BDc");
    EXPECT_EQ(std::string(phpStringLiteral(in.c_str())), "\"a\\360\\237\\230\\200b\\357\\277\\275c\"");
    EXPECT_EQ(printed(ZATCString(in.c_str())), "\"a\\360\\237\\230\\200b\\357\\277\\275c\"");
    // A name keeps the character's bytes, which the file then holds as four.
    EXPECT_EQ(printedInMemory(ZATAsIs(phpName(in.c_str()))), out);
    EXPECT_EQ(std::string(phpStringLiteral("a\xC0\x80" "b")), "\"a\\000b\"");
    EXPECT_EQ(std::string(urlPath("a\xC0\x80" "b")), "./a%00b");
    // Standard UTF-8 of every length stays as it is.
    std::string const valid = "\x7F\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF";
    std::string converted;
    EXPECT_FALSE(standardUtf8(valid.data(), valid.size(), converted));
    EXPECT_EQ(standardUtf8(valid.c_str()), valid);
}

// The text's bytes as they are, each read counted at its place.
struct CountingBytes {
    unsigned char const* base;
    std::vector<unsigned>* counts;
    unsigned char operator()(unsigned char const* p) const
    {
        ++(*counts)[static_cast<std::size_t>(p - base)];
        return *p;
    }
    bool ascii(unsigned char const* p, std::size_t n) const
    {
        for (std::size_t i = 0; i < n; ++i)
            ++(*counts)[static_cast<std::size_t>(p - base) + i];
        return utf8scan::PlainBytes{}.ascii(p, n);
    }
};

// The conversion is one pass: whatever the text holds, and however long it
// is, no byte is read more than a few times (a pass that looked ahead to
// the text's end after each converted character read the last bytes once
// per character). Through the counting reader and the plain one, its
// result is each unit converted, n times, and the tail as it is.
TEST(StandardUtf8Test, TheConversionReadsEachByteABoundedNumberOfTimes)
{
    std::string const NUL(1, '\0');
    std::string const U1F600 = "\xF0\x9F\x98\x80";
    struct Case {
        char const* what;
        std::string unit;
        std::string converted;
    } const cases[] = {
        {"characters above U+FFFF", PAIR, U1F600},
        {"NULs", "\xC0\x80", NUL},
        {"ill-formed bytes", "\xFF", FFFD},
        // E6 97 before the next unit's E6, or the tail's t: one U+FFFD.
        {"truncated sequences", "\xE6\x97", FFFD},
        {"lone surrogates", LONE, FFFD},
        {"one above U+FFFF after each letter", "x" + PAIR, "x" + U1F600},
        {"one NUL after 31 letters", std::string(31, 'x') + "\xC0\x80", std::string(31, 'x') + NUL},
        {"standard UTF-8 between ill-formed bytes", "\xC3\xA4\xE2\x82\xAC\xFF", "\xC3\xA4\xE2\x82\xAC" + FFFD},
    };
    std::string const tail = "tail";
    unsigned const bound = 8;
    for (Case const& c : cases) {
        for (int n : {1, 7, 4096}) {
            std::string const text = times(c.unit, n) + tail;
            std::string const want = times(c.converted, n) + tail;
            std::vector<unsigned> counts(text.size());
            auto const* base = reinterpret_cast<unsigned char const*>(text.data());
            std::string counted, plain;
            EXPECT_TRUE(utf8scan::convert(CountingBytes{base, &counts}, text.data(), text.size(), counted)) << c.what;
            EXPECT_TRUE(standardUtf8(text.data(), text.size(), plain)) << c.what;
            EXPECT_EQ(counted, want) << c.what << " " << n;
            EXPECT_EQ(plain, want) << c.what << " " << n;
            auto const most = std::max_element(counts.begin(), counts.end());
            EXPECT_LE(*most, bound) << c.what << " " << n << ": the byte at " << (most - counts.begin());
        }
    }
}

TEST(NameFoldingTest, NamesAFoldingFileSystemHoldsAsOne)
{
    struct Pair {
        char const* a;
        char const* b;
        bool one;
    };
    Pair const pairs[] = {
        {"Home", "home", true},
        {"\xC3\x89", "\xC3\xA9", true},                        // É, é
        {"k", "\xE2\x84\xAA", true},                           // the Kelvin sign
        {"\xC3\xA9", "e\xCC\x81", true},                       // é, e and U+0301
        {"\xC3\x89", "e\xCC\x81", true},                       // É, e and U+0301
        {"\xE1\xBB\x87", "e\xCC\x82\xCC\xA3", true},           // ệ, e with its marks in the other order
        {"\xE1\xBB\x87", "\xC3\xAA\xCC\xA3", true},            // ệ, ê and U+0323
        {"\xE2\x84\xAB", "a\xCC\x8A", true},                   // the Angstrom sign, a and U+030A
        {"\xCF\x82", "\xCE\xA3", true},                        // ς, Σ
        {"\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},        // Deseret letters above U+FFFF
        {"\xED\xA0\x81\xED\xB0\x80", "\xF0\x90\x90\xA8", true},  // ... the first in Tcl's form
        {"\xED\xA0\x80", "\xEF\xBF\xBD", true},                // a lone surrogate, U+FFFD
        {"\xFF", "\xEF\xBF\xBD", true},                        // no UTF-8, U+FFFD
        {"e", "\xC3\xA9", false},
        {"\xC3\xA9", "\xC3\xA8", false},
        {"a\xCC\x81\xCC\x80", "a\xCC\x80\xCC\x81", false},     // two marks of one class keep their order
        {"ss", "\xC3\x9F", false},                             // no full folding
        {"Long_Page_Name_\xC3\x89.PHP", "long_page_name_\xC3\xA9.php", true},  // non-ASCII past a word
    };
    for (Pair const& p : pairs)
        EXPECT_EQ(foldedFileName(p.a) == foldedFileName(p.b), p.one) << p.a << " / " << p.b;
}

TEST(NameFoldingTest, AsciiFoldsItsLettersAlone)
{
    // Longer than a word, with the bytes next to the letters' ranges.
    EXPECT_EQ(foldedFileName("@ABCDEFGHIJKLMNOPQRSTUVWXYZ[`abcdefghijklmnopqrstuvwxyz{_09.php"),
              "@abcdefghijklmnopqrstuvwxyz[`abcdefghijklmnopqrstuvwxyz{_09.php");
    EXPECT_EQ(foldedFileName("Index.PHP"), "index.php");
    EXPECT_EQ(foldedFileName(""), "");
}

}  // namespace
