// The string memory: texts stored once in an obstack and numbered in a
// string table from 0, concatenation into it, and a dump of the table.
#ifndef WEBVL_RUNTIME_STRING_MEMORY_H
#define WEBVL_RUNTIME_STRING_MEMORY_H

#include <cstdio>

// The text last built by CatStrStr.
extern char* CsmStrPtr;

// Stores a copy of the first len characters of s with a terminator (s
// itself when it is the text just built by CatStrStr) in the string table;
// returns its index.
int stostr(char const* s, int len);
// The text of index i of the string table; null when there is none.
char const* StringTable(int i);
// Builds a followed by b in the string memory; also kept in CsmStrPtr.
char* CatStrStr(char const* a, char const* b);
// CatStrStr, stored in the string table; returns its index.
int IndCatStrStr(char const* a, char const* b);
// Writes the string table with escapes.
void dmpstr(FILE* f);
// Writes s with backslash escapes for quotes, backslashes and control
// characters.
void prtstcon(FILE* f, char const* s);
// Snapshot and restore of the string memory and its table.
void* SaveModuleCsm();
void RestoreModuleCsm(void* snapshot);

#endif
