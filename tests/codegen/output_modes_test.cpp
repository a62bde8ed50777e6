// The permissions of output files: while ZATOutFile writes, its temporary
// file is its owner's only (seen by a pattern node that looks into the
// directory in mid-print), and still when it is renamed (seen by the
// rename below); the complete file gets the old file's permissions or
// those of a new file.
#include "codegen/zat_output.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// The permissions of each file at the moment it is renamed, in octal, when
// noted: this executable's rename stands before the C library's for the
// code it links, and does the same by renameat.
std::vector<std::string>* renamedModes = nullptr;

extern "C" int rename(char const* from, char const* to)
{
    struct stat st;
    if (renamedModes && lstat(from, &st) == 0) {
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        renamedModes->push_back(mode);
    }
    return renameat(AT_FDCWD, from, AT_FDCWD, to);
}

namespace {

// A pattern node that prints nothing and notes the names and permissions
// of the temporary files in its directory.
struct Probe : _SZAT0 {
    std::string dir;
    std::vector<std::string> seen;  // their modes in octal
};

void probe(_SZAT0* self)
{
    auto* p = static_cast<Probe*>(self);
    DIR* d = opendir(p->dir.c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d)) {
        if (std::strncmp(e->d_name, ".vltmp.", 7) != 0)
            continue;
        struct stat st;
        ASSERT_EQ(lstat((p->dir + "/" + e->d_name).c_str(), &st), 0);
        char mode[8];
        std::snprintf(mode, sizeof mode, "%04o", static_cast<unsigned>(st.st_mode & 07777));
        p->seen.push_back(mode);
    }
    closedir(d);
}

unsigned modeOf(std::string const& path)
{
    struct stat st;
    return stat(path.c_str(), &st) == 0 ? static_cast<unsigned>(st.st_mode & 07777) : 0;
}

TEST(OutputModesTest, TheTemporaryFileIsTheOwnersUntilTheFileIsWhole)
{
    mode_t mask = umask(022);
    struct Case {
        char const* what;
        int oldMode;  // -1: no old file
        unsigned finalMode;
    } const cases[] = {
        {"a new file", -1, 0644},
        {"over a file readable by all", 0644, 0644},
        {"over a file writable by its group", 0664, 0664},
        {"over an owner's file", 0600, 0600},
    };
    for (Case const& c : cases) {
        std::string const dir = vltest::makeTempDir("cg-modes");
        ASSERT_NE(dir, "");
        std::string path = dir + "/a.php";
        if (c.oldMode >= 0) {
            std::ofstream(path) << "old";
            chmod(path.c_str(), static_cast<mode_t>(c.oldMode));
        }
        Probe p;
        p._print = &probe;
        p.dir = dir;
        std::vector<std::string> renamed;
        renamedModes = &renamed;
        ZATOutFile(path.c_str(), ZATSeq(ZATAsIs("<?php"), ZATSeq(&p, ZATAsIs("?>"))));
        renamedModes = nullptr;
        EXPECT_EQ(p.seen, std::vector<std::string>{"0600"}) << c.what;
        EXPECT_EQ(renamed, std::vector<std::string>{"0600"}) << c.what << ": readable by others before its rename";
        EXPECT_EQ(modeOf(path), c.finalMode) << c.what;
        probe(&p);
        EXPECT_EQ(p.seen.size(), 1u) << c.what << ": a temporary file stays";
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    umask(mask);
}

// In a run the umask is read once, and a file whose final permissions are
// the ones its temporary file was made with is left as it is: the outcome
// is the same as outside a run, whatever the umask.
TEST(OutputModesTest, InARunEveryFileGetsItsPermissionsWhateverTheUmask)
{
    struct Case {
        mode_t mask;
        int oldMode;  // -1: no old file
        unsigned tempMode;
        unsigned finalMode;
    } const cases[] = {
        {022, -1, 0600, 0644},   {022, 0600, 0600, 0600},  {022, 0640, 0600, 0640},
        {077, -1, 0600, 0600},   {077, 0644, 0600, 0644},  {0277, -1, 0400, 0400},
        {0277, 0600, 0400, 0600}, {0277, 0400, 0400, 0400}, {0, 0600, 0600, 0600},
        {0, -1, 0600, 0666},     {022, 04600, 0600, 04600},
    };
    mode_t const saved = umask(022);
    for (Case const& c : cases) {
        std::string const dir = vltest::makeTempDir("cg-run-modes");
        ASSERT_NE(dir, "");
        std::string path = dir + "/a.php";
        if (c.oldMode >= 0) {
            std::ofstream(path) << "old";
            chmod(path.c_str(), static_cast<mode_t>(c.oldMode));
        }
        umask(c.mask);
        std::vector<std::string> temps;
        {
            ZATFileRun run;
            for (int i = 0; i < 2; ++i) {  // the second time over the file the first one wrote
                Probe p;
                p._print = &probe;
                p.dir = dir;
                std::vector<std::string> renamed;
                renamedModes = &renamed;
                ZATOutFile(path.c_str(), ZATSeq(ZATAsIs("<?php"), ZATSeq(&p, ZATAsIs("?>"))));
                renamedModes = nullptr;
                temps.insert(temps.end(), p.seen.begin(), p.seen.end());
                temps.insert(temps.end(), renamed.begin(), renamed.end());
                EXPECT_EQ(modeOf(path), c.finalMode) << std::oct << c.mask << " " << c.oldMode << " run " << i;
            }
        }
        EXPECT_EQ(umask(022), c.mask) << "the umask stays";
        char temp[8];
        std::snprintf(temp, sizeof temp, "%04o", c.tempMode);
        EXPECT_EQ(temps, (std::vector<std::string>{temp, temp, temp, temp})) << std::oct << c.mask << " " << c.oldMode;
        std::ifstream in(path);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(text, "<?php?>");
        std::remove(path.c_str());
        rmdir(dir.c_str());
    }
    umask(saved);
}

}  // namespace
