// Text-pattern nodes: the immutable nodes every generated text is built of,
// their store, the empty node, printing through the current sink and the basic patterns.
#ifndef WEBVL_CODEGEN_ZAT_H
#define WEBVL_CODEGEN_ZAT_H

#include "codegen/standard_utf8.h"
#include "runtime/obstack_blocks.h"
#include "runtime/zat_node.h"

#include <cassert>
#include <cstddef>
#include <cstring>

struct ZatFile_s;
typedef ZatFile_s* ZatFilePtr;

// A pattern node: its print operation, called with the node itself.
struct _SZAT0 {
    void (*_print)(_SZAT0* self);
};

// The node that prints nothing: the only representation of no text. The
// joins test for it by identity.
extern _SZAT0 _szatNULL;
inline _SZAT0* const _ZATNULL = &_szatNULL;

// The node the printer that runs now asked to be printed after it.
extern _SZAT0* _zatTail;
// Prints the tail nodes asked for until none is.
void _ZATPrintTails();
// Prints p and what it asks to print after it: printers print their
// patterns through it, the last one through ZATPrintTail, so a chain of
// patterns of any length prints without one stack frame per link. Inline:
// a printer's patterns print without a call of their own (at 1 000 pages
// plain 256.0M -> 255.4M instructions, with data 568.7M -> 567.7M).
inline void ZATPrint(_SZAT0* p)
{
    p->_print(p);
    if (_zatTail)
        _ZATPrintTails();
}
// Prints p once the printer that runs now has returned; the last thing a
// printer does.
inline void ZATPrintTail(_SZAT0* p)
{
    assert(!_zatTail);
    _zatTail = p;
}

// The sink every printer prints through; set by ZATProcess.
extern ZatFilePtr f;

// The store: one obstack for every node of the process, begun on first use;
// ZATFree releases every node and text in it (a code-generator run does so
// when it begins and when it ends, after the properties that could reach
// them are cleared) but its first chunk, 64 KiB, kept for the next run
// (with WEBVL_PLAIN_ALLOC that goes too).
void _ZATInit();
// The store's current block, which MALLOC cuts from; the next block is
// taken when it is too small.
extern ObstackBlocks _zatBlocks;
void* _ZATAllocBlock(std::size_t size);
// size bytes in the store, aligned for a pointer: nodes hold pointers and
// ints only, texts need no alignment, and a node of three words takes
// three, not four.
constexpr std::size_t ZAT_ALIGN = alignof(void*);
inline void* MALLOC(int size)
{
    std::size_t n = (static_cast<std::size_t>(size > 0 ? size : 1) + ZAT_ALIGN - 1) & ~(ZAT_ALIGN - 1);
    if (void* p = _zatBlocks.cut(n))
        return p;
    return _ZATAllocBlock(n);
}
void ZATFree();
// A copy of the text in the store, released with the nodes.
char* ZATStrdup(char const* text);

// Makes the sink current and prints the root unless it is null; returns
// the root. Every printing starts here.
_SZAT0* ZATProcess(ZatFile_s* sink, _SZAT0* root);

// A text printed as it stands: its size bytes (a NUL after them) and
// whether they are all ASCII, both known when the node is made, so that
// printing it neither measures nor looks at it (at 1 000 pages with data
// each text printed 1.3 times a run, 64 texts a page; measured and looked
// at in each print instead, plain 251.6M -> 253.4M instructions, with data
// 558.1M -> 565.6M).
struct _SZATText : _SZAT0 {
    char const* text;
    std::size_t size;
    bool ascii;
};
// The text node of the n bytes at text (a NUL after them); an empty text is
// one shared node.
_SZAT0* ZATText(char const* text, std::size_t n);
// ZATText of bytes already known to be ASCII or not.
_SZAT0* ZATKnownText(char const* text, std::size_t n, bool ascii);
// The printer of text nodes.
void _ZATPrText(_SZAT0* n);
// A text node made in front of the room for its n bytes and their NUL,
// which the caller writes at the returned node's text.
inline _SZATText* ZATTextRoom(std::size_t n, bool ascii)
{
    auto* t = static_cast<_SZATText*>(MALLOC(static_cast<int>(sizeof(_SZATText) + n + 1)));
    t->_print = n ? &_ZATPrText : _szatNULL._print;
    t->text = reinterpret_cast<char*>(t + 1);
    t->size = n;
    t->ascii = ascii;
    return t;
}

// The basic patterns; no view builds ZATCString, ZATCChar, ZATPString or
// ZATId (zat_output.h's head says why they stay).
inline _SZAT0* ZATAsIs(char const* text) { return ZATText(text, std::strlen(text)); }
_SZAT0* ZATNumb(int number);
_SZAT0* ZATCString(char const* text);
_SZAT0* ZATCChar(int character);
// PZatOutstr's literal, for ASCII only (zat_output.h).
_SZAT0* ZATPString(char const* text);
// The text under the index in the runtime's string table (ZatOutId).
_SZAT0* ZATId(int identifier);
_SZAT0* ZATAddNL(_SZAT0* p);
// p1 then p2; _ZATNULL itself when both are _ZATNULL.
_SZAT0* ZATSeq(_SZAT0* p1, _SZAT0* p2);
// p1, ", " when neither is _ZATNULL, p2; _ZATNULL itself when both are.
_SZAT0* ZATCommaSeq(_SZAT0* p1, _SZAT0* p2);

// Prints body only the first time key is met within one printing (one
// ZATProcess), otherwise at every later meeting: a PHP function is defined
// at most once per generated file. Keys compare without regard to ASCII
// case, as PHP function names do.
_SZAT0* ZATOnce(char const* key, _SZAT0* body, _SZAT0* otherwise = _ZATNULL);
// The body of a ZATOnce node, which prints at every meeting; any other
// node itself.
_SZAT0* ZATOnceBody(_SZAT0* n);

// Number printers of the unit: the value formatted into one static buffer,
// printed through the sink's PrintString. Uncalled (zat_output.h's head
// says why they stay): ZATNumb prints through the sink's PrintInt, whose
// default is zat_output.h's _ZATPrintint, one capital apart.
void _ZATPrintInt(ZatFilePtr sink, int v);
void _ZATPrintLong(ZatFilePtr sink, long v);
void _ZATPrintDouble(ZatFilePtr sink, double v);
void _ZATPrintChar(ZatFilePtr sink, char v);

#endif
