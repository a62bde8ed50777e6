// Escaping of model texts for the place they take in generated code: markup
// text and attributes, single- and double-quoted PHP string literals.
#ifndef WEBVL_CODEGEN_ESCAPE_H
#define WEBVL_CODEGEN_ESCAPE_H

#include "codegen/zat.h"

#include <string>
#include <vector>

// A ZATAsIs node of the text with &, ", < and > replaced by their entities.
_SZAT0* ZATHtmlString(char const* text);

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

// Inside a "..." literal of SQL text: \ and " escaped; "$" stays, so that
// PHP puts the values of the function's parameters ($name) in place.
char* phpDoubleSql(char const* text);
// The text as a PHP "..." literal, with the escapes of ZATCString but for
// "$" as \$ (nothing is replaced in it) and a backspace as \010 (PHP
// knows no \b).
char* phpStringLiteral(char const* text);

// True for a PHP name: a letter, "_" or a byte above 127, then also digits.
bool isPhpName(char const* text);
// What follows "$" to name the PHP variable text: the name itself, or
// {'text'} for a text that is no PHP name; this and GLOBALS, which PHP
// does not let a script assign, get a "_" appended.
char* phpVariableName(char const* text);
// A PHP name made of the text: each byte that cannot stand in a name
// becomes "_", and a "_" goes in front of an empty text or a leading digit.
char* phpName(char const* text);
// The name of a generated PHP function: phpName of the text, with "_"
// appended while it is a word PHP reserves or the name of a function that
// PHP or the generated site defines (without regard to case). Definitions
// and calls both name a function through it.
char* phpFunctionName(char const* text);
// A parameter of a generated function: "$" and phpName of the text (with
// this and GLOBALS renamed as for variables), "_" appended while names
// holds it already, as PHP refuses a parameter named twice; the name
// joins names.
char* phpParameter(char const* text, std::vector<std::string>& names);

// The names a generated function must not take (codegen/php_names.tbl), in
// lower case and sorted.
extern char const* const PHP_TAKEN_NAMES[];
extern int const PHP_TAKEN_NAME_COUNT;

#endif
