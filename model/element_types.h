// The table of element types in Model_Init order: name, descriptor and a
// constructor of a new element, for the layers that work by type name.
#ifndef WEBVL_MODEL_ELEMENT_TYPES_H
#define WEBVL_MODEL_ELEMENT_TYPES_H

#include "model/language_object.h"
#include "model/type_descriptor.h"

struct LanguageElementTypeEntry {
    char const* name;                                  // "WebPage"
    LanguageElementTypeDescriptor* (*getStaticTypeId)();  // ME<name>::getStaticTypeId
    GeneratedLanguageObject* (*create)();              // new ME<name>(), in no list
};

extern LanguageElementTypeEntry const languageElementTypes[];
extern int const languageElementTypeCount;

// The entry of the type with that name, null for none.
LanguageElementTypeEntry const* findLanguageElementType(char const* name);

#endif
