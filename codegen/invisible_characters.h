// The characters above ASCII that show nothing or move the rest of the
// line (controls, separators, format characters, default-ignorable code
// points: codegen/invisible_characters.tbl, family invisible_characters),
// which a refusal's quote and a line of the site's log show as escapes.
#ifndef WEBVL_CODEGEN_INVISIBLE_CHARACTERS_H
#define WEBVL_CODEGEN_INVISIBLE_CHARACTERS_H

struct CodeRange {
    char32_t first, last;
};
// The set as sorted ranges, each apart from the next.
extern CodeRange const INVISIBLE_RANGES[];
extern int const INVISIBLE_RANGE_COUNT;
// A PCRE pattern over bytes (no u flag), alternatives that match the
// standard UTF-8 of one character of the set: \xC2[\x80-\x9F\xAD]|...
extern char const INVISIBLE_UTF8_PATTERN[];

#endif
