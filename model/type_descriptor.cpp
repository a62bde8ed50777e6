// Element-type descriptors and their subtype/supertype walks.
#include "model/type_descriptor.h"

// Links element types into a graph of unowned parent and child pointers, which the queries walk by
// recursion: upwards for supertypes, downwards for subtypes. The walks keep no record of visited
// types, so the links must never form a cycle.
LanguageElementTypeDescriptor::LanguageElementTypeDescriptor(char const* aNameOfType, int aIsAbstract)
    : nameOfType(aNameOfType), isAbstract(aIsAbstract ? 1 : 0)
{
}

LanguageElementTypeDescriptor::~LanguageElementTypeDescriptor() = default;

char const* LanguageElementTypeDescriptor::getNameOfType() const { return nameOfType; }

bool LanguageElementTypeDescriptor::isSubtypeOf(LanguageElementTypeDescriptor const* other) const
{
    if (other == this)
        return true;
    // With A under B under C, asking A about C recurses to B, then to C, where the identity test
    // succeeds.
    for (LanguageElementTypeDescriptor const* p : parents)
        if (p->isSubtypeOf(other))
            return true;
    return false;
}

VLList LanguageElementTypeDescriptor::getSubtypes()
{
    VLList l;
    collectSubtypes(&l);
    return l;
}

VLList LanguageElementTypeDescriptor::getSupertypes()
{
    VLList l;
    collectSupertypes(&l);
    return l;
}

void LanguageElementTypeDescriptor::collectSubtypes(VLList* l)
{
    // A type reachable through two parents is appended once per path.
    l->append(VLObjectPointer(this));
    for (LanguageElementTypeDescriptor* c : children)
        c->collectSubtypes(l);
}

void LanguageElementTypeDescriptor::collectSupertypes(VLList* l)
{
    l->append(VLObjectPointer(this));
    for (LanguageElementTypeDescriptor* p : parents)
        p->collectSupertypes(l);
}

void LanguageElementTypeDescriptor::addParent(LanguageElementTypeDescriptor* parent)
{
    // Both directions are recorded here; addChild alone would leave isSubtypeOf unaware of the
    // link.
    parents.push_back(parent);
    parent->addChild(this);
}

void LanguageElementTypeDescriptor::addChild(LanguageElementTypeDescriptor* child)
{
    children.push_back(child);
}
