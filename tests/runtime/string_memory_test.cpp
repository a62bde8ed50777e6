// The string memory, its dump with escapes, obstack text helpers and the
// snapshots of obstacks and data blocks.
#include "runtime/string_memory.h"

#include "runtime/obstack_save.h"
#include "runtime/obstack_strings.h"
#include "test_files.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <obstack.h>
#include <string>

// obstack_init is itself a macro that expands to these two names, so they must be defined before
// the tests below use it.
#define obstack_chunk_alloc std::malloc
#define obstack_chunk_free std::free

namespace {

using testing::ExitedWithCode;

// Taken during static initialisation, while the table is still empty.
void* const emptyStringMemory = SaveModuleCsm();

// dmpstr writes to a stream, so the dump goes through a temporary file; as a string, two states of
// the table can be compared.
std::string dump()
{
    FILE* f = std::tmpfile();
    dmpstr(f);
    std::string text = rttest::contents(f);
    std::fclose(f);
    return text;
}

TEST(StringMemory, StoresCopiesAndNumbersThem)
{
    char text[] = "abcdef";
    // The length excludes a terminator: 3 characters of "abcdef" are stored, and the copy gets its
    // own null byte.
    int i = stostr(text, 3);
    int j = stostr("xyz", 3);
    EXPECT_EQ(j, i + 1);
    text[0] = 'Z';
    EXPECT_STREQ(StringTable(i), "abc");
    EXPECT_STREQ(StringTable(j), "xyz");
    // An index outside the table gives nullptr. j is the newest entry, so j + 1 is the first one
    // beyond.
    EXPECT_EQ(StringTable(-1), nullptr);
    EXPECT_EQ(StringTable(j + 1), nullptr);
}

TEST(StringMemory, Concatenation)
{
    char* ab = CatStrStr("ab", "cd");
    EXPECT_STREQ(ab, "abcd");
    // CsmStrPtr points to the text built last. A null operand counts as empty text.
    EXPECT_EQ(CsmStrPtr, ab);
    EXPECT_STREQ(CatStrStr(nullptr, "x"), "x");
    int k = IndCatStrStr("left-", "right");
    EXPECT_STREQ(StringTable(k), "left-right");
    EXPECT_EQ(StringTable(k), CsmStrPtr);  // the built text itself is stored
}

TEST(StringMemory, EscapedOutput)
{
    FILE* f = std::tmpfile();
    // Quote, backslash and the common control characters get their short escapes. Other control
    // characters become three octal digits, 0x1f giving \037, and bytes above 0x7f pass unchanged.
    prtstcon(f, "a\"b\\c\n\t\b\r\f\x01\x1f\x7f\xc3\xa4 z");
    EXPECT_EQ(rttest::contents(f), "a\\\"b\\\\c\\n\\t\\b\\r\\f\\001\\037\\177\xc3\xa4 z");
    std::fclose(f);
}

TEST(StringMemory, SnapshotRestoresTheTable)
{
    void* snapshot = SaveModuleCsm();
    std::string before = dump();
    // 500 texts of 40 characters make 20000, so the restore must also undo the growth into further
    // chunks.
    for (int i = 0; i < 500; ++i)  // more than a chunk
        stostr("a text of some length to fill the chunks", 40);
    RestoreModuleCsm(snapshot);
    EXPECT_EQ(dump(), before);
    int i = stostr("after", 5);
    EXPECT_STREQ(StringTable(i), "after");
}

void dumpEmptyAndOneEntry()
{
    // Entries of earlier tests are in the table by now; going back to the first snapshot empties
    // it. This happens in the child process, so the parent's table keeps its entries.
    RestoreModuleCsm(emptyStringMemory);
    dmpstr(stderr);
    stostr("q\"x", 3);
    dmpstr(stderr);
    std::exit(0);
}

TEST(StringMemoryDeathTest, Dump)
{
    EXPECT_EXIT(dumpEmptyAndOneEntry(), ExitedWithCode(0),
                "^\n String Table is empty\n\n\n String Table Contents-\n \"q\\\\\"x\"\n\n\n$");
}

TEST(ObstackStrings, GrowAndCopy)
{
    struct obstack obs;
    obstack_init(&obs);
    obstack_strgrow(&obs, "ab");
    obstack_strgrow(&obs, nullptr);
    obstack_strgrow(&obs, "cd");
    // The three grown pieces and this text form one object: obstack_strcpy adds its text, ends it
    // with a null byte and finishes the object. Growing by nullptr adds nothing.
    char* s = obstack_strcpy(&obs, "ef");
    EXPECT_STREQ(s, "abcdef");
    EXPECT_STREQ(obstack_strcpy(&obs, ""), "");
    obstack_free(&obs, nullptr);
}

TEST(ObstackSave, DataBlocks)
{
    int block[4] = {1, 2, 3, 4};
    void* saved = SaveData(block, sizeof block);
    block[0] = 9;
    block[3] = 9;
    // The snapshot carries the address and size of the block, so it is the sole argument.
    RestoreData(saved);
    EXPECT_EQ(block[0], 1);
    EXPECT_EQ(block[3], 4);
}

TEST(ObstackSave, WithoutMarkRestoresWithinTheFirstChunk)
{
    struct obstack obs;
    obstack_init(&obs);
    char* first = obstack_strcpy(&obs, "first");
    // The restore brings back the bytes of the first text and also the position of free space.
    // second is used afterwards just as an address to compare with.
    void* saved = SaveObstack(&obs, nullptr);
    std::strcpy(first, "FIRST");
    char* second = obstack_strcpy(&obs, "second");
    RestoreObstack(&obs, saved);
    EXPECT_STREQ(first, "first");
    EXPECT_EQ(obstack_strcpy(&obs, "again"), second);  // the space after it is free again
    obstack_free(&obs, nullptr);
}

}  // namespace
