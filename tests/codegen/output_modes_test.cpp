// The permissions of output files: while ZATOutFile writes, its temporary
// file lies in a folder that is its owner's only (seen by a pattern node
// that looks into the directory in mid-print), and it has the file's final
// permissions when it is renamed (seen by the rename below), which are the
// old file's or those of a new file, set-ID bits as a plain write leaves
// them (kept by root, cleared for another user); no folder stays.
#include "codegen/zat_output.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The permissions of each file at the moment it is renamed, and of the
// folder it is renamed from, in octal, when noted: this executable's
// renameat stands before the C library's for the code it links.
std::vector<std::string>* renamedModes = nullptr;

namespace {

std::string octal(mode_t mode)
{
    char text[8];
    std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
    return text;
}

}  // namespace

extern "C" int renameat(int fromDir, char const* from, int toDir, char const* to)
{
    struct stat file, folder;
    if (renamedModes && fstatat(fromDir, from, &file, AT_SYMLINK_NOFOLLOW) == 0 && fstat(fromDir, &folder) == 0)
        renamedModes->push_back(octal(folder.st_mode) + " " + octal(file.st_mode));
    return static_cast<int>(syscall(SYS_renameat, fromDir, from, toDir, to));
}

namespace {

// A pattern node that prints nothing and notes the temporary entries of
// its directory: each folder's permissions and those of what it holds.
struct Probe : _SZAT0 {
    std::string dir;
    std::vector<std::string> seen;
};

void probe(_SZAT0* self)
{
    auto* p = static_cast<Probe*>(self);
    DIR* d = opendir(p->dir.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, ".vltmp.", 7) != 0)
            continue;
        std::string const folder = p->dir + "/" + e->d_name;
        struct stat st;
        ASSERT_EQ(lstat(folder.c_str(), &st), 0);
        std::string entry = (S_ISDIR(st.st_mode) ? "folder " : "file ") + octal(st.st_mode);
        if (DIR* f = S_ISDIR(st.st_mode) ? opendir(folder.c_str()) : nullptr) {
            while (dirent* in = readdir(f)) {
                if (std::strcmp(in->d_name, ".") == 0 || std::strcmp(in->d_name, "..") == 0)
                    continue;
                ASSERT_EQ(lstat((folder + "/" + in->d_name).c_str(), &st), 0);
                entry += std::string(" ") + in->d_name + " " + octal(st.st_mode);
            }
            closedir(f);
        }
        p->seen.push_back(entry);
    }
    closedir(d);
}

unsigned modeOf(std::string const& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0;
}

std::string contentOf(std::string const& path)
{
    std::ifstream in(path);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One file written with a probe in mid-print: what the probe saw, and
// what the rename saw.
struct Written {
    std::vector<std::string> seen;
    std::vector<std::string> renamed;
};

Written writeProbed(std::string const& dir, std::string const& path)
{
    Probe p;
    p._print = &probe;
    p.dir = dir;
    std::vector<std::string> renamed;
    renamedModes = &renamed;
    ZATOutFile(path.c_str(), ZATSeq(ZATAsIs("<?php"), ZATSeq(&p, ZATAsIs("?>"))));
    renamedModes = nullptr;
    return {p.seen, renamed};
}

std::string freshDir(char const* name)
{
    std::string dir = vltest::makeTempDir(name);
    EXPECT_NE(dir, "");
    return dir;
}

void plant(std::string const& path, int mode)
{
    if (mode < 0)
        return;
    std::ofstream(path) << "old";
    chmod(path.c_str(), static_cast<mode_t>(mode));
}

TEST(OutputModesTest, TheTemporaryFileIsPrivateAndHasItsPermissionsBeforeItsName)
{
    mode_t mask = umask(022);
    struct Case {
        char const* what;
        int oldMode;  // -1: no old file
        char const* made;  // the temporary file in mid-print
        unsigned finalMode;
    } const cases[] = {
        {"a new file", -1, "0644", 0644},
        {"over a file readable by all", 0644, "0644", 0644},
        {"over a file writable by its group", 0664, "0644", 0664},
        {"over an owner's file", 0600, "0600", 0600},
        {"over a file writable by all", 0666, "0644", 0666},
        {"over a set-user-id file", 04755, "0755", geteuid() == 0 ? 04755u : 0755u},
    };
    for (Case const& c : cases) {
        std::string const dir = freshDir("cg-modes");
        std::string const path = dir + "/a.php";
        plant(path, c.oldMode);
        Written const w = writeProbed(dir, path);
        EXPECT_EQ(w.seen, std::vector<std::string>{std::string("folder 0700 file ") + c.made}) << c.what;
        EXPECT_EQ(w.renamed, std::vector<std::string>{"0700 " + octal(c.finalMode)}) << c.what;
        EXPECT_EQ(modeOf(path), c.finalMode) << c.what;
        EXPECT_EQ(contentOf(path), "<?php?>") << c.what;
        Probe after;
        after.dir = dir;
        probe(&after);
        EXPECT_EQ(after.seen, std::vector<std::string>{}) << c.what << ": a temporary entry stays";
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    umask(mask);
}

// In a run the files share one folder, the umask is read once, and a file
// whose temporary file is made with its final permissions is left as it
// is: the outcome is the same as outside a run, whatever the umask.
TEST(OutputModesTest, InARunEveryFileGetsItsPermissionsWhateverTheUmask)
{
    struct Case {
        mode_t mask;
        int oldMode;  // -1: no old file
        char const* made;  // the temporary file in mid-print, the second time over the first one's file
        unsigned finalMode;
    } const cases[] = {
        {022, -1, "0644", 0644},   {022, 0600, "0600", 0600},  {022, 0640, "0640", 0640},
        {077, -1, "0600", 0600},   {077, 0644, "0600", 0644},  {0277, -1, "0400", 0400},
        {0277, 0600, "0400", 0600}, {0277, 0400, "0400", 0400}, {0, 0600, "0600", 0600},
        {0, -1, "0666", 0666},     {022, 04600, "0600", geteuid() == 0 ? 04600u : 0600u}, {0777, 0644, "0000", 0644},
    };
    mode_t const saved = umask(022);
    for (Case const& c : cases) {
        std::string const dir = freshDir("cg-run-modes");
        std::string const path = dir + "/a.php";
        plant(path, c.oldMode);
        umask(c.mask);
        std::vector<std::string> seen, renamed;
        {
            ZATFileRun run;
            for (int i = 0; i < 2; ++i) {  // the second time over the file the first one wrote
                Written const w = writeProbed(dir, path);
                seen.insert(seen.end(), w.seen.begin(), w.seen.end());
                renamed.insert(renamed.end(), w.renamed.begin(), w.renamed.end());
                EXPECT_EQ(modeOf(path), c.finalMode) << std::oct << c.mask << " " << c.oldMode << " run " << i;
            }
        }
        EXPECT_EQ(umask(022), c.mask) << "the umask stays";
        std::string const made = std::string("folder 0700 file ") + c.made;
        std::string const final = "0700 " + octal(c.finalMode);
        EXPECT_EQ(seen, (std::vector<std::string>{made, made})) << std::oct << c.mask << " " << c.oldMode;
        EXPECT_EQ(renamed, (std::vector<std::string>{final, final})) << std::oct << c.mask << " " << c.oldMode;
        EXPECT_EQ(contentOf(path), "<?php?>");
        Probe after;
        after.dir = dir;
        probe(&after);
        EXPECT_EQ(after.seen, std::vector<std::string>{}) << "the run's folder stays";
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    umask(saved);
}

}  // namespace
