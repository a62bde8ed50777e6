// Output sinks: the record of print operations a pattern tree is printed
// through, the stream and file entries, and the escaping printers.
// The output layer offers more than the views call, and keeps it as its
// interface for printers beside the code generator (to a stream, to the
// editor's code window, numbers of every type): ZATOutFPtr, ZATOut,
// ZATOutWindow (with the call-back vlGetParam it asks "dest" of), the
// basic patterns ZATCString, ZATCChar, ZATPString and ZATId, zat.h's
// _ZATPrintInt, _ZATPrintLong, _ZATPrintDouble and _ZATPrintChar, and the
// sink's PrintLong, PrintShort, PrintFloat and PrintDouble are called by
// no view.
#ifndef WEBVL_CODEGEN_ZAT_OUTPUT_H
#define WEBVL_CODEGEN_ZAT_OUTPUT_H

#include "codegen/zat.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

// Every operation takes the sink first, so one set serves any number of sinks.
struct ZatFile_s {
    void (*PrintString)(ZatFilePtr sink, char const* text);
    void (*PrintInt)(ZatFilePtr sink, int v);
    void (*PrintLong)(ZatFilePtr sink, long v);
    void (*PrintShort)(ZatFilePtr sink, short v);
    void (*PrintChar)(ZatFilePtr sink, char v);
    void (*PrintFloat)(ZatFilePtr sink, float v);
    void (*PrintDouble)(ZatFilePtr sink, double v);
    void* destinfo;  // the buffer, or the window sink's pending line
    // The n bytes at text (no NUL among them, none needed after them).
    void (*PrintText)(ZatFilePtr sink, char const* text, std::size_t n);
};

// The buffer a file's text is printed into (destinfo of its sink, whose
// PrintText is ZATTextPrintText). Whether all of it is known to be
// standard UTF-8 is noted as it is printed: pieces that are, joined, are
// standard UTF-8 too, so only a text with another piece is passed over for
// the conversion to it. A piece is known when it is ASCII, or a template
// stretch, most of a file's bytes, which is looked at once per process
// (ZatRun): at 1 000 pages a whole pass over every file took 0.55
// instructions a byte, 9.1M of the 290.8M plain.
struct ZatText {
    char* data = nullptr;
    std::size_t size = 0;
    std::size_t capacity = 0;
    bool unknown = false;  // a piece not known to be standard UTF-8 printed since the text was emptied
};
// Room for more bytes after the text: the capacity doubled until it fits.
void ZATGrowText(ZatText& text, std::size_t more);
void ZATTextPrintText(ZatFilePtr sink, char const* text, std::size_t n);

// The n bytes appended to the text, noted as ASCII or not.
[[gnu::always_inline]] inline void ZATAppendKnown(ZatText& t, char const* bytes, std::size_t n, bool ascii)
{
    if (t.capacity - t.size < n)
        ZATGrowText(t, n);
    std::memcpy(t.data + t.size, bytes, n);
    t.size += n;
    if (!ascii)
        t.unknown = true;
}

// The n bytes appended to the text, looked at only while the text is
// known to be standard UTF-8. (Through ZATAppendKnown the compiler keeps
// both tests: about 0.4M more at 1 000 pages with data.)
[[gnu::always_inline]] inline void ZATAppendText(ZatText& t, char const* bytes, std::size_t n)
{
    if (t.capacity - t.size < n)
        ZATGrowText(t, n);
    std::memcpy(t.data + t.size, bytes, n);
    t.size += n;
    if (!t.unknown && !asciiOnly(bytes, n))
        t.unknown = true;
}

// A text whose length the compiler knows, printed without measuring it;
// into a file's buffer it is copied in place.
template <std::size_t N>
inline void ZATPrintLiteral(ZatFilePtr sink, char const (&text)[N])
{
    if (sink->PrintText != &ZATTextPrintText) {
        sink->PrintText(sink, text, N - 1);
        return;
    }
    ZATAppendText(*static_cast<ZatText*>(sink->destinfo), text, N - 1);
}

// A text printed as the sink's PrintString prints it; into a file's buffer
// it is copied in place.
inline void ZATPrintString(ZatFilePtr sink, char const* text)
{
    if (sink->PrintText != &ZATTextPrintText) {
        sink->PrintString(sink, text);
        return;
    }
    ZATAppendText(*static_cast<ZatText*>(sink->destinfo), text, std::strlen(text));
}

// A text whose length and whether it is ASCII are known, printed as
// ZATPrintString prints it; into a file's buffer it is copied in place
// without measuring or looking at it.
inline void ZATPrintKnownString(ZatFilePtr sink, char const* text, std::size_t n, bool ascii)
{
    if (sink->PrintText != &ZATTextPrintText) {
        sink->PrintString(sink, text);
        return;
    }
    ZATAppendKnown(*static_cast<ZatText*>(sink->destinfo), text, n, ascii);
}

// A heap sink printing texts with printString and numbers and measured
// texts (as copies) through it.
ZatFile_s* NewZatFile(void* destinfo, void (*printString)(ZatFilePtr, char const*));
void FreeZatFile(ZatFile_s* sink);

