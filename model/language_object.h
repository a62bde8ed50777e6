// List positions of the model tree: the elements (LanguageObject and the
// base of the generated element classes) and the end-of-list marker.
#ifndef WEBVL_MODEL_LANGUAGE_OBJECT_H
#define WEBVL_MODEL_LANGUAGE_OBJECT_H

#include "model/structure_object.h"
#include "model/view_builders.gen.h"
#include "runtime/address_set.h"

class AggregateRelation;
class LanguageElementTypeDescriptor;
class LanguageObject;
class ObservedRef;

// A node that can be a list position: a member element or a list's marker.
class VirtualLanguageObject : public StructureObject {
public:
    VirtualLanguageObject();
    explicit VirtualLanguageObject(StructureObject* aParent);
    ~VirtualLanguageObject() override;

    bool isVirtualLanguageObject() const override;
    // Inserts elem before this position in its list.
    virtual void insertBefore(LanguageObject* elem) = 0;
    virtual VirtualLanguageObject* getSuccessor() = 0;
    virtual VirtualLanguageObject* getPredecessor() = 0;
};

// A model element.
class LanguageObject : public VirtualLanguageObject {
public:
    ~LanguageObject() override;

    bool isLanguageObject() const override;
    VLString getInfo() const override;
    // Throws "Cant't insert before" when this element stands in no list.
    void insertBefore(LanguageObject* elem) override;
    // Throw "Can't get successor" / "Can't get predecessor" when this
    // element stands in no list; the marker follows the last member and
    // precedes the first.
    VirtualLanguageObject* getSuccessor() override;
    VirtualLanguageObject* getPredecessor() override;
    virtual LanguageElementTypeDescriptor* getTypeId() const = 0;

    // True when the element stands in a list.
    bool canExtract() const;
    // Takes the element out of its list; throws "Node is not extractable"
    // when it stands in none.
    void extract();
    void addReferer(ObservedRef* ref);
    void removeReferer(ObservedRef* ref);
    // Handles of the reference attributes that name this element, each once.
    VLList getRefererList() const;
    // The referer set: addresses of ObservedRef objects.
    AddressSet const& getReferers() const { return referer; }
    // The member after this one in its list, null after the last.
    LanguageObject* nextInList() const { return nextMember; }

private:
    friend class AggregateRelation;
    // Made only as a GeneratedLanguageObject, so that every element is one
    // (the view-tree builders take a list's members as such without a cast).
    friend class GeneratedLanguageObject;
    LanguageObject();
    // The list the element stands in, null for none.
    AggregateRelation* getParentList() const;
    // Stores the parent; only the list attribute sets it.
    void setParent(StructureObject* aParent) { setParentNode(aParent); }

    AddressSet referer;  // one pointer while at most one reference names the element
    // Neighbours in the list the element stands in (kept by that list).
    LanguageObject* prevMember = nullptr;
    LanguageObject* nextMember = nullptr;
};

// The marker that ends a list; its parent is the list attribute.
class EOLObject : public VirtualLanguageObject {
public:
    explicit EOLObject(StructureObject* aParent);
    ~EOLObject() override;

    bool isEOLObject() const override;
    char const* getClassName() const override;
    // Appends elem to the marker's list.
    void insertBefore(LanguageObject* elem) override;
    // Always throw "EOLObject: getSuccessor called" / "... getPredecessor called".
    VirtualLanguageObject* getSuccessor() override;
    VirtualLanguageObject* getPredecessor() override;

private:
    AggregateRelation* getList() const;
};

// Base of the generated element classes ME<type>.
class GeneratedLanguageObject : public LanguageObject {
public:
    GeneratedLanguageObject();
    ~GeneratedLanguageObject() override;

    // The element's view tree, one builder per view; these defaults throw a
    // VLString naming the element's type and the view.
    VL_DEFAULT_VIEW_BUILDERS
};

#endif
