// The SQL reader: the openers of comments whose content is SQL and their
// version numbers, the bytes after "--" that begin a comment, and where a
// server of each version places a "$".
#include "codegen/sql_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Six digits make the number, else five; fewer stay SQL.
TEST(SqlReaderTest, AnOpenerTakesSixDigitsElseFive)
{
    struct Row {
        char const* in;
        std::size_t length;
        long number;
    } const rows[] = {
        {"/*!50000 x", 8, 50000},   {"/*!500001x", 9, 500001}, {"/*!1234567", 9, 123456}, {"/*!9999 x", 3, -1},
        {"/*! 99999", 3, -1},       {"/*!00000", 8, 0},        {"/*M!101119", 10, 101119}, {"/*M!99999+", 9, 99999},
        {"/*M!9999", 4, -1},        {"/*M!", 4, -1},           {"/*!", 3, -1},             {"/*m!50000", 0, -1},
        {"/* !50000", 0, -1},       {"/*M 50000", 0, -1},      {"-- x", 0, -1},
    };
    for (Row const& r : rows) {
        long number = 7;
        EXPECT_EQ(sqlExecutableOpener(r.in, number), r.length) << r.in;
        EXPECT_EQ(number, r.number) << r.in;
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

// Each "$" with its place as a reading that runs every versioned comment,
// one that skips them all and one that reads each both ways see it, and
// whether the ways end alike.
TEST(SqlReaderTest, EachReadingPlacesTheDollars)
{
    using P = SqlPlace;
    auto bit = [](P p) { return 1u << static_cast<unsigned>(p); };
    char const text[] = "/*!50000 -- $b\n*/ '$c' /*!99999 /* */ $d */ `$e` /*!90000 ' */ /*!50000 ' */ $a";
    struct Row {
        SqlVersions versions;
        std::vector<unsigned> places;
        std::vector<bool> versioned;
        bool endsAlike;
    } const rows[] = {
        {SqlVersions::RunAll,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Code), bit(P::Backquoted), bit(P::Code)},
         {true, false, true, false, false},
         true},
        {SqlVersions::SkipAll,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Comment), bit(P::Backquoted), bit(P::Code)},
         {true, false, true, false, false},
         true},
        // Skipping the first quote's comment and running the second's
        // leaves a literal open from there on.
        {SqlVersions::Each,
         {bit(P::Comment), bit(P::SingleQuoted), bit(P::Code) | bit(P::Comment), bit(P::Backquoted),
          bit(P::Code) | bit(P::SingleQuoted)},
         {true, false, true, false, true},
         false},
    };
    for (Row const& r : rows) {
        std::vector<SqlDollar> dollars;
        EXPECT_EQ(readSql(text, r.versions, dollars), r.endsAlike);
        std::vector<unsigned> places;
        std::vector<bool> versioned;
        for (SqlDollar const& d : dollars) {
            places.push_back(d.places);
            versioned.push_back(d.versioned);
            EXPECT_EQ(text[d.at], '$');
        }
        EXPECT_EQ(places, r.places) << static_cast<int>(r.versions);
        EXPECT_EQ(versioned, r.versioned) << static_cast<int>(r.versions);
    }
    // A backslash that takes the "$" in one way and not in another.
    std::vector<SqlDollar> dollars;
    EXPECT_TRUE(readSql("'a\\'$x", SqlVersions::RunAll, dollars));
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_EQ(dollars[0].places, bit(P::SingleQuoted));
    EXPECT_FALSE(dollars[0].afterBackslash);
    readSql("/*!50000 ' */ '\\$x' */", SqlVersions::Each, dollars);
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_EQ(dollars[0].places, bit(P::SingleQuoted) | bit(P::Code));
    readSql("\"\\$x\" `\\$y`", SqlVersions::RunAll, dollars);
    ASSERT_EQ(dollars.size(), 2u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_FALSE(dollars[1].afterBackslash);
    EXPECT_FALSE(readSql("/*!50000 a", SqlVersions::Each, dollars));
    EXPECT_TRUE(readSql("/*!50000 a */ /*!99999 /* */ b */", SqlVersions::Each, dollars));
}

}  // namespace
