// Text helpers over GNU obstacks.
#ifndef WEBVL_RUNTIME_OBSTACK_STRINGS_H
#define WEBVL_RUNTIME_OBSTACK_STRINGS_H

struct obstack;

// Grows the current object by the characters of s, without a terminator;
// a null s adds nothing.
void obstack_strgrow(struct obstack* obs, char const* s);
// Grows the current object by s and a terminator, finishes the object and
// returns its address.
char* obstack_strcpy(struct obstack* obs, char const* s);

#endif
