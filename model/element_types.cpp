// Lookup in the table of element types.
#include "model/element_types.h"

#include <cstring>

LanguageElementTypeEntry const* findLanguageElementType(char const* name)
{
    for (int i = 0; i < languageElementTypeCount; ++i)
        if (std::strcmp(languageElementTypes[i].name, name) == 0)
            return &languageElementTypes[i];
    return nullptr;
}
