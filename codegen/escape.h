// Escaping of model texts for the place they take in generated code: markup
// text and attributes, single- and double-quoted PHP string literals.
// Texts come in Tcl's internal form, which writes NUL as C0 80. A generated
// file holds a NUL as the byte 00 (markup, CSS, comments, '...' literals,
// which take every byte but \ and ' as it stands); a "..." literal writes
// it as the escape \000, a URL as %00, a PHP name (and so an SQL name) as
// "_"; a file name holding one is refused (writeFile). Where bytes are
// written as escapes (URLs, phpStringLiteral) they are those of the text's
// standard UTF-8 (codegen/standard_utf8.h); in a PHP name a sequence that
// is no UTF-8 becomes "_" as well.
#ifndef WEBVL_CODEGEN_ESCAPE_H
#define WEBVL_CODEGEN_ESCAPE_H

#include "codegen/zat.h"

#include <string>
#include <unordered_set>
#include <vector>

// A text node of the text with &, ", < and > replaced by their entities.
_SZAT0* ZATHtmlString(char const* text);
// Text nodes of the text as htmlAttr, phpSingle and phpDouble escape it,
// each made with its text, measured as it is escaped.
_SZAT0* ZATHtmlAttr(char const* text);
_SZAT0* ZATPhpSingle(char const* text);
_SZAT0* ZATPhpDouble(char const* text);

// Copies in the pattern store, each escaped for one place:
char* htmlText(char const* text);    // markup text: & " < >
char* htmlAttr(char const* text);    // an attribute in either quote: also '
char* phpSingle(char const* text);   // inside '...': \ and '
char* phpDouble(char const* text);   // inside "...": \ " and $
// Inside a "..." literal that is also printed in a // comment: as phpDouble,
// with line breaks and "?>" written as escapes the literal reads back.
char* phpDoubleLine(char const* text);
// A line comment's text: line breaks as blanks, "?>" broken up.
char* phpComment(char const* text);

// A parameter of a generated query function: the name the model gives it
// and the PHP variable (without "$") it became.
struct SqlParameter {
    std::string model;
    std::string variable;
    char const* convert;  // intval or floatval for a numeric type, null for others
    // A text's value as an identifier (its backquotes doubled): the PHP
    // variable (without "$") that holds it, and whether the SQL text uses
    // it (phpDoubleSql sets it).
    std::string identifier = {};
    bool asIdentifier = false;
};
// Why phpDoubleSql refused an SQL text, and the parameter that it names.
struct SqlRefusal {
    enum Reason {
        None,
        AfterBackslash,      // right after a backslash inside a '...' or "..." literal
        InVersionedComment,  // inside a versioned comment, which a server runs or skips by its version
        PlacedApart,         // placed otherwise where a versioned comment runs than where it is skipped
        EndsApart,           // the text ends in another state there (no parameter named)
    } reason = None;
    SqlParameter const* parameter = nullptr;
};
// Inside a "..." literal of SQL text: \ and " escaped; "$name" where name
// is a parameter's model name becomes "{$variable}", which PHP replaces by
// the parameter's value; every other "$" is written "\$" and stays a "$".
// The text is read as the database server reads it (codegen/sql_reader.h).
// A text parameter (no convert) outside the text's quoted literals becomes
// the literal '{$variable}' of its escaped value, one between backquotes
// the identifier {$identifier}; in a comment a parameter's "$name" is
// comment text, so no value can end the comment. Null, with the reason in
// refusal, for a text that servers which run a versioned comment and
// servers which skip it read apart where it matters (a parameter inside a
// versioned comment, one placed apart, the text ending apart), and for a
// parameter right after a backslash inside a '...' or "..." literal (the
// backslash would take the value's first byte, an escaping backslash).
char* phpDoubleSql(char const* text, std::vector<SqlParameter>& parameters, SqlRefusal* refusal = nullptr);
// A text inside a CSS comment: "*/" is broken up, so the comment goes on.
char* cssComment(char const* text);
// A selector, property or value of a CSS rule: "{", "}", ";", "<", line
// breaks, "/", "*", "\", "'" and '"' as CSS escapes ("\7b "), so the text
// stays within its place and opens no comment, string or escape there.
char* cssText(char const* text);
// A file of the site as a relative URL: "./" and the name with every byte
// but letters, digits and "-._~" percent-encoded; no name can become a
// scheme ("javascript:"), a query or a fragment.
char* urlPath(char const* file);
// The text as a PHP "..." literal, with the escapes of ZATCString but for
// "$" as \$ (nothing is replaced in it) and a backspace as \010 (PHP
// knows no \b).
char* phpStringLiteral(char const* text);

// The key under which PHP files a request's value sent under the name (in
// $_GET, $_POST and $_REQUEST): the name without its leading blanks, each
// blank and "." (and, but for a "]" after the first "[", each "[") as "_";
// empty for a name PHP drops (empty, blanks only, "[" first). A name that
// phpRequestArray holds PHP files as an array under the part before the
// "[". The name itself where PHP keeps it, else a copy in the pattern store.
char const* phpRequestKey(char const* name);
// True for a request name with a "]" after its first "[", whose value PHP
// files as an array.
bool phpRequestArray(char const* name);

// True for a PHP name: a letter, "_" or a byte above 127, then also digits.
bool isPhpName(char const* text);
// What follows "$" to name the PHP variable text: the name itself, or
// {'text'} for a text that is no PHP name; a name that PHP or the site
// itself gives a variable (codegen/php_names.tbl) gets "_" appended while
// it is one.
char* phpVariableName(char const* text);
// A PHP name made of the text: each byte that cannot stand in a name
// becomes "_", and a "_" goes in front of an empty text or a leading digit.
char* phpName(char const* text);
// The name of a generated PHP function: phpName of the text, with "_"
// appended while it is a word PHP reserves or the name of a function that
// PHP or the generated site defines (without regard to case). Definitions
// and calls both name a function through it.
char* phpFunctionName(char const* text);
// A parameter of a generated function: "$" and phpName of the text, "_"
// appended while it is this or a superglobal or names holds it already
// (PHP refuses a parameter named twice); the name joins names. The set
// finds each name at once; the list is for a handful of names.
char* phpParameter(char const* text, std::vector<std::string>& names);
char* phpParameter(char const* text, std::unordered_set<std::string>& names);

// The names a generated function must not take (codegen/php_names.tbl), in
// lower case and sorted.
extern char const* const PHP_TAKEN_NAMES[];
extern int const PHP_TAKEN_NAME_COUNT;
// The names a generated variable must not take, sorted; superglobal marks
// those a function's parameter must not take either.
struct PhpTakenVariable {
    char const* name;
    bool superglobal;
};
extern PhpTakenVariable const PHP_TAKEN_VARIABLES[];
extern int const PHP_TAKEN_VARIABLE_COUNT;

#endif
