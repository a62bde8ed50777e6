// The sink record with its default printers and those of the buffer a file
// is printed into, the file entry ZATOutFile that writes every generated
// file (one write into a temporary file in a private folder, given the old
// file's owner, group, access ACL and permissions there before it, and
// renamed over it), the removal of what killed runs left, and the escaping
// printers.
#include "codegen/zat_output.h"

#include "codegen/quoted_text.h"
#include "codegen/standard_utf8.h"
#include "runtime/string_memory.h"
#include "runtime/vl_value.h"

#include <dirent.h>
#include <endian.h>
#include <fcntl.h>
#include <grp.h>
#include <linux/capability.h>
#include <malloc.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

char buffer[40];

// The text of the file being printed. One buffer serves every file; after
// a file it keeps at most KEPT_TEXT_BYTES, 1 MiB (the files of ordinary
// sites then need no new memory), none with WEBVL_PLAIN_ALLOC: kept whole,
// with the conversion's, one file of 33.5 MB left the process 66 MB larger
// for the rest of the session.
using Text = ZatText;
constexpr std::size_t LARGE_TEXT_BYTES = std::size_t(1) << 20;
#if WEBVL_PLAIN_ALLOC
constexpr std::size_t KEPT_TEXT_BYTES = 0;
#else
constexpr std::size_t KEPT_TEXT_BYTES = LARGE_TEXT_BYTES;
#endif

Text& text()
{
    static Text t;
    return t;
}

inline void put(Text& t, char const* bytes, std::size_t n) { ZATAppendText(t, bytes, n); }

// Whether a buffer of more than LARGE_TEXT_BYTES was freed since the heap
// was last trimmed (ZATTrimAfterLargeTexts).
bool largeTextFreed = false;

void noteFreed(std::size_t capacity)
{
    if (capacity > LARGE_TEXT_BYTES)
        largeTextFreed = true;
}

