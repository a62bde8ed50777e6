// Text helpers over GNU obstacks.
#include "runtime/obstack_strings.h"

#include <cstring>
#include <obstack.h>

// Text grown by obstack_strgrow stays open until obstack_strcpy finishes the object, so its result
// starts with whatever was grown before.
void obstack_strgrow(struct obstack* obs, char const* s)
{
    if (s)
        obstack_grow(obs, s, std::strlen(s));
}

char* obstack_strcpy(struct obstack* obs, char const* s)
{
    obstack_strgrow(obs, s);
    obstack_1grow(obs, '\0');
    return static_cast<char*>(obstack_finish(obs));
}
