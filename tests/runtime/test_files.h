// Temporary files for the runtime tests: a file with a given content, and
// the whole content of a stdio stream written by the code under test.
#ifndef WEBVL_TESTS_RUNTIME_TEST_FILES_H
#define WEBVL_TESTS_RUNTIME_TEST_FILES_H

#include "temp_dir.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace rttest {

// A file that exists while the object lives.
class TempFile {
public:
    explicit TempFile(std::string const& content)
    {
        path_ = vltest::tempDir() + "/webvl_rt_XXXXXX";
        int fd = mkstemp(path_.data());
        if (fd >= 0) {
            ssize_t written = write(fd, content.data(), content.size());
            (void)written;
            close(fd);
        }
    }
    ~TempFile() { unlink(path_.c_str()); }
    TempFile(TempFile const&) = delete;
    TempFile& operator=(TempFile const&) = delete;
    char const* path() const { return path_.c_str(); }

private:
    std::string path_;
};

// Everything written to a temporary stream.
inline std::string contents(FILE* f)
{
    std::fflush(f);
    std::rewind(f);
    std::string text;
    int c;
    while ((c = std::fgetc(f)) != EOF)
        text.push_back(static_cast<char>(c));
    return text;
}

}  // namespace rttest

#endif
