// Names of output files that no file can be made beside: a directory part
// longer than any path the system takes fails as a file that can't be
// opened, and nothing is written.
#include "codegen/zat_output.h"
#include "runtime/vl_value.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace {

TEST(OutputNamesTest, ANameLongerThanAnyPathCantBeOpened)
{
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

}  // namespace
