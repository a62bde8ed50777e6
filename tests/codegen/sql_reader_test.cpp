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

// The versions whose readings can differ: one that skips every versioned
// comment, then each number but the highest.
TEST(SqlReaderTest, TheVersionsToReadAt)
{
    EXPECT_EQ(sqlVersions("a /*! b */ /* c */ /*M!9999 */"), std::vector<long>{});
    EXPECT_EQ(sqlVersions("/*!50000 a */"), std::vector<long>{-1});
    EXPECT_EQ(sqlVersions("/*!90000 ' */ /*M!100100 */ /*!50000 ' */ /*!90000 */"),
              (std::vector<long>{-1, 50000, 90000}));
}

// Each "$" with its place, as servers below, between and above two
// versioned comments read it; and the state at the end.
TEST(SqlReaderTest, EachVersionPlacesTheDollars)
{
    using P = SqlPlace;
    char const text[] = "/*!90000 ' */ /*!50000 ' */ $a /*!50000 -- $b\n*/ '$c' /*!99999 /* */ $d */ `$e`";
    struct Row {
        long version;
        std::vector<P> places;
        std::vector<bool> versioned;
    } const rows[] = {
        {-1, {P::Code, P::Comment, P::SingleQuoted, P::Comment, P::Backquoted}, {false, true, false, true, false}},
        {50000,
         {P::SingleQuoted, P::SingleQuoted, P::Code, P::SingleQuoted, P::SingleQuoted},
         {true, true, true, true, true}},
        {SQL_RUNS_ALL, {P::Code, P::Comment, P::SingleQuoted, P::Code, P::Backquoted}, {false, true, false, true, false}},
    };
    for (Row const& r : rows) {
        std::vector<SqlDollar> dollars;
        readSql(text, r.version, dollars);
        std::vector<P> places;
        std::vector<bool> versioned;
        for (SqlDollar const& d : dollars) {
            places.push_back(d.place);
            versioned.push_back(d.versioned);
            EXPECT_EQ(text[d.at], '$');
        }
        EXPECT_EQ(places, r.places) << r.version;
        EXPECT_EQ(versioned, r.versioned) << r.version;
    }
    std::vector<SqlDollar> dollars;
    EXPECT_EQ(readSql("'a\\'$x", SQL_RUNS_ALL, dollars), (SqlEnd{'\'', false, false}));
    ASSERT_EQ(dollars.size(), 1u);
    EXPECT_FALSE(dollars[0].afterBackslash);
    readSql("\"\\$x\" `\\$y`", SQL_RUNS_ALL, dollars);
    ASSERT_EQ(dollars.size(), 2u);
    EXPECT_TRUE(dollars[0].afterBackslash);
    EXPECT_FALSE(dollars[1].afterBackslash);
    EXPECT_NE(readSql("/*!50000 a", SQL_RUNS_ALL, dollars), readSql("/*!50000 a", -1, dollars));
    EXPECT_EQ(readSql("/*!50000 a */", SQL_RUNS_ALL, dollars), readSql("/*!50000 a */", -1, dollars));
}

}  // namespace
