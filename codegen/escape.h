// Escaping of model texts for the place they take in generated code: markup
// text and attributes, single- and double-quoted PHP string literals.
#ifndef WEBVL_CODEGEN_ESCAPE_H
#define WEBVL_CODEGEN_ESCAPE_H

#include "codegen/zat.h"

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

// True for a PHP name: a letter, "_" or a byte above 127, then also digits.
bool isPhpName(char const* text);
// What follows "$" to name the PHP variable text: the name itself, or
// {'text'} for a text that is no PHP name.
char* phpVariableName(char const* text);

#endif
