// The SQL reader: where each "$" of a query's SQL text stands as MariaDB
// reads the text (outside any literal, inside a '...', "..." or `...`
// literal, or in a comment), and the state the text ends in. A versioned
// comment (/*!NNNNN or /*M!NNNNNN) is SQL on some servers and skipped on
// others, by their versions and products; the generator knows neither, so
// a reading either skips them all or reads each both ways, which covers
// every server. Texts come in Tcl's internal form (NUL as C0 80).
#ifndef WEBVL_CODEGEN_SQL_READER_H
#define WEBVL_CODEGEN_SQL_READER_H

#include <cstddef>
#include <vector>

enum class SqlPlace : unsigned char { Code, SingleQuoted, DoubleQuoted, Backquoted, Comment };

// How a reading takes the versioned comments.
enum class SqlVersions { SkipAll, Each };

// One "$" of the text as a reading sees it.
struct SqlDollar {
    std::size_t at;       // its offset in the text
    SqlPlace place;       // where the reading's first way places it
    unsigned places;      // 1 << place for each way of the reading
    bool afterBackslash;  // in some way, taken by a backslash inside a '...' or "..." literal
    bool versioned;       // in some way, inside a versioned comment (run or skipped)
};

// Reads text: each "$" into dollars (cleared first), in the text's order.
// True when every way of the reading ends the text in the same state
// (outside or in the same literal or comment, and inside a comment whose
// content is SQL or not).
bool readSql(char const* text, SqlVersions versions, std::vector<SqlDollar>& dollars);

// True for a text with the opener of a versioned comment somewhere, read
// or not.
bool sqlHasVersioned(char const* text);

// The opener of a comment at p whose content is SQL ("/*!", "/*M!"), with
// its version's digits (six, else five, else none): its length, and
// whether it has a version (digits). Zero for any other text.
std::size_t sqlExecutableOpener(char const* p, bool& versioned);

// True where "--" at p begins a comment: before the end, a NUL or a byte
// that the server takes as a space or a control byte (01-20, 7F).
bool sqlDashComment(char const* p);

#endif
