// A sink that collects printed text in a string, and printing a pattern at
// a given indentation through it or through a file's buffer, for the
// pattern-layer tests.
#ifndef WEBVL_TESTS_CODEGEN_STRING_SINK_H
#define WEBVL_TESTS_CODEGEN_STRING_SINK_H

#include "codegen/indent.h"
#include "codegen/zat_output.h"

#include <cstdio>
#include <cstdlib>
#include <string>

inline void appendToString(ZatFilePtr sink, char const* text) { static_cast<std::string*>(sink->destinfo)->append(text); }

// The text that p prints starting at indentation indent; through *after*
// the indentation it leaves.
inline std::string printed(_SZAT0* p, int indent = 0, int* after = nullptr)
{
    std::string out;
    ZatFile_s* sink = NewZatFile(&out, &appendToString);
    curind = indent;
    ZATProcess(sink, p);
    if (after)
        *after = curind;
    curind = 0;
    FreeZatFile(sink);
    return out;
}

// The same through a file's buffer, the sink every site file is printed
// through (written into a stream in memory).
inline std::string printedInMemory(_SZAT0* p, int indent = 0, int* after = nullptr)
{
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* stream = open_memstream(&bytes, &size);
    curind = indent;
    ZATOutFPtr(stream, p);
    if (after)
        *after = curind;
    curind = 0;
    std::fclose(stream);
    std::string out(bytes, size);
    std::free(bytes);
    return out;
}

#endif
