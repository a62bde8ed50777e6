// The key by which two file names of a site collide: what a file system
// that folds case and composes letters (as those of the other common
// desktop systems do) would hold as one name.
//
// The name is taken as its file holds it (standard UTF-8,
// codegen/standard_utf8.h); each character is folded as the C library's
// wide characters do in the locale C.UTF-8 (the lower case of the upper
// case, so that also "ς" and "σ", "ſ" and "s", the Kelvin sign and "k"
// fold alike); the precomposed Latin letters of codegen/letter_forms.tbl
// are taken apart into letter and mark (before and after folding, so that
// the Angstrom sign meets "å" and "a" with U+030A), and each run of
// combining diacritical marks (U+0300 to U+036F) is put in the order of
// their canonical classes.
//
// Limits, each making fewer names collide than such a file system might,
// never more but for the last: precomposed letters of other scripts (Greek
// with tonos, Cyrillic "й", Hangul syllables) and marks outside
// U+0300-U+036F are compared as they stand; folding maps one character to
// one (no "ß" to "ss"); compatibility forms ("ﬁ", full-width letters) stay
// apart; the dotless "ı" folds with "i" (its upper case is "I"), which
// Unicode's own folding keeps apart.
#ifndef WEBVL_CODEGEN_NAME_FOLDING_H
#define WEBVL_CODEGEN_NAME_FOLDING_H

#include <string>

// The text (in Tcl's internal form) folded as above, in UTF-8.
std::string foldedFileName(char const* name);

// The generated tables (codegen/letter_forms.tbl): a letter and its
// canonical decomposition, sorted by letter; a range of marks of one
// canonical combining class, sorted by range.
struct LetterForm {
    char32_t letter, base, mark;
};
extern LetterForm const LETTER_FORMS[];
extern int const LETTER_FORM_COUNT;
struct MarkClass {
    char32_t first, last;
    unsigned char cls;
};
extern MarkClass const MARK_CLASSES[];
extern int const MARK_CLASS_COUNT;

#endif
