// The sink record with its default printers and those of the buffer a file
// is printed into, the file entry ZATOutFile that writes every generated
// file (one write into a temporary file renamed over the old one), the
// removal of temporary files that killed runs left, and the escaping
// printers.
#include "codegen/zat_output.h"

#include "codegen/standard_utf8.h"
#include "runtime/string_memory.h"
#include "runtime/vl_value.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

char buffer[40];

// The text of the file being printed. One buffer serves every file and
// keeps the size of the largest, so a run's files need no new memory.
using Text = ZatText;

Text& text()
{
    static Text t;
    return t;
}

inline void put(Text& t, char const* bytes, std::size_t n) { ZATAppendText(t, bytes, n); }

void TextPrintString(ZatFilePtr s, char const* bytes) { put(*static_cast<Text*>(s->destinfo), bytes, std::strlen(bytes)); }
void TextPrintChar(ZatFilePtr s, char c)
{
    Text& t = *static_cast<Text*>(s->destinfo);
    if (t.size == t.capacity)
        ZATGrowText(t, 1);
    t.data[t.size++] = c;
    if (static_cast<unsigned char>(c) >= 0x80)
        t.unknown = true;
}
template <class V>
void printNumber(ZatFilePtr s, char const* format, V v)
{
    char digits[40];
    int n = std::snprintf(digits, sizeof digits, format, v);
    put(*static_cast<Text*>(s->destinfo), digits, static_cast<std::size_t>(n));
}
// An integer in decimal, as "%d" and "%ld" write it.
void printInteger(ZatFilePtr s, long v)
{
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, v).ptr;
    put(*static_cast<Text*>(s->destinfo), digits, static_cast<std::size_t>(end - digits));
}
void TextPrintInt(ZatFilePtr s, int v) { printInteger(s, v); }
void TextPrintShort(ZatFilePtr s, short v) { printInteger(s, v); }
void TextPrintLong(ZatFilePtr s, long v) { printInteger(s, v); }
void TextPrintFloat(ZatFilePtr s, float v) { printNumber(s, "%g", static_cast<double>(v)); }
void TextPrintDouble(ZatFilePtr s, double v) { printNumber(s, "%g", v); }

// The text as a file holds it: standard UTF-8 (codegen/standard_utf8.h),
// converted in one pass into a second buffer, kept for the next file,
// and copied back; a text of known pieces only is that already (at 1 000
// pages, against converting every text, plain 267.0M -> 251.6M
// instructions, with data 593.1M -> 558.1M).
void toStandardUtf8(Text& t)
{
    static std::string converted;
    if (!t.unknown || !standardUtf8(t.data, t.size, converted))
        return;
    t.size = 0;
    put(t, converted.data(), converted.size());
}

// The tree's text in the buffer, as a file holds it.
Text& printed(_SZAT0* root)
{
    Text& t = text();
    t.size = 0;
    t.unknown = false;
    ZatFile_s sink = {&TextPrintString, &TextPrintInt,    &TextPrintLong, &TextPrintShort, &TextPrintChar,
                      &TextPrintFloat,  &TextPrintDouble, &t,             &ZATTextPrintText};
    ZATProcess(&sink, root);
    toStandardUtf8(t);
    return t;
}

// Writes the bytes in as many writes as the kernel takes them in.
bool writeAll(int fd, char const* bytes, std::size_t n)
{
    while (n > 0) {
        ssize_t w = write(fd, bytes, n);
        if (w < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes += w;
        n -= static_cast<std::size_t>(w);
    }
    return true;
}

// The umask, read once per run of files (two calls: reading it sets it),
// else for every new file.
struct UmaskState {
    bool inRun = false;
    bool known = false;
    mode_t value = 0;
};
UmaskState mask;

mode_t currentUmask()
{
    if (!mask.known) {
        mask.value = umask(0);
        umask(mask.value);
        mask.known = mask.inRun;
    }
    return mask.value;
}

mode_t newFileMode() { return 0666 & ~currentUmask(); }

// Whether a temporary file that mkstemp made (0600 less the umask) needs
// its final permissions set. Only in a run, whose umask is read once, is
// a mode that equals it left as it is; other modes never can.
bool needsMode(mode_t mode)
{
    return !mask.inRun || (mode & ~mode_t(0600)) != 0 || mode != (0600 & ~currentUmask());
}

// One byte of a C literal whose own quote character is quote.
void cByte(ZatFilePtr sink, unsigned char b, char quote)
{
    static char const letters[] = {'b', 't', 'n', 0, 'f', 'r'};  // 8, 9, 10, 12, 13
    char octal[8];
    if (b >= 127 || (b < 32 && !(b >= 8 && b <= 13 && b != 11))) {
        std::snprintf(octal, sizeof octal, "\\%03o", b);
        sink->PrintString(sink, octal);
    } else if (b < 32) {
        sink->PrintChar(sink, '\\');
        sink->PrintChar(sink, letters[b - 8]);
    } else if (b == '\\' || b == static_cast<unsigned char>(quote)) {
        sink->PrintChar(sink, '\\');
        sink->PrintChar(sink, static_cast<char>(b));
    } else {
        sink->PrintChar(sink, static_cast<char>(b));
    }
}

std::string fileError(char const* name, char const* what)
{
    return std::string("output file '") + name + "' can't be " + what + ".";
}

// A temporary file is TEMP_PREFIX and the six characters mkstemp puts for
// its six X.
constexpr char TEMP_PREFIX[] = ".vltmp.";
constexpr std::size_t TEMP_PREFIX_LENGTH = sizeof TEMP_PREFIX - 1;

bool isTempName(char const* name)
{
    if (std::strncmp(name, TEMP_PREFIX, TEMP_PREFIX_LENGTH) != 0)
        return false;
    std::size_t n = 0;
    for (char const* p = name + TEMP_PREFIX_LENGTH; *p; ++p, ++n) {
        char c = *p;
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')))
            return false;
    }
    return n == 6;
}

}  // namespace

