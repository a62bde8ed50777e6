// Attributes of an element: value attributes, reference attributes and
// ordered list attributes closed by their end-of-list marker.
#ifndef WEBVL_MODEL_RELATION_OBJECT_H
#define WEBVL_MODEL_RELATION_OBJECT_H

#include "model/language_object.h"
#include "model/structure_object.h"

#include <memory>

class LanguageElementTypeDescriptor;

// An attribute of an element, named by its role; its parent is the element.
class RelationObject : public StructureObject {
public:
    RelationObject(StructureObject* aParent, char const* aRole);
    ~RelationObject() override;

    bool isRelationObject() const override;
    virtual bool isAggregate() const = 0;
    virtual char const* getRole() const;

private:
    char const* role;
};

// A value attribute: one value object of the attribute's value class.
class ObservedType : public RelationObject {
public:
    // Takes ownership of the value object.
    ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue* aValuePtr);
    ~ObservedType() override;

    bool isAggregate() const override;
    char const* getClassName() const override;
    VLString getInfo() const override;
    // A value sharing the stored Tcl object.
    virtual VLValue getValue() const;
    // Stores aValue's Tcl object (shared, unconverted, unchecked), then
    // propagates the change from this attribute.
    virtual void setValue(VLValue aValue);

    bool getNullAllowed() const { return nullAllowed; }
    // "VLString", "VLInt", "VLBoolean", "VLPoint"; "VLPointer" for a reference.
    VLString getTypeName() const;

protected:
    VLValue* getValuePtr() const { return valuePtr.get(); }

private:
    std::unique_ptr<VLValue> valuePtr;
    bool nullAllowed;
};

// A reference attribute: the handle of any element, or none.
class ObservedRef : public ObservedType {
public:
    // aValuePtr is a VLObjectPointer holding the null pointer.
    ObservedRef(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue* aValuePtr);
    ~ObservedRef() override;

    // Reads aValue as a handle (castToPtr), then setRefValue.
    void setValue(VLValue aValue) override;
    // The element named, null for none.
    LanguageObject* getRefValue() const;
    // Moves this attribute from the old target's referer set to the new
    // one's, stores the new target's handle and propagates the change.
    void setRefValue(LanguageObject* obj);
    // Null for no object or the null handle; else the live element named.
    // Throws "Invalid pointer value: …", "Not a valid object pointer: …" or
    // "Object pointer has invalid type (not LanguageObject)".
    static LanguageObject* castToPtr(VLValue aValue);
};

// A list attribute: ordered members of an accepted type and the marker.
class AggregateRelation : public RelationObject {
public:
    AggregateRelation(StructureObject* aParent, char const* role,
                      LanguageElementTypeDescriptor* aAcceptedType, char aMultiplicityKind);
    ~AggregateRelation() override;

    bool isAggregate() const override;
    char const* getClassName() const override;
    VLString getInfo() const override;
    // Handles of the members in list order.
    VLList getSubElements() const override;

    LanguageElementTypeDescriptor* getAcceptedType() const { return acceptedType; }
    EOLObject* getEOL() const { return eolObject; }
    char getMultiplicityKind() const { return multiplicityKind; }
    // The first member, or the marker when the list is empty.
    VirtualLanguageObject* getFirst() const;
    // The member itself; throws "Can't find element!" when it is none.
    LanguageObject* find(LanguageObject* reference) const;
    // The member after elem, or the marker after the last one.
    VirtualLanguageObject* getSuccessor(LanguageObject* elem) const;
    // The member before elem, or the marker before the first one.
    VirtualLanguageObject* getPredecessor(LanguageObject* elem) const;
    // Throws "Unexpected type: need <accepted>, got <elem's type>".
    void checkType(LanguageObject* elem) const;
    // Inserts elem before the member reference (found first).
    void insertBefore(LanguageObject* elem, LanguageObject* reference);
    void insertAtEnd(LanguageObject* elem);
    // Takes the member out: no parent, propagation from this list.
    void remove(LanguageObject* elem);

    bool maxMultiplicityIsOne() const;
    bool minMultiplicityIsOne() const;
    bool minProcessorMultiplicityIsOne() const;

private:
    // The insertion with its checks; position null is the end of the list.
    void insertAt(LanguageObject* elem, LanguageObject* position);

    LanguageObject* first = nullptr;  // members form a chain through
    LanguageObject* last = nullptr;   // prevMember/nextMember
    LanguageElementTypeDescriptor* acceptedType;
    EOLObject* eolObject;
    char multiplicityKind;
};

#endif
