// The sink record with its default and stream printers, the file entry
// ZATOutFile that writes every generated file (through a temporary file
// renamed over the old one), the removal of temporary files that killed
// runs left, and the escaping printers.
#include "codegen/zat_output.h"

#include "runtime/string_memory.h"
#include "runtime/vl_value.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

char buffer[40];

// The stream belongs to one printing at a time: the unlocked forms suffice.
void ZatFPtrPrintString(ZatFilePtr s, char const* text) { fputs_unlocked(text, static_cast<std::FILE*>(s->destinfo)); }
void ZatFPtrPrintInt(ZatFilePtr s, int v) { std::fprintf(static_cast<std::FILE*>(s->destinfo), "%d", v); }
void ZatFPtrPrintShort(ZatFilePtr s, short v) { std::fprintf(static_cast<std::FILE*>(s->destinfo), "%d", v); }
void ZatFPtrPrintLong(ZatFilePtr s, long v) { std::fprintf(static_cast<std::FILE*>(s->destinfo), "%ld", v); }
void ZatFPtrPrintChar(ZatFilePtr s, char c) { putc_unlocked(c, static_cast<std::FILE*>(s->destinfo)); }
void ZatFPtrPrintFloat(ZatFilePtr s, float v) { std::fprintf(static_cast<std::FILE*>(s->destinfo), "%g", static_cast<double>(v)); }
void ZatFPtrPrintDouble(ZatFilePtr s, double v) { std::fprintf(static_cast<std::FILE*>(s->destinfo), "%g", v); }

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

ZatFile_s* NewZatFile(void* destinfo, void (*printString)(ZatFilePtr, char const*))
{
    auto* s = static_cast<ZatFile_s*>(std::malloc(sizeof(ZatFile_s)));
    if (!s) {
        std::fputs("DEADLY: Out of Memory.\n", stderr);
        std::exit(1);
    }
    *s = {printString, &_ZATPrintint, &_ZATPrintlong, &_ZATPrintshort, &_ZATPrintchar,
          &_ZATPrintfloat, &_ZATPrintdouble, destinfo};
    return s;
}

void FreeZatFile(ZatFile_s* sink) { std::free(sink); }

_SZAT0* ZATOutFPtr(std::FILE* stream, _SZAT0* root)
{
    ZatFile_s* s = NewZatFile(stream, &ZatFPtrPrintString);
    *s = {&ZatFPtrPrintString, &ZatFPtrPrintInt, &ZatFPtrPrintLong, &ZatFPtrPrintShort,
          &ZatFPtrPrintChar, &ZatFPtrPrintFloat, &ZatFPtrPrintDouble, stream};
    ZATProcess(s, root);
    FreeZatFile(s);
    return root;
}

_SZAT0* ZATOut(_SZAT0* root) { return ZATOutFPtr(stdout, root); }

_SZAT0* ZATOutFile(char const* name, _SZAT0* root)
{
    // Never opened: a FIFO would block, a device or a directory is no file.
    // A symbolic link is replaced, its target left alone.
    struct stat old;
    bool exists = lstat(name, &old) == 0;
    if (exists && !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode))
        throw VLString(fileError(name, "opened").c_str());
    // The new content goes to a file beside it, which replaces the old one
    // only when it is whole.
    std::string path(name);
    std::size_t slash = path.rfind('/');
    std::string temp = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    temp += TEMP_PREFIX;
    temp += "XXXXXX";
    // Readable by its owner only (mkstemp's mode 0600) while it is
    // incomplete: a run killed now leaves nobody else a part of it.
    int fd = mkstemp(&temp[0]);
    if (fd < 0)
        throw VLString(fileError(name, "opened").c_str());
    // The permissions a new file gets, or the old file's.
    mode_t mask = umask(0);
    umask(mask);
    mode_t mode = exists && S_ISREG(old.st_mode) ? (old.st_mode & 07777) : (0666 & ~mask);
    std::FILE* stream = fdopen(fd, "w");
    if (!stream) {
        close(fd);
        unlink(temp.c_str());
        throw VLString(fileError(name, "opened").c_str());
    }
    static char buffer[64 * 1024];  // a page file is written with one or two writes
    std::setvbuf(stream, buffer, _IOFBF, sizeof buffer);
    ZATOutFPtr(stream, root);
    bool failed = std::fflush(stream) != 0 || std::ferror(stream) != 0;
    if (!failed)
        fchmod(fd, mode);  // whole: its final permissions just before it replaces the old file
    if (std::fclose(stream) != 0 || failed || rename(temp.c_str(), name) != 0) {
        unlink(temp.c_str());
        throw VLString(fileError(name, "written").c_str());
    }
    return root;
}

void ZATRemoveTempFiles(char const* directory)
{
    DIR* dir = opendir(directory);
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
    for (auto const* p = reinterpret_cast<unsigned char const*>(text); *p; ++p)
        cByte(sink, *p, '"');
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
