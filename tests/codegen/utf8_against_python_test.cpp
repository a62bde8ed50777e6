// The conversion to standard UTF-8 against Python's decoder
// (bytes.decode('utf-8', 'replace'), which replaces by Unicode's
// maximal-subpart rule) over a table of every class of text: every byte
// and every pair of bytes, every lead byte with every second byte and
// chosen further bytes, Unicode's own example, Tcl's forms (its NUL,
// characters above U+FFFF as two surrogates, lone, reversed and cut-short
// surrogates), random texts and a long one. Tcl's forms are no UTF-8 to
// Python: its input holds each as the conversion is to write it (C0 80 as
// 00, a pair as the character's four bytes, a lone surrogate as U+FFFD).
#include "codegen/standard_utf8.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::string;

Bytes hexOf(Bytes const& b)
{
    static char const digits[] = "0123456789abcdef";
    Bytes out;
    for (unsigned char c : b) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

unsigned char byteAt(Bytes const& b, std::size_t i) { return static_cast<unsigned char>(b[i]); }

// A surrogate of Tcl's form at i: ED, a second byte from low to low + 0F,
// then a continuation byte.
bool tclSurrogateAt(Bytes const& b, std::size_t i, unsigned char low)
{
    return i + 3 <= b.size() && byteAt(b, i) == 0xED && byteAt(b, i + 1) >= low && byteAt(b, i + 1) <= low + 0x0F &&
           (byteAt(b, i + 2) & 0xC0) == 0x80;
}

// The text with Tcl's forms in standard UTF-8, every other byte as it is.
Bytes tclFormsAsStandard(Bytes const& b)
{
    Bytes out;
    for (std::size_t i = 0; i < b.size();) {
        if (byteAt(b, i) == 0xC0 && i + 1 < b.size() && byteAt(b, i + 1) == 0x80) {
            out += '\0';
            i += 2;
        } else if (tclSurrogateAt(b, i, 0xA0) && tclSurrogateAt(b, i + 3, 0xB0)) {
            auto const bits = [&](std::size_t k) { return (byteAt(b, k + 1) & 0x0Fu) << 6 | (byteAt(b, k + 2) & 0x3Fu); };
            char four[4];
            out.append(four, putUtf8(0x10000 + (bits(i) << 10 | bits(i + 3)), four));
            i += 6;
        } else if (tclSurrogateAt(b, i, 0xA0) || tclSurrogateAt(b, i, 0xB0)) {
            out += "\xEF\xBF\xBD";
            i += 3;
        } else {
            out += b[i++];
        }
    }
    return out;
}

// Python's decoding of each text, re-encoded, in hexadecimal; empty when
// Python could not be run.
std::vector<Bytes> pythonDecoded(std::vector<Bytes> const& texts)
{
    char const* tmp = std::getenv("TMPDIR");
    Bytes name = Bytes(tmp && *tmp ? tmp : "/tmp") + "/utf8-python-XXXXXX";
    int const fd = mkstemp(name.data());
    if (fd < 0)
        return {};
    std::FILE* in = fdopen(fd, "w");
    for (Bytes const& t : texts)
        std::fprintf(in, "%s\n", hexOf(tclFormsAsStandard(t)).c_str());
    std::fclose(in);
    Bytes const command = Bytes(WEBVL_PYTHON) +
                          " -c \"import sys\n"
                          "sys.stdout.write(''.join(bytes.fromhex(line.strip()).decode('utf-8', 'replace')"
                          ".encode('utf-8').hex() + '\\n' for line in open(sys.argv[1])))\" " +
                          name;
    std::vector<Bytes> decoded;
    if (std::FILE* out = popen(command.c_str(), "r")) {
        Bytes all;
        char chunk[65536];
        for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, out)) > 0;)
            all.append(chunk, n);
        for (std::size_t from = 0, end; (end = all.find('\n', from)) != Bytes::npos; from = end + 1)
            decoded.push_back(all.substr(from, end - from));
        if (pclose(out) != 0)
            decoded.clear();
    }
    unlink(name.c_str());
    return decoded;
}

// The table: each class of text, by name.
struct TextClass {
    char const* what;
    std::vector<Bytes> texts;
};

