// Run-time descriptors of the element types: name, abstract flag and the
// supertype and subtype links. Model_Init creates all of them once.
#ifndef WEBVL_MODEL_TYPE_DESCRIPTOR_H
#define WEBVL_MODEL_TYPE_DESCRIPTOR_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

#include <vector>

class LanguageElementTypeDescriptor : public Tclinter_Object {
public:
    LanguageElementTypeDescriptor(char const* aNameOfType, int aIsAbstract);
    ~LanguageElementTypeDescriptor() override;

    virtual char const* getNameOfType() const;

    int getIsAbstract() const { return isAbstract; }
    // True when other is this type or, recursively, one of its supertypes.
    bool isSubtypeOf(LanguageElementTypeDescriptor const* other) const;
    // This type and all its subtypes, depth first, each before its subtypes.
    VLList getSubtypes();
    // This type, then its supertype, then that one's, to the top.
    VLList getSupertypes();
    void collectSubtypes(VLList* l);
    void collectSupertypes(VLList* l);
    void addParent(LanguageElementTypeDescriptor* parent);
    void addChild(LanguageElementTypeDescriptor* child);

    // Direct links in link order (read-only views for the command layer).
    std::vector<LanguageElementTypeDescriptor*> const& getParents() const { return parents; }
    std::vector<LanguageElementTypeDescriptor*> const& getChildren() const { return children; }

private:
    std::vector<LanguageElementTypeDescriptor*> parents;
    std::vector<LanguageElementTypeDescriptor*> children;
    char const* nameOfType;
    int isAbstract;
};

// Creates the descriptors of all element types in table order, stores each
// in its class's TYPE_ID, then links every type to its supertype. Runs once:
// later calls do nothing.
void Model_Init();

#endif
