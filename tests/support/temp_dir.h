// Where the tests put their temporary files: below $TMPDIR when it is set,
// else below /tmp, so that runs given folders of their own never meet.
#ifndef WEBVL_TESTS_SUPPORT_TEMP_DIR_H
#define WEBVL_TESTS_SUPPORT_TEMP_DIR_H

#include <cstdlib>
#include <string>

namespace vltest {

// The folder of temporary files: $TMPDIR, or /tmp when it is unset or empty.
inline std::string tempDir()
{
    char const* dir = std::getenv("TMPDIR");
    return dir && *dir ? dir : "/tmp";
}

// A new directory "NAME-XXXXXX" in it, made by mkdtemp; "" when it can't be made.
inline std::string makeTempDir(char const* name)
{
    std::string dir = tempDir() + "/" + name + "-XXXXXX";
    return mkdtemp(dir.data()) ? dir : std::string();
}

}  // namespace vltest

#endif