void _ZATPrintint(ZatFilePtr s, int v)
{
    std::snprintf(buffer, sizeof buffer, "%d", v);
    s->PrintString(s, buffer);
}
void _ZATPrintshort(ZatFilePtr s, short v) { _ZATPrintint(s, v); }
void _ZATPrintlong(ZatFilePtr s, long v)
{
    std::snprintf(buffer, sizeof buffer, "%ld", v);
    s->PrintString(s, buffer);
}
void _ZATPrintchar(ZatFilePtr s, char v)
{
    std::snprintf(buffer, sizeof buffer, "%c", v);
    s->PrintString(s, buffer);
}
void _ZATPrintfloat(ZatFilePtr s, float v) { _ZATPrintdouble(s, static_cast<double>(v)); }
void _ZATPrintdouble(ZatFilePtr s, double v)
{
    std::snprintf(buffer, sizeof buffer, "%g", v);
    s->PrintString(s, buffer);
}

namespace {

void printCopy(ZatFilePtr s, char const* text, std::size_t n) { s->PrintString(s, std::string(text, n).c_str()); }

}  // namespace

void ZATGrowText(ZatText& t, std::size_t more)
{
    std::size_t capacity = t.capacity ? t.capacity : 64 * 1024;
    while (capacity - t.size < more)
        capacity *= 2;
    auto* data = static_cast<char*>(std::realloc(t.data, capacity));
    if (!data) {
        std::fputs("DEADLY: Out of Memory.\n", stderr);
        std::exit(1);
    }
    t.data = data;
    t.capacity = capacity;
}

void ZATTextPrintText(ZatFilePtr s, char const* bytes, std::size_t n) { put(*static_cast<Text*>(s->destinfo), bytes, n); }

ZatFile_s* NewZatFile(void* destinfo, void (*printString)(ZatFilePtr, char const*))
{
    auto* s = static_cast<ZatFile_s*>(std::malloc(sizeof(ZatFile_s)));
    if (!s) {
        std::fputs("DEADLY: Out of Memory.\n", stderr);
        std::exit(1);
    }
    *s = {printString, &_ZATPrintint, &_ZATPrintlong, &_ZATPrintshort, &_ZATPrintchar,
          &_ZATPrintfloat, &_ZATPrintdouble, destinfo, &printCopy};
    return s;
}

void FreeZatFile(ZatFile_s* sink) { std::free(sink); }

_SZAT0* ZATOutFPtr(std::FILE* stream, _SZAT0* root)
{
    Text& t = printed(root);
    fwrite_unlocked(t.data, 1, t.size, stream);
    return root;
}

_SZAT0* ZATOut(_SZAT0* root) { return ZATOutFPtr(stdout, root); }

namespace {

// The longest name the directory takes ("" for the working directory),
// asked once while the directory stays the same.
long nameMax(std::string_view dir)
{
    static std::string directory;
    static long max = -1;
    if (max < 0 || dir != directory) {
        directory.assign(dir);
        max = pathconf(dir.empty() ? "." : directory.c_str(), _PC_NAME_MAX);
        if (max < 0)
            max = NAME_MAX;
    }
    return max;
}

}  // namespace

bool ZATFileNameFits(char const* directory, char const* name)
{
    std::string convertedDirectory, convertedName;
    std::string_view const dir = standardUtf8(directory, convertedDirectory);
    std::size_t const length = standardUtf8(name, convertedName).size();
    return dir.size() + 1 + length < PATH_MAX && static_cast<long>(length) <= nameMax(dir);
}

