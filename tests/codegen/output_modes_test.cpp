// The permissions of output files: while ZATOutFile writes, its temporary
// file is its owner's only (seen by a pattern node that looks into the
// directory in mid-print); the complete file gets the old file's
// permissions or those of a new file.
#include "codegen/zat_output.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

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
        char dir[] = "/tmp/cg-modes-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        std::string path = std::string(dir) + "/a.php";
        if (c.oldMode >= 0) {
            std::ofstream(path) << "old";
            chmod(path.c_str(), static_cast<mode_t>(c.oldMode));
        }
        Probe p;
        p._print = &probe;
        p.dir = dir;
        ZATOutFile(path.c_str(), ZATSeq(ZATAsIs("<?php"), ZATSeq(&p, ZATAsIs("?>"))));
        EXPECT_EQ(p.seen, std::vector<std::string>{"0600"}) << c.what;
        EXPECT_EQ(modeOf(path), c.finalMode) << c.what;
        probe(&p);
        EXPECT_EQ(p.seen.size(), 1u) << c.what << ": a temporary file stays";
        std::remove(path.c_str());
        rmdir(dir);
    }
    umask(mask);
}

}  // namespace