std::vector<TextClass> textClasses()
{
    std::vector<TextClass> classes;
    auto byte = [](unsigned v) { return Bytes(1, static_cast<char>(v)); };
    // Further bytes after a lead and its second: one of each kind a sequence can meet.
    unsigned const further[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xAF, 0xB0, 0xBF,
                                0xC0, 0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    TextClass ones{"every byte, alone and between letters", {}};
    TextClass pairs{"every pair of bytes", {}};
    for (unsigned a = 0; a < 256; ++a) {
        ones.texts.push_back(byte(a));
        ones.texts.push_back("a" + byte(a) + "b");
        for (unsigned b = 0; b < 256; ++b)
            pairs.texts.push_back(byte(a) + byte(b));
    }
    TextClass threes{"every three-byte lead with every second byte and each kind of third", {}};
    TextClass fours{"every four-byte lead with every second byte and each kind of third and fourth", {}};
    for (unsigned lead = 0xE0; lead <= 0xF4; ++lead)
        for (unsigned second = 0; second < 256; ++second)
            for (unsigned third : further) {
                Bytes const t = byte(lead) + byte(second) + byte(third);
                if (lead < 0xF0) {
                    threes.texts.push_back(t + "z");
                    continue;
                }
                for (unsigned fourth : {0x41u, 0x80u, 0xBFu, 0xC2u})
                    fours.texts.push_back(t + byte(fourth) + "z");
            }
    TextClass examples{"Unicode's example of the maximal subparts, and overlong, beyond U+10FFFF", {
        "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
        "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xF8\x88\x80\x80\x80", "\xF4\x90\x80\x80",
        "\xF7\xBF\xBF\xBF", "\xEF\xBF\xBE\xEF\xBF\xBF"}};
    TextClass tcl{"Tcl's forms: NUL, pairs, lone, reversed and cut-short surrogates", {
        "\xC0\x80", "a\xC0\x80" "b", "\xC0\x80\xC0\x80", "\xC0",
        "\xED\xA0\xBD\xED\xB8\x80", "\xED\xAF\xBF\xED\xBF\xBF", "\xED\xA0\x80\xED\xB0\x80",
        "\xED\xA0\x80", "\xED\xB0\x80", "\xED\xBF\xBF", "\xED\xB8\x80\xED\xA0\xBD",
        "\xED\xA0\xBD\xED\xB8", "\xED\xA0\xBD\xED", "\xED\xA0\xBD\xED\x9F\xBF",
        "\xED\xA0", "\xED\xA0z", "\xED\xBF", "\xED\xBF\xC0\x80", "\xED\xA0\xED\xA0\x80", "\xED\xA0\xBD\xED\xA0",
        "\xED\x9F\xBF", "\xED\x80", "\xED", "\xF0\x9F\x98\x80\xED\xA0\xBD\xED\xB8\x80"}};
    // Random texts of units from every class: standard characters of each
    // length, Tcl's forms, single bytes of any value, cut-short sequences.
    std::mt19937 random(61);
    std::vector<Bytes> const units = {"a", "\x7F", "\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\xC0\x80",
                                      "\xED\xA0\xBD", "\xED\xB8\x80", "\xED\xA0", "\xED\xBF", "\xE6\x97", "\xF0\x9F\x98",
                                      "\xF4\x90", "\x80", "\xBF", "\xC1", "\xFF", "\xED"};
    auto randomText = [&](std::size_t count) {
        Bytes t;
        for (std::size_t i = 0; i < count; ++i) {
            unsigned const pick = random() % (units.size() + 4);
            t += pick < units.size() ? units[pick] : byte(random() % 256);
        }
        return t;
    };
    TextClass randomTexts{"random texts of 1 to 64 units", {}};
    for (int i = 0; i < 4000; ++i)
        randomTexts.texts.push_back(randomText(1 + random() % 64));
    TextClass longText{"a random text of about 1 MB", {randomText(500000)}};
    for (TextClass* c : {&ones, &pairs, &threes, &fours, &examples, &tcl, &randomTexts, &longText})
        classes.push_back(std::move(*c));
    return classes;
}

TEST(Utf8AgainstPythonTest, EveryClassOfTextConvertsAsPythonDecodes)
{
    std::vector<TextClass> const classes = textClasses();
    std::vector<Bytes> all;
    for (TextClass const& c : classes)
        all.insert(all.end(), c.texts.begin(), c.texts.end());
    std::vector<Bytes> const python = pythonDecoded(all);
    ASSERT_EQ(python.size(), all.size()) << "Python's decoder could not be run: " << WEBVL_PYTHON;
    std::size_t k = 0;
    for (TextClass const& c : classes) {
        int differing = 0;
        for (Bytes const& t : c.texts) {
            Bytes converted;
            if (!standardUtf8(t.data(), t.size(), converted))
                converted = t;
            if (hexOf(converted) != python[k] && ++differing <= 3)
                ADD_FAILURE() << c.what << ": " << hexOf(t) << " gives " << hexOf(converted) << ", Python "
                              << python[k];
            ++k;
        }
        EXPECT_EQ(differing, 0) << c.what << ", of " << c.texts.size();
    }
}

}  // namespace