void ZATCheckOutFileName(char const* name)
{
    std::string converted;
    std::string_view const path = standardUtf8(name, converted);
    std::size_t const slash = path.rfind('/');
    std::size_t const dir = slash == std::string_view::npos ? 0 : slash + 1;
    std::string_view const directory = dir == 1 ? path.substr(0, 1) : path.substr(0, dir ? dir - 1 : 0);
    if (path.size() < PATH_MAX && static_cast<long>(path.size() - dir) <= nameMax(directory))
        return;
    // As ZATOutFile fails: no temporary file beside it, or its rename.
    throw VLString(fileError(name, dir + TEMP_PREFIX_LENGTH + 6 < PATH_MAX ? "written" : "opened").c_str());
}

_SZAT0* ZATOutFile(char const* given, _SZAT0* root)
{
    // The path as the file system takes it: standard UTF-8, as the files' contents.
    std::string converted;
    std::string_view const path = standardUtf8(given, converted);
    if (path.find('\0') != std::string_view::npos)  // Tcl's NUL: no file of the system has that name
        throw VLString(fileError(given, "opened").c_str());
    char const* const name = path.data() == given ? given : converted.c_str();
    // Never opened: a FIFO would block, a device or a directory is no file.
    // A symbolic link is replaced, its target left alone.
    struct stat old;
    bool exists = lstat(name, &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        throw VLString(fileError(given, "opened").c_str());
    // The new content goes to a file beside it, which replaces the old one
    // only when it is whole.
    // Its name is made on the stack: a longer one no system call takes.
    char temp[PATH_MAX];
    char const* slash = std::strrchr(name, '/');
    std::size_t const dir = slash ? static_cast<std::size_t>(slash - name) + 1 : 0;
    int fd = -1;
    if (dir + TEMP_PREFIX_LENGTH + 6 < sizeof temp) {
        std::memcpy(temp, name, dir);
        std::memcpy(temp + dir, TEMP_PREFIX, TEMP_PREFIX_LENGTH);
        std::memcpy(temp + dir + TEMP_PREFIX_LENGTH, "XXXXXX", 7);
        // Readable by its owner only (mkstemp's mode 0600) while it is
        // incomplete: a run killed now leaves nobody else a part of it.
        fd = mkstemp(temp);
    }
    if (fd < 0)
        throw VLString(fileError(given, "opened").c_str());
    // The old file's permissions, or those a new file gets.
    mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : newFileMode();
    Text& t = printed(root);
    bool failed = !writeAll(fd, t.data, t.size);
    // Its final permissions only once it has its final name, so that a run
    // killed before leaves no copy readable by others: set through a second
    // descriptor, as the first is closed (and its errors seen) before the
    // rename, and a path could by then name another file.
    bool const setMode = needsMode(mode);
    int const named = !failed && setMode ? dup(fd) : -1;
    if (close(fd) != 0 || failed || (setMode && named < 0) || rename(temp, name) != 0) {
        if (named >= 0)
            close(named);
        unlink(temp);
        throw VLString(fileError(given, "written").c_str());
    }
    if (named >= 0) {
        fchmod(named, mode);
        close(named);
    }
    return root;
}

ZATFileRun::ZATFileRun() { mask = UmaskState{true, false, 0}; }
ZATFileRun::~ZATFileRun() { mask = UmaskState{}; }

void ZATRemoveTempFiles(char const* directory)
{
    DIR* dir = opendir(standardUtf8(directory).c_str());
    if (!dir)
        return;
    int fd = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        struct stat st;
        if (isTempName(entry->d_name) && fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            unlinkat(fd, entry->d_name, 0);
    }
    closedir(dir);
}

void CZatOutstr(ZatFilePtr sink, char const* text)
{
    sink->PrintChar(sink, '"');
    std::string converted;
    for (char const b : standardUtf8(text, converted))  // the bytes a file would hold, Tcl's NUL as 00
        cByte(sink, static_cast<unsigned char>(b), '"');
    sink->PrintChar(sink, '"');
}

void CZatOutchar(ZatFilePtr sink, int c)
{
    sink->PrintChar(sink, '\'');
    auto b = static_cast<unsigned char>(c % 256);
    if (b != 0)
        cByte(sink, b, '\'');
    sink->PrintChar(sink, '\'');
}

void PZatOutstr(ZatFilePtr sink, char const* text)
{
    sink->PrintChar(sink, '\'');
    for (auto const* p = reinterpret_cast<unsigned char const*>(text);; ++p) {
        char c = static_cast<char>(*p & 0x7f);
        if (c == '\0')
            break;
        if (c == '\'')
            sink->PrintString(sink, "''");
        else
            sink->PrintChar(sink, c);
    }
    sink->PrintChar(sink, '\'');
}

void ZatOutId(ZatFilePtr sink, int index)
{
    char const* text = StringTable(index);
    sink->PrintString(sink, text ? text : "");
}