// The default number printers: formatted into one static buffer, printed
// through the sink's own PrintString. The sinks' own: zat.h's uncalled
// _ZATPrintInt, one capital apart, is not this _ZATPrintint.
void _ZATPrintint(ZatFilePtr sink, int v);
void _ZATPrintshort(ZatFilePtr sink, short v);
void _ZATPrintlong(ZatFilePtr sink, long v);
void _ZATPrintchar(ZatFilePtr sink, char v);
void _ZATPrintfloat(ZatFilePtr sink, float v);
void _ZATPrintdouble(ZatFilePtr sink, double v);

// Prints the tree into a buffer, then into the open stream with one
// fwrite; the stream stays open. As in a file, the text is written as
// standard UTF-8 (codegen/standard_utf8.h: Tcl's NUL as the byte 00).
// Uncalled by the views (see the head), which print into files.
_SZAT0* ZATOutFPtr(std::FILE* stream, _SZAT0* root);
// ZATOutFPtr on the standard output stream (uncalled: see the head).
_SZAT0* ZATOut(_SZAT0* root);
// Gives the heap's free memory back to the system when a text buffer of
// more than 1 MiB was freed since the last call: the heap keeps freed
// memory up to twice the largest block it gave back to the system
// before, so a run that printed one file of 33.5 MB left 33 MB resident
// for the rest of the session. The end of each generator run calls it,
// once its patterns are freed.
void ZATTrimAfterLargeTexts();
// Writes the tree as the whole content of the named file: printed into
// one buffer in memory, then written with one write into a new file in a
// private folder of the file's directory (".vltmp." and six letters or
// digits, its owner's only, 0700, by the umask it is made under, and
// locked while it lives) once that has its final permissions there (the
// old file's, or a new file's; the write leaves set-ID bits as a plain
// write by the running user does), and renamed over the old one, so that
// the file has its final permissions from the moment it has its name and
// a failed write leaves the old file whole. The text and the name are
// standard UTF-8 (codegen/standard_utf8.h) in the file and the file
// system; messages name the file as given. Throws VLString "output file
// '<name>' can't be opened." when the name holds Tcl's NUL, is taken
// by anything but a regular file or a symbolic link (which is replaced,
// not followed) or no temporary file can be made (its folder, or the file
// in it), and "... can't be written." when setting the permissions (unless
// the file has them already), writing, closing or renaming fails; where
// the old file's group is one the running user may not give a file, that
// message goes on " Its group 'G' is one the user 'U' may not give a file;
// a run as a member of 'G', or as root, keeps it." (a name without an
// entry as its number); where it shows as the overflow id in a user
// namespace other than the first, and where the file system refuses a
// chown the user may make, it names that cause (docs/site.md).
_SZAT0* ZATOutFile(char const* name, _SZAT0* root);
// Refuses a name that ZATOutFile could not write for its length before
// anything is written: a last component longer than its directory's
// NAME_MAX, or a path of PATH_MAX bytes or more, in standard UTF-8. Throws
// what ZATOutFile would: "output file '<name>' can't be written." (its
// rename fails), or "... can't be opened." when not even a temporary file
// fits beside it.
void ZATCheckOutFileName(char const* name);
// Whether the lengths ZATCheckOutFileName checks pass for the file name in
// the directory, taken as directory "/" name (a byte longer than a joined
// path whose directory ends in "/"), without the joined path.
bool ZATFileNameFits(char const* directory, char const* name);
// While one lives, the files ZATOutFile writes are one run's: their
// temporary files are made in one private folder, made for the first of
// them and removed when the run ends, from the directory it was made in
// wherever that went (outside a run each file makes and removes its own);
// the umask is read once, when first needed; and a file
// that its temporary file has the permissions of already (made with them,
// less a umask that takes none of them away) is not set again.
class ZATFileRun {
public:
    ZATFileRun();
    ~ZATFileRun();
    ZATFileRun(ZATFileRun const&) = delete;
    ZATFileRun& operator=(ZATFileRun const&) = delete;
};
// Removes from the directory what runs that were killed while writing
// left: the private folders of their temporary files (directories named
// as ZATOutFile names them, empty or holding a temporary file only), and
// the regular files of those names that runs left beside the files before
// the folders. A folder goes only while the removal holds its lock, which
// a live run holds on its own. Anything else (other names, links, FIFOs, a
// folder holding anything else, one that is locked or cannot be opened)
// stays; an unreadable directory is left as it is.
void ZATRemoveTempFiles(char const* directory);

// The text as a double-quoted literal with backslash escapes of the bytes
// of its standard UTF-8 (a NUL as \000).
void CZatOutstr(ZatFilePtr sink, char const* text);
// The character as a single-quoted literal with backslash escapes.
void CZatOutchar(ZatFilePtr sink, int c);
// The text as a single-quoted literal with doubled quotes, for ASCII only:
// each byte is masked with 0x7f and a byte that then is 0 ends the text,
// so "\303\251" (é) prints as 'C)' and 0x80 ends it.
void PZatOutstr(ZatFilePtr sink, char const* text);
// The text under the index in the runtime's string table.
void ZatOutId(ZatFilePtr sink, int index);

#endif