// Once the text is written: the buffer freed when it is larger than kept.
void written(Text& t)
{
    if (t.capacity <= KEPT_TEXT_BYTES)
        return;
    noteFreed(t.capacity);
    std::free(t.data);
    t = Text{};
}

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
// converted in one pass into a second buffer, kept for the next file as
// the text's is (at most KEPT_TEXT_BYTES), and copied back; a text of known
// pieces only is that already (at 1 000 pages, against converting every
// text, plain 267.0M -> 251.6M instructions, with data 593.1M -> 558.1M).
void toStandardUtf8(Text& t)
{
    static std::string converted;
    if (!t.unknown || !standardUtf8(t.data, t.size, converted))
        return;
    t.size = 0;
    put(t, converted.data(), converted.size());
    if (converted.capacity() > KEPT_TEXT_BYTES) {
        noteFreed(converted.capacity());
        std::string().swap(converted);
    }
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

// A temporary file is TEMP_FILE in a private folder of the file's
// directory, TEMP_PREFIX and the six characters mkdtemp puts for its six X.
constexpr char TEMP_PREFIX[] = ".vltmp.";
constexpr std::size_t TEMP_PREFIX_LENGTH = sizeof TEMP_PREFIX - 1;
constexpr char TEMP_FILE[] = "file";

// The private folder of the temporary files: its directory (the part of
// the names before their last component, "" for the working directory), a
// descriptor of that directory, the folder's name in it and a descriptor
// of the folder, locked for the folder's life; none while fd is -1. A file
// made in the folder gets its owner and group (those a file made in the
// directory gets; the group -1 where it is not known, groupMadeIn), and an
// access ACL from its default ACL where it has one. ownGroupUnmapped: that
// group is the run's own, and the user namespace does not map it;
// mountGroupUnmapped: it is the directory's by the mount's rule (grpid), and
// the namespace does not map it.
struct TempFolder {
    std::string directory;
    int dirFd = -1;
    char name[TEMP_PREFIX_LENGTH + 7];
    int fd = -1;
    uid_t owner = 0;
    gid_t group = 0;
    bool defaultAcl = false;
    bool ownGroupUnmapped = false;
    bool mountGroupUnmapped = false;
};

// The run of files (ZATFileRun), or the one file outside a run: the umask,
// read once per run (two calls: reading it sets it), else whenever needed,
// and the folder, made for the run or the file.
struct FileRunState {
    bool inRun = false;
    bool maskKnown = false;
    mode_t maskValue = 0;
    TempFolder folder;
};
FileRunState state;

mode_t currentUmask()
{
    if (!state.maskKnown) {
        state.maskValue = umask(0);
        umask(state.maskValue);
        state.maskKnown = state.inRun;
    }
    return state.maskValue;
}

// Whether a temporary file made with the old file's permissions (mode,
// less the umask and the bits above 0777) needs them set. Only in a run,
// whose umask is read once, is a mode that the umask leaves whole left as
// it is; outside a run it is always set, and so it is in a folder with a
// default ACL, which a new file takes its permissions from instead of the
// umask.
bool needsMode(mode_t mode)
{
    return !state.inRun || state.folder.defaultAcl || (mode & ~mode_t(0777)) != 0 || (mode & currentUmask()) != 0;
}

// Whether the file open as fd has the permissions mode already: a file
// system that refuses fchmod (FAT through FUSE answers ENOSYS) may give a
// file the mode it is made with though it takes no umask. Only asked when
// fchmod failed, its stat outside the frame of every file.
[[gnu::noinline, gnu::cold]] bool hasMode(int fd, mode_t mode)
{
    struct stat st;
    return fstat(fd, &st) == 0 && (st.st_mode & 07777) == mode;
}

constexpr char ACCESS_ACL[] = "system.posix_acl_access";

// How often the old file's ACL is read again when it grew between the
// question of its size and the reading.
constexpr int ACL_TRIES = 4;

// The access ACL of the file name into acl: 1 when it has one, 0 when it
// has none (or its file system keeps none, or it is gone), -1 when it
// cannot be read.
int accessAcl(char const* name, std::string& acl)
{
    for (int tries = 0; tries < ACL_TRIES; ++tries) {
        ssize_t n = lgetxattr(name, ACCESS_ACL, nullptr, 0);
        if (n > 0) {
            acl.resize(static_cast<std::size_t>(n));
            n = lgetxattr(name, ACCESS_ACL, acl.data(), acl.size());
            if (n > 0) {
                acl.resize(static_cast<std::size_t>(n));
                return 1;
            }
        }
        if (n == 0 || errno == ENODATA || errno == ENOTSUP || errno == ENOENT)
            return 0;
        if (errno != ERANGE)
            return -1;
    }
    return -1;
}

// Whether the file open as fd has the access ACL acl already (none when
// acl is empty), as a file system that keeps no ACLs gives. Only asked
// when setting or removing it failed.
[[gnu::noinline, gnu::cold]] bool hasAccessAcl(int fd, std::string const& acl)
{
    std::string has(acl.size() + 1, '\0');
    ssize_t const n = fgetxattr(fd, ACCESS_ACL, has.data(), has.size());
    if (n < 0)
        return acl.empty() && (errno == ENODATA || errno == ENOTSUP);
    return std::string_view(has.data(), static_cast<std::size_t>(n)) == acl;
}

std::string fileError(char const* name, char const* what)
{
    return "output file " + quotedText(name) + " can't be " + what + ".";
}

// Whether the process's user namespace maps id, as its map (/proc/self/
// uid_map or gid_map) says: an id it does not map reads there as the
// overflow id in a file's owner and group, as 4294967295 in an ACL, and
// can be given to no file. Taken as mapped where the map cannot be read.
[[gnu::cold]] bool mapped(char const* map, unsigned long id)
{
    std::FILE* f = std::fopen(map, "re");
    if (!f)
        return true;
    unsigned long inside = 0, outside = 0, count = 0;
    bool found = false;
    while (!found && std::fscanf(f, "%lu %lu %lu", &inside, &outside, &count) == 3)
        found = id >= inside && id - inside < count;
    std::fclose(f);
    return found;
}

constexpr char UID_MAP[] = "/proc/self/uid_map";
constexpr char GID_MAP[] = "/proc/self/gid_map";

// What the map says of the ids: that it maps every id (4294967295 of
// them, as the first user namespace's "0 0 4294967295"), that it does not,
// or nothing, as it cannot be read (a mount namespace whose /proc is
// covered, or one of another pid namespace, which has no entry for the
// process).
enum class MapSays { every, some, unread };

[[gnu::cold]] MapSays mapSays(char const* map)
{
    std::FILE* f = std::fopen(map, "re");
    if (!f)
        return MapSays::unread;
    unsigned long inside = 0, outside = 0, count = 0, all = 0;
    while (std::fscanf(f, "%lu %lu %lu", &inside, &outside, &count) == 3)
        all += count;
    std::fclose(f);
    return all >= 4294967295ul ? MapSays::every : MapSays::some;
}

// Whether the kernel tells that the process is in the first user
// namespace, which maps every id: the namespace its pidfd names
// (PIDFD_GET_USER_NAMESPACE, Linux 6.11) has the first one's inode number.
[[gnu::cold]] bool inFirstNamespace()
{
    constexpr unsigned long GET_USER_NAMESPACE = _IO(0xFF, 9);
    constexpr ino_t FIRST_USER_NAMESPACE = 0xEFFFFFFDu;
    int const pidfd = static_cast<int>(syscall(SYS_pidfd_open, getpid(), 0));
    if (pidfd < 0)
        return false;
    int const ns = ioctl(pidfd, GET_USER_NAMESPACE, 0);
    close(pidfd);
    if (ns < 0)
        return false;
    struct stat st;
    bool const first = fstat(ns, &st) == 0 && st.st_ino == FIRST_USER_NAMESPACE;
    close(ns);
    return first;
}

// The kernel's overflow id of the file overflow (/proc/sys/kernel/), 65534
// where it cannot be read.
[[gnu::cold]] unsigned long overflowId(char const* overflow)
{
    unsigned long id = 65534;
    if (std::FILE* f = std::fopen(overflow, "re")) {
        if (std::fscanf(f, "%lu", &id) != 1)
            id = 65534;
        std::fclose(f);
    }
    return id;
}

// The owner and group that stat shows for every id the process's user
// namespace does not map: the kernel's overflow ids, in a namespace that
// does not map every id (one other than the first). There they stand for
// any unmapped id, even where the namespace maps the overflow id itself,
// as a rootless container's does, so they are given to no file. -1, which
// no file shows, where the namespace maps every id. Where its map cannot
// be read (unread), an id shown as the overflow id is taken as one it may
// not map, unless the kernel tells that it is the first namespace.
struct UnmappedIds {
    uid_t owner;
    gid_t group;
    bool ownerUnread;
    bool groupUnread;
};

[[gnu::cold]] UnmappedIds readUnmappedIds()
{
    MapSays const users = mapSays(UID_MAP);
    MapSays const groups = mapSays(GID_MAP);
    bool const first = (users == MapSays::unread || groups == MapSays::unread) && inFirstNamespace();
    bool const everyUser = users == MapSays::every || (users == MapSays::unread && first);
    bool const everyGroup = groups == MapSays::every || (groups == MapSays::unread && first);
    return {everyUser ? uid_t(-1) : uid_t(overflowId("/proc/sys/kernel/overflowuid")),
            everyGroup ? gid_t(-1) : gid_t(overflowId("/proc/sys/kernel/overflowgid")),
            !everyUser && users == MapSays::unread, !everyGroup && groups == MapSays::unread};
}

// Read once for the process, when first needed.
UnmappedIds const& unmappedIds()
{
    static UnmappedIds const ids = readUnmappedIds();
    return ids;
}

// What came of giving the temporary file the old file's owner and group:
// given (the group only, where the owner may not be given or is not
// known), not given, not the group, which the running user may not give a
// file, not known, as a group that shows as the overflow id, a group or an
// owner so shown where the namespace's map could not be read (unread),
// not the group, as the namespace does not map the run's own group
// (TempFolder::ownGroupUnmapped), not known, as a group so shown where the
// mount gives new files the directory's group, which shows so too
// (TempFolder::mountGroupUnmapped), refused by the file system, which the
// user may give them, or taken by it with success and not given.
enum class Kept {
    yes,
    no,
    groupRefused,
    groupUnknown,
    groupUnread,
    ownerUnread,
    ownGroupUnmapped,
    mountGroupUnmapped,
    systemRefused,
    systemIgnored
};

// fchown's failure (errno): in a user namespace other than the first, an
// EINVAL as EPERM. The ids asked are ones the namespace maps, as stat
// shows them, so the kernel's EINVAL for an id it does not map is not the
// cause: the file system's answer, as its EPERM is.
int chownError()
{
    int const error = errno;  // before anything that may set it
    UnmappedIds const& unmapped = unmappedIds();
    return error == EINVAL && (unmapped.owner != uid_t(-1) || unmapped.group != gid_t(-1)) ? EPERM : error;
}

// Whether the process has the capability cap (one of the first 32) in its
// effective set.
bool hasCapability(unsigned cap)
{
    __user_cap_header_struct header = {_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    return syscall(SYS_capget, &header, data) == 0 && (data[0].effective & (1u << cap)) != 0;
}

// Whether the process may give the temporary file any owner and group its
// user namespace maps: it has CAP_CHOWN, which holds over a file whose own
// owner and group the namespace maps: the folder's owner, as it shows it,
// its group where that is the run's own, and, in a set-group-ID folder of
// a group the namespace does not map, the group the file gets first
// (groupFirst).
[[gnu::cold]] bool mayGiveAway()
{
    TempFolder const& f = state.folder;
    return f.owner != unmappedIds().owner && !f.ownGroupUnmapped && hasCapability(CAP_CHOWN);
}

// Whether the process is in the group gid (its effective group or one of
// its supplementary groups).
[[gnu::cold]] bool inGroup(gid_t gid)
{
    if (getegid() == gid)
        return true;
    int const n = getgroups(0, nullptr);
    std::vector<gid_t> groups(n > 0 ? static_cast<std::size_t>(n) : 0);
    int const got = n > 0 ? getgroups(n, groups.data()) : 0;
    return got > 0 && std::find(groups.begin(), groups.begin() + got, gid) != groups.begin() + got;
}

// In a set-group-ID folder of a group the namespace does not map, which
// the temporary file open as fd takes, CAP_CHOWN does not hold over the
// file: it first gets a group that its owner may give it, the old file's
// group gid, or the process's own where it is not in that one.
[[gnu::cold]] void groupFirst(int fd, gid_t gid)
{
    if (fchown(fd, uid_t(-1), gid) != 0)
        fchown(fd, uid_t(-1), getegid());
}

// After a chown of the file open as fd that succeeded: whether it has the
// old file's owner and group (the group alone where groupOnly), or not,
// as a file system that takes a chown and changes nothing leaves it.
Kept given(int fd, struct stat const& old, bool groupOnly)
{
    struct stat st;
    if (fstat(fd, &st) != 0)
        return Kept::no;
    return st.st_gid == old.st_gid && (groupOnly || st.st_uid == old.st_uid) ? Kept::yes : Kept::systemIgnored;
}

// Gives the temporary file open as fd the old file's owner and group, or
// its group only where the process may not give the file away or the
// owner shows as the overflow id: what it has then (a file system that
// refuses may have given them). A group that shows as the overflow id is
// not given, nor an owner so shown that the process may give where the
// namespace's map is unread; an EPERM where the user may give the file
// what it asked for is the file system's refusal, and where the namespace
// does not map the run's own group, that is the cause (the file system's
// only where the user is in the group).
[[gnu::noinline]] Kept keepOwner(int fd, struct stat const& old)
{
    UnmappedIds const& unmapped = unmappedIds();
    TempFolder const& f = state.folder;
    if (old.st_gid == unmapped.group)
        return unmapped.groupUnread ? Kept::groupUnread
               : f.ownGroupUnmapped   ? Kept::ownGroupUnmapped
               : f.mountGroupUnmapped ? Kept::mountGroupUnmapped
                                      : Kept::groupUnknown;
    bool const ownerKnown = old.st_uid != unmapped.owner;
    if (!ownerKnown && unmapped.ownerUnread && mayGiveAway())
        return Kept::ownerUnread;
    if (f.group == gid_t(-1) && mayGiveAway())
        groupFirst(fd, old.st_gid);
    if (ownerKnown && fchown(fd, old.st_uid, old.st_gid) == 0)
        return given(fd, old, false);
    int error = ownerKnown ? chownError() : EPERM;  // an owner not known: as one the process may not give
    bool const mayGive = ownerKnown && error == EPERM && mayGiveAway();
    bool const groupOnly = !mayGive && error == EPERM && (!ownerKnown || old.st_uid != f.owner);
    if (groupOnly) {
        if (old.st_gid == f.group)
            return Kept::yes;
        if (fchown(fd, uid_t(-1), old.st_gid) == 0)
            return given(fd, old, true);
        error = chownError();
    }
    struct stat st;
    if (fstat(fd, &st) != 0)
        return Kept::no;
    if (st.st_gid == old.st_gid && (groupOnly || st.st_uid == old.st_uid))
        return Kept::yes;
    if (mayGive)
        return Kept::systemRefused;
    if (st.st_gid == old.st_gid || error != EPERM)
        return Kept::no;
    if (inGroup(old.st_gid) || mayGiveAway())
        return Kept::systemRefused;
    return f.ownGroupUnmapped ? Kept::ownGroupUnmapped : Kept::groupRefused;
}

// The name of the system's entry for id (a group's or a user's, as lookup
// finds it; name its field) between quotes, or the number where there is
// none.
template <class Entry, class Id>
std::string entryText(Id id, int (*lookup)(Id, Entry*, char*, std::size_t, Entry**), char* Entry::*name)
{
    std::string buffer(1024, '\0');
    Entry entry;
    Entry* found = nullptr;
    while (lookup(id, &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found ? quotedText(found->*name) : std::to_string(id);
}

// The cause where an ACL's id has no mapping, named by its number, and
// what keeps it.
std::string unmappedCause(std::string const& what)
{
    return " " + what + " has no mapping in this user namespace; a run in a namespace that maps it keeps it.";
}

// The failure of a file whose group the running user may not give a file,
// with the cause and what makes a run keep it: root without CAP_CHOWN, or
// a user who is not in the group (root is not told a run as root).
[[gnu::cold]] std::string groupRefusedError(char const* name, gid_t gid)
{
    std::string const group = entryText(gid, &getgrgid_r, &::group::gr_name);
    uid_t const user = geteuid();
    bool const withoutChown = user == 0 && !hasCapability(CAP_CHOWN);
    return fileError(name, "written") + " Its group " + group + " is one the user " +
           entryText(user, &getpwuid_r, &passwd::pw_name) + " may not give a file" +
           (withoutChown ? " without the capability CAP_CHOWN" : "") + "; a run as a member of " + group +
           (withoutChown ? ", or with CAP_CHOWN, keeps it." : user == 0 ? " keeps it." : ", or as root, keeps it.");
}

// The failure of a file whose group shows as the overflow id, named by
// that number alone (the name an entry of the system gives it is not the
// file's group's), with the cause and what keeps it.
[[gnu::cold]] std::string groupUnknownError(char const* name)
{
    return fileError(name, "written") + " Its group shows as " + std::to_string(unmappedIds().group) +
           ", which this user namespace also gives every group it does not map; a run outside the namespace, or in"
           " one that maps the file's group, keeps it.";
}

// The failure of a file whose group gid the run cannot give the file as
// the user namespace does not map the run's own group, with the plainest
// cure: named by its entry where the namespace maps it (a map to add the
// run's group to), else by the overflow id it shows as, which the run's own
// group shows as too (unshare's maps that hold it).
[[gnu::cold]] std::string ownGroupUnmappedError(char const* name, gid_t gid)
{
    std::string const overflow = std::to_string(unmappedIds().group);
    return fileError(name, "written") +
           (gid == unmappedIds().group
                ? " Its group shows as " + overflow + ", as the run's own group does, which this user namespace does"
                      " not map, so the run cannot tell the two apart; a run outside the namespace, or one mapping"
                      " the run's group (unshare --map-group=0 or -r, or a gid_map holding it), tells them apart."
                : " Its group " + entryText(gid, &getgrgid_r, &::group::gr_name) +
                      " is one the run cannot give a file: the run's own group shows as " + overflow +
                      ", which this user namespace does not map, so the run's capabilities do not hold over the"
                      " files it makes; a run outside the namespace, or in one whose gid_map also holds the run's"
                      " group, keeps it.");
}

// The failure of a file whose group shows as the overflow id where the
// mount gives new files the group of their directory (grpid), which shows
// as that id too.
[[gnu::cold]] std::string mountGroupUnmappedError(char const* name)
{
    return fileError(name, "written") + " Its group shows as " + std::to_string(unmappedIds().group) +
           ", as its folder's does, which this user namespace does not map; the mount (grpid) gives new files"
           " their folder's group, so the run cannot tell the two apart; a run outside the namespace, or in one"
           " that maps both groups, keeps it.";
}

// The failure of a file whose owner or group (what, an id of whom) shows
// as the overflow id id where the namespace's map cannot be read, with the
// cause and what lets it be read.
[[gnu::cold]] std::string unreadError(char const* name, char const* what, char const* whom, unsigned long id,
                                      char const* map)
{
    return fileError(name, "written") + " Its " + what + " shows as " + std::to_string(id) +
           ", which a user namespace gives every " + whom + " it does not map, and this namespace's map " + map +
           " could not be read; a run whose mount namespace has a /proc of its own pid namespace reads it.";
}

// The failure of a file whose owner and group the user may give it (with
// CAP_CHOWN, or as a member of its group) but the file system refused, or
// took with success and did not give (ignored).
[[gnu::cold]] std::string systemRefusedError(char const* name, gid_t gid, bool ignored)
{
    std::string const user = entryText(geteuid(), &getpwuid_r, &passwd::pw_name);
    return fileError(name, "written") +
           (mayGiveAway() ? " Its owner and group are ones the user " + user + " may give a file"
                          : " Its group " + entryText(gid, &getgrgid_r, &::group::gr_name) + " is one the user " +
                                user + " may give a file") +
           (ignored ? ", but the file system answers a chown with success and does not change the file, as a mount"
                      " that ignores chown does."
                    : ", but the file system refuses to give it a group or an owner, as NFS's root_squash does.");
}

// The failure of a file whose access ACL (acl, as the file system holds
// it: a 4-byte header, then 8 bytes an entry, tag, permissions and id in
// little-endian) could not be given the temporary file: with the cause
// where it names a user or group that the user namespace does not map.
[[gnu::cold]] std::string aclError(char const* name, std::string const& acl)
{
    constexpr std::uint16_t USER = 0x02, GROUP = 0x08;  // ACL_USER, ACL_GROUP
    for (std::size_t at = 4; at + 8 <= acl.size(); at += 8) {
        std::uint16_t tag;
        std::uint32_t id;
        std::memcpy(&tag, acl.data() + at, sizeof tag);
        std::memcpy(&id, acl.data() + at + 4, sizeof id);
        tag = le16toh(tag);
        id = le32toh(id);
        if ((tag == USER || tag == GROUP) && !mapped(tag == USER ? UID_MAP : GID_MAP, id))
            return fileError(name, "written") +
                   unmappedCause("Its access ACL names the " + std::string(tag == USER ? "user " : "group ") +
                                 std::to_string(id) + ", which");
    }
    return fileError(name, "written");
}

// The permissions mode of the old file as a write over it by the process
// leaves them where its owner is one the user namespace does not map (it
// shows as the overflow id, unmappedIds): the
// namespace's capabilities do not hold over that file, so such a write
// clears the set-group-ID bit where the process is not in the file's
// group, as a plain user's does; over the new file, the process's own,
// they hold, and the bit would stay.
[[gnu::cold]] mode_t overUnmappedOwner(mode_t mode, struct stat const& old)
{
    if ((mode & S_ISGID) && old.st_uid == unmappedIds().owner && !inGroup(old.st_gid))
        return mode & ~mode_t(S_ISGID);
    return mode;
}

// Gives the temporary file open as fd the old file's access ACL, or takes
// away the one it got from the folder's default ACL where the old file
// had none: whether it has the old file's then.
bool keepAcl(int fd, int oldAcl, std::string const& acl)
{
    if (oldAcl)
        return fsetxattr(fd, ACCESS_ACL, acl.data(), acl.size(), 0) == 0 || hasAccessAcl(fd, acl);
    return fremovexattr(fd, ACCESS_ACL) == 0 || errno == ENODATA || hasAccessAcl(fd, acl);
}

// Whether the entry name of the directory dirFd is the directory open as
// fd, neither removed nor replaced since it was opened (opened: its stat).
bool linkedAs(int dirFd, char const* name, int fd, struct stat& opened)
{
    struct stat there;
    return fstatat(dirFd, name, &there, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fd, &opened) == 0 &&
           there.st_dev == opened.st_dev && there.st_ino == opened.st_ino;
}

// Removes the folder, whose temporary file is renamed or removed already,
// from the directory it was made in, wherever that went, while its lock
// is held.
void closeFolder()
{
    TempFolder& f = state.folder;
    if (f.fd < 0)
        return;
    unlinkat(f.dirFd, f.name, AT_REMOVEDIR);
    close(f.fd);
    close(f.dirFd);
    f.fd = f.dirFd = -1;
    std::string().swap(f.directory);
}

// The group of the files made in the folder whose stat is opened, as
// ZATOutFile compares it with an old file's: -1, which no file shows, where
// it shows as the overflow id, so that no old file's group is taken for it
// (unmappedIds). In a set-group-ID folder that is its directory's group.
// Elsewhere it is the run's own, which the namespace then does not map
// (f.ownGroupUnmapped), where that shows as the overflow id too (a group the
// namespace maps shows as itself), else the directory's by the mount's
// rule (grpid: f.mountGroupUnmapped).
gid_t groupMadeIn(struct stat const& opened, TempFolder& f)
{
    f.ownGroupUnmapped = f.mountGroupUnmapped = false;
    if (opened.st_gid != unmappedIds().group)
        return opened.st_gid;
    if ((opened.st_mode & S_ISGID) == 0) {
        f.ownGroupUnmapped = getegid() == unmappedIds().group;
        f.mountGroupUnmapped = !f.ownGroupUnmapped;
    }
    return gid_t(-1);
}

// How often a run makes a new folder when another run's removal of what
// killed runs left took the one it made before it was locked.
constexpr int FOLDER_TRIES = 8;

// Makes the private folder in the directory that the first dir bytes of
// name make: its descriptor, -1 when none can be made. Its path is made on
// the stack: a longer one no system call takes. The folder is locked
// (flock) for its life, the kernel releasing the lock however the process
// ends: the removal of what killed runs left passes over a locked folder,
// and a folder it took before it was locked is made anew. A file system
// that refuses the lock leaves it unlocked, as folders were before. Out of
// line: once a run, its path buffer not in the frame of every file.
[[gnu::noinline]] int makeFolder(char const* name, std::size_t dir)
{
    TempFolder& f = state.folder;
    char path[PATH_MAX];
    if (dir + TEMP_PREFIX_LENGTH + 6 >= sizeof path)
        return -1;
    std::memcpy(path, name, dir);
    path[dir] = '\0';
    int const dirFd = open(dir ? path : ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return -1;
    // mkdtemp's 0700 less the umask, narrowed to leave the owner's bits
    // while it works: the folder is its owner's as made, so it keeps the
    // set-group-ID bit and default ACL it inherits (a chmod would clear the
    // first, and fails on file systems without permissions).
    mode_t const mask = currentUmask();
    bool const narrowed = (mask & 0700) != 0;
    char* const folderName = path + dir;
    for (int tries = 0; tries < FOLDER_TRIES; ++tries) {
        std::memcpy(folderName, TEMP_PREFIX, TEMP_PREFIX_LENGTH);
        std::memcpy(folderName + TEMP_PREFIX_LENGTH, "XXXXXX", 7);
        if (narrowed)
            umask(mask & 077);
        bool const made = mkdtemp(path) != nullptr;
        if (narrowed)
            umask(mask);
        if (!made)
            break;
        int const fd = openat(dirFd, folderName, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) {
            if (errno == ENOENT)
                continue;  // removed already, or its directory moved: another
            unlinkat(dirFd, folderName, AT_REMOVEDIR);
            break;
        }
        bool const taken = flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        struct stat opened;
        if (!taken && linkedAs(dirFd, folderName, fd, opened)) {
            f.dirFd = dirFd;
            std::memcpy(f.name, folderName, sizeof f.name);
            f.fd = fd;
            f.directory.assign(name, dir);
            f.owner = opened.st_uid;
            f.group = groupMadeIn(opened, f);
            // Where it cannot be asked, taken as there: its ACL is then
            // removed from each file that had none, which only costs calls.
            ssize_t const acl = fgetxattr(fd, "system.posix_acl_default", nullptr, 0);
            f.defaultAcl = acl > 0 || (acl < 0 && errno != ENODATA && errno != ENOTSUP);
            return fd;
        }
        close(fd);
    }
    close(dirFd);
    return -1;
}

// The descriptor of the private folder in the directory that the first
// dir bytes of name make, made when there is none there; -1 when none
// can be made.
int folderIn(char const* name, std::size_t dir)
{
    TempFolder const& f = state.folder;
    if (f.fd >= 0 && f.directory.size() == dir && f.directory.compare(0, dir, name, dir) == 0)
        return f.fd;
    closeFolder();
    return makeFolder(name, dir);
}

// Outside a run, the folder goes with the file that made it.
struct FileFolder {
    FileFolder() = default;
    FileFolder(FileFolder const&) = delete;
    FileFolder& operator=(FileFolder const&) = delete;
    ~FileFolder()
    {
        if (!state.inRun)
            closeFolder();
    }
};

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
    written(t);
    return root;
}

_SZAT0* ZATOut(_SZAT0* root) { return ZATOutFPtr(stdout, root); }

void ZATTrimAfterLargeTexts()
{
    if (!largeTextFreed)
        return;
    largeTextFreed = false;
    malloc_trim(0);
}

namespace {

// The longest name the directory takes ("" for the working directory),
// asked once while the directory stays the same.
long nameMax(std::string_view dir)
{
    static char directory[PATH_MAX];  // no heap block kept from run to run
    static std::size_t size = 0;
    static long max = -1;
    if (dir.size() >= sizeof directory)
        return NAME_MAX;  // no such path is written
    if (max < 0 || dir != std::string_view(directory, size)) {
        std::memcpy(directory, dir.data(), dir.size());
        directory[dir.size()] = '\0';
        size = dir.size();
        max = pathconf(size == 0 ? "." : directory, _PC_NAME_MAX);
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
    // A symbolic link is replaced, its target left alone. A name that
    // cannot be looked at is refused, as it could name a file whose
    // permissions the new one would not keep (one too long names none).
    struct stat old;
    bool exists = lstat(name, &old) == 0;
    if (exists ? !S_ISREG(old.st_mode) && !S_ISLNK(old.st_mode) : errno != ENOENT && errno != ENAMETOOLONG)
        throw VLString(fileError(given, "opened").c_str());
    // An old file's access ACL, kept as its permissions are.
    bool const replacing = exists && S_ISREG(old.st_mode);
    std::string acl;
    int const oldAcl = replacing ? accessAcl(name, acl) : 0;
    if (oldAcl < 0)
        throw VLString(fileError(given, "opened").c_str());
    // The new content goes to a file in the private folder, which replaces
    // the old one only when it is whole and has its final permissions: a
    // run killed at any point leaves the old file, or the new one with them.
    char const* slash = std::strrchr(name, '/');
    std::size_t const dir = slash ? static_cast<std::size_t>(slash - name) + 1 : 0;
    FileFolder folder;
    int const folderFd = folderIn(name, dir);
    // The old file's permissions, or those a new file gets (0666, less the
    // umask as the file is made).
    mode_t mode = replacing ? (old.st_mode & 07777) : 0666;
    int const fd = folderFd < 0 ? -1 : openat(folderFd, TEMP_FILE, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode & 0777);
    if (fd < 0)
        throw VLString(fileError(given, "opened").c_str());
    Text& t = printed(root);
    // What a write over the old file keeps, in this order: a change of
    // owner clears the set-ID bits, an ACL sets the permission bits, and
    // the write, made last, leaves the set-ID bits as a plain write by the
    // running user does (the kernel clears them unless it has CAP_FSETID,
    // as root has), but where the old file's owner, given up, is one the
    // user namespace does not map (overUnmappedOwner).
    Kept kept = Kept::yes;
    if (replacing && (old.st_uid != state.folder.owner || old.st_gid != state.folder.group))
        kept = keepOwner(fd, old);
    bool failed = kept != Kept::yes;
    if (!failed && replacing && (mode & S_ISGID) && old.st_uid != state.folder.owner)
        mode = overUnmappedOwner(mode, old);
    bool const aclFailed = !failed && replacing && (oldAcl || state.folder.defaultAcl) && !keepAcl(fd, oldAcl, acl);
    failed = failed || aclFailed;
    if (!failed && replacing && needsMode(mode))
        failed = fchmod(fd, mode) != 0 && !hasMode(fd, mode);
    failed = failed || !writeAll(fd, t.data, t.size);
    written(t);
    if (close(fd) != 0 || failed || renameat(folderFd, TEMP_FILE, AT_FDCWD, name) != 0) {
        unlinkat(folderFd, TEMP_FILE, 0);
        if (kept == Kept::groupRefused)
            throw VLString(groupRefusedError(given, old.st_gid).c_str());
        if (kept == Kept::groupUnknown)
            throw VLString(groupUnknownError(given).c_str());
        if (kept == Kept::groupUnread)
            throw VLString(unreadError(given, "group", "group", unmappedIds().group, GID_MAP).c_str());
        if (kept == Kept::ownerUnread)
            throw VLString(unreadError(given, "owner", "user", unmappedIds().owner, UID_MAP).c_str());
        if (kept == Kept::ownGroupUnmapped)
            throw VLString(ownGroupUnmappedError(given, old.st_gid).c_str());
        if (kept == Kept::mountGroupUnmapped)
            throw VLString(mountGroupUnmappedError(given).c_str());
        if (kept == Kept::systemRefused || kept == Kept::systemIgnored)
            throw VLString(systemRefusedError(given, old.st_gid, kept == Kept::systemIgnored).c_str());
        if (aclFailed && oldAcl)
            throw VLString(aclError(given, acl).c_str());
        throw VLString(fileError(given, "written").c_str());
    }
    return root;
}

ZATFileRun::ZATFileRun()
{
    closeFolder();
    state.inRun = true;
    state.maskKnown = false;
}

ZATFileRun::~ZATFileRun()
{
    closeFolder();
    state.inRun = false;
    state.maskKnown = false;
}

namespace {

// A private folder that a killed run left: its temporary file removed,
// then the folder, unless it holds anything else, both while its lock is
// held (a live run holds its own; one that cannot be opened to be locked
// stays).
void removeFolder(int dirFd, char const* name)
{
    int const fd = openat(dirFd, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened;
    DIR* folder = flock(fd, LOCK_EX | LOCK_NB) == 0 && linkedAs(dirFd, name, fd, opened) ? fdopendir(fd) : nullptr;
    if (!folder) {
        close(fd);
        return;
    }
    bool other = false;
    bool temp = false;
    while (dirent* entry = readdir(folder)) {
        char const* n = entry->d_name;
        struct stat st;
        if (std::strcmp(n, TEMP_FILE) == 0 && fstatat(fd, n, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode))
            temp = true;
        else if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0)
            other = true;
    }
    if (!other) {
        if (temp)
            unlinkat(fd, TEMP_FILE, 0);
        unlinkat(dirFd, name, AT_REMOVEDIR);
    }
    closedir(folder);
}

}  // namespace

void ZATRemoveTempFiles(char const* directory)
{
    DIR* dir = opendir(standardUtf8(directory).c_str());
    if (!dir)
        return;
    int fd = dirfd(dir);
    while (dirent* entry = readdir(dir)) {
        struct stat st;
        if (!isTempName(entry->d_name) || fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISREG(st.st_mode))
            unlinkat(fd, entry->d_name, 0);
        else if (S_ISDIR(st.st_mode))
            removeFolder(fd, entry->d_name);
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
