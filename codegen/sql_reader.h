// The SQL reader: where each "$" of a query's SQL text stands as MariaDB
// reads the text (outside any literal, inside a '...', "..." or `...`
// literal, or in a comment), and the state the text ends in. A versioned
// comment (/*!NNNNN or /*M!NNNNNN) is SQL on a server whose version is at
// least its number and skipped on the others; a reading is made for one
// server version, and sqlVersions gives the versions whose readings can
// differ. Texts come in Tcl's internal form (NUL as C0 80).
#ifndef WEBVL_CODEGEN_SQL_READER_H
#define WEBVL_CODEGEN_SQL_READER_H

#include <cstddef>
#include <vector>

enum class SqlPlace : unsigned char { Code, SingleQuoted, DoubleQuoted, Backquoted, Comment };

// One "$" of the text as a reading sees it.
struct SqlDollar {
    std::size_t at;       // its offset in the text
    SqlPlace place;
    bool afterBackslash;  // taken by a backslash inside a '...' or "..." literal
    bool versioned;       // inside a versioned comment, run or skipped
    bool operator==(SqlDollar const& o) const
    {
        return at == o.at && place == o.place && afterBackslash == o.afterBackslash && versioned == o.versioned;
    }
};

// Where a reading stands after the text's last byte.
struct SqlEnd {
    unsigned char place;    // outside, in a literal (its quote), in a line, block or skipped comment
    bool executable;        // inside a comment whose content is SQL
    bool nested;            // a skipped comment holds an open "/*"
    bool operator==(SqlEnd const& o) const
    {
        return place == o.place && executable == o.executable && nested == o.nested;
    }
    bool operator!=(SqlEnd const& o) const { return !(*this == o); }
};

// A server version above every number a versioned comment can hold: its
// reading runs them all.
constexpr long SQL_RUNS_ALL = 1000000;

// Reads text as a server of the version reads it: each "$" into dollars
// (cleared first), in the text's order; the state at the end.
SqlEnd readSql(char const* text, long version, std::vector<SqlDollar>& dollars);

// The server versions below SQL_RUNS_ALL whose readings of text may differ
// from one another's and from SQL_RUNS_ALL's: none for a text without a
// versioned comment, else the one that skips them all and each comment's
// number but the highest, ascending.
std::vector<long> sqlVersions(char const* text);

// The opener of a comment at p ("/*!", "/*M!"), with its version's digits
// (six, else five, else none): its length, and its number (-1 for none).
// Zero for any other text.
std::size_t sqlExecutableOpener(char const* p, long& number);

// True where "--" at p begins a comment: before the end, a NUL or a byte
// that the server takes as a space or a control byte (01-20, 7F).
bool sqlDashComment(char const* p);

#endif
