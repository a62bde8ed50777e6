// The SQL reader: the openers of comments whose content is SQL and their
// versions, the bytes after "--" that begin a comment, and where a server
// of each version places a "$".
#include "codegen/sql_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six digits make the version, else five; fewer stay SQL.
TEST(SqlReaderTest, AnOpenerTakesSixDigitsElseFive)
{
    struct Row {
        char const* in;
        std::size_t length;
        bool versioned;
    } const rows[] = {
        {"/*!50000 x", 8, true},  {"/*!500001x", 9, true}, {"/*!1234567", 9, true},  {"/*!9999 x", 3, false},
        {"/*! 99999", 3, false},  {"/*!00000", 8, true},   {"/*M!101119", 10, true}, {"/*M!99999+", 9, true},
        {"/*M!9999", 4, false},   {"/*M!", 4, false},      {"/*!", 3, false},        {"/*m!50000", 0, false},
        {"/* !50000", 0, false},  {"/*M 50000", 0, false}, {"-- x", 0, false},
    };
    for (Row const& r : rows) {
        bool versioned = !r.versioned;  // each row's answer is written
        EXPECT_EQ(sqlExecutableOpener(r.in, versioned), r.length) << r.in;
        EXPECT_EQ(versioned, r.versioned) << r.in;
    }
}

// The server's set (01-20 and 7F; a NUL ends what it reads) for every byte.
TEST(SqlReaderTest, DashesBeginACommentBeforeEverySpaceOrControlByte)
{
    std::string comments;
    for (int c = 1; c < 256; ++c) {
        char text[] = {'-', '-', static_cast<char>(c), 'x', '\0'};
        if (sqlDashComment(text))
            comments += static_cast<char>(c);
    }
    std::string expected;
    for (int c = 1; c <= 0x20; ++c)
        expected += static_cast<char>(c);
    expected += '\x7f';
    EXPECT_EQ(comments, expected);
    for (char const* in : {"--", "--\xC0\x80x"})
        EXPECT_TRUE(sqlDashComment(in)) << in;
    for (char const* in : {"-", "-x", "---", "--\xC0", "- -"})
        EXPECT_FALSE(sqlDashComment(in)) << in;
}

TEST(SqlReaderTest, AVersionedCommentHasANumber)
{
    for (char const* in : {"/*!50000 */", "x '/*M!123456'", "/*!/*!00000"})
        EXPECT_TRUE(sqlHasVersioned(in)) << in;
    for (char const* in : {"a /*! b */ /* c */ /*M!9999 */", "/*m!50000", "/ *!50000", ""})
        EXPECT_FALSE(sqlHasVersioned(in)) << in;
}

// Each "$" with its place as a reading that skips every versioned comment
// and one that reads each both ways see it, and whether the ways end alike.
TEST(SqlReaderTest, EachReadingPlacesTheDollars)
{
    using P = SqlPlace;
    auto bit = [](P p) { return 1u << static_cast<unsigned>(p); };
    char const text[] = "/*!50000 -- $b\n*/ '$c' /*!99999 /* */ $d */ `$e` /*!90000 ' */ /*!50000 ' */ $a";
    struct Row {
        char const* text;
        SqlVersions versions;
        std::vector<unsigned> places;
        std::vector<bool> versioned;
        bool endsAlike;
    } const rows[] = {
        {text,
         SqlVersions::SkipAll,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Comment), bit(P::Backquoted), bit(P::Code)},
         {true, false, true, false, false},
         true},
        // Skipping the first quote's comment and running the second's
        // leaves a literal open from there on.
        {text,
         SqlVersions::Each,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Code) | bit(P::Comment), bit(P::Backquoted),
          bit(P::Code) | bit(P::SingleQuoted)},
         {true, false, true, false, true},
         false},
        // Comments without a version are SQL, read one way.
        {"/*! -- $b\n*/ '$c' /*M! /* */ $d */ `$e` /*!9999 ' */ $a",
         SqlVersions::Each,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Code), bit(P::Backquoted), bit(P::SingleQuoted)},
         {false, false, false, false, false},
         true},
    };
    for (Row const& r : rows) {
        std::vector<SqlDollar> dollars;
        EXPECT_EQ(readSql(r.text, r.versions, dollars), r.endsAlike) << r.text;
        std::vector<unsigned> places;
        std::vector<bool> versioned;
        for (SqlDollar const& d : dollars) {
            places.push_back(d.places);
            versioned.push_back(d.versioned);
            EXPECT_EQ(r.text[d.at], '$');
        }
        EXPECT_EQ(places, r.places) << r.text << ' ' << static_cast<int>(r.versions);
        EXPECT_EQ(versioned, r.versioned) << r.text << ' ' << static_cast<int>(r.versions);
    }
    // A backslash that takes the "$" in one way and not in another.
    std::vector<SqlDollar> dollars;
    EXPECT_TRUE(readSql("'a\\'$x", SqlVersions::Each, dollars));
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_EQ(dollars[0].places, bit(P::SingleQuoted));
    EXPECT_FALSE(dollars[0].afterBackslash);
    readSql("/*!50000 ' */ '\\$x' */", SqlVersions::Each, dollars);
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_EQ(dollars[0].places, bit(P::SingleQuoted) | bit(P::Code));
    // Two ways, apart in whether a comment holds SQL, that both take it.
    EXPECT_FALSE(readSql("/*! /*!50000 */ '\\$x'", SqlVersions::Each, dollars));
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_EQ(dollars[0].places, bit(P::SingleQuoted));
    readSql("\"\\$x\" `\\$y`", SqlVersions::Each, dollars);
    ASSERT_EQ(dollars.size(), 2u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_FALSE(dollars[1].afterBackslash);
    EXPECT_FALSE(readSql("/*!50000 a", SqlVersions::Each, dollars));
    EXPECT_TRUE(readSql("/*!50000 a */ /*!99999 /* */ b */", SqlVersions::Each, dollars));
}

// A skipped versioned comment holds nested comments one after the other,
// each ended by its first "*/" (also the one of "/*/", where no further
// "/*" opens), as the server reads them.
TEST(SqlReaderTest, ANestedCommentEndsAtItsFirstCloser)
{
    using P = SqlPlace;
    struct Row {
        char const* text;
        std::vector<P> places;
    } const rows[] = {
        {"/*!99999 /* /*/ $a */ $b", {P::Comment, P::Code}},
        {"/*!99999 /* /* */ $a */ $b", {P::Comment, P::Code}},
        {"/*!99999 /*/ $a */ $b */ $c", {P::Comment, P::Comment, P::Code}},
        {"/*M!999999 /* */ /* */ $a */ '$b'", {P::Comment, P::SingleQuoted}},
        {"/*!99999 /*/*/ $a */ $b", {P::Comment, P::Code}},
    };
    for (Row const& r : rows) {
        std::vector<SqlDollar> dollars;
        EXPECT_TRUE(readSql(r.text, SqlVersions::SkipAll, dollars)) << r.text;
        std::vector<P> places;
        for (SqlDollar const& d : dollars)
            places.push_back(d.place);
        EXPECT_EQ(places, r.places) << r.text;
    }
}

}  // namespace
