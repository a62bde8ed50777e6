// Names of output files that no file can be made beside: a directory part
// longer than any path the system takes fails as a file that can't be
// opened, and nothing is written; so does a name holding Tcl's NUL.
#include "codegen/zat_output.h"
#include "runtime/vl_value.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <unistd.h>

namespace {

TEST(OutputNamesTest, ANameLongerThanAnyPathCantBeOpened)
{
    // No such name is ever made, so they stay below /tmp, whence their lengths count.
    for (std::size_t length : {std::size_t(PATH_MAX - 14), std::size_t(PATH_MAX - 13), std::size_t(PATH_MAX + 100)}) {
        std::string const name = "/tmp/" + std::string(length, 'd') + "/a.php";
        std::string message;
        try {
            ZATOutFile(name.c_str(), ZATAsIs("<?php ?>"));
        } catch (VLString const& e) {
            message = e.getTempCharPtr();
        }
        EXPECT_EQ(message, "output file '" + name + "' can't be opened.") << length;
    }
}

// A name holding Tcl's NUL names no file: the path would end at its byte
// 00, so nothing is written, also not the file of the name before it. The
// message shows the NUL as an escape.
TEST(OutputNamesTest, ANameWithTclsNulCantBeOpened)
{
    std::string const dir = vltest::makeTempDir("webvl-nul-name");
    ASSERT_NE(dir, "");
    std::string const name = dir + "/a\xC0\x80" "b.php";
    std::string message;
    try {
        ZATOutFile(name.c_str(), ZATAsIs("<?php ?>"));
    } catch (VLString const& e) {
        message = e.getTempCharPtr();
    }
    EXPECT_EQ(message, "output file '" + dir + "/a\\x00b.php' can't be opened.");
    EXPECT_NE(access((dir + "/a").c_str(), F_OK), 0);
    rmdir(dir.c_str());
}

}  // namespace
