// Attributes of an element: value attributes, reference attributes and
// ordered list attributes closed by their end-of-list marker.
#ifndef WEBVL_MODEL_RELATION_OBJECT_H
#define WEBVL_MODEL_RELATION_OBJECT_H

#include "model/language_object.h"
#include "model/structure_object.h"
#include "runtime/geometry.h"
#include "runtime/vl_handle.h"

#include <type_traits>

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

// A value attribute: one value object of the attribute's value class, held
// in the attribute itself.
class ObservedType : public RelationObject {
public:
    // The value object is a V (VLString, VLInt, VLBoolean, VLPoint;
    // VLObjectPointer for a reference) starting as aInitial.
    template <class V, class = std::enable_if_t<std::is_base_of<VLValue, V>::value>>
    ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, V aInitial)
        : ObservedType(aParent, role, aNullAllowed, aInitial, valueClassOf<V>())
    {
        static_assert(sizeof(V) == sizeof(VLValue), "a value class adds no data to VLValue");
    }
    // Takes ownership of the value object (its class and its Tcl object).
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

    // The stored Tcl object, null for none: what getValue holds, read
    // without making a value.
    Tcl_Obj* getValueObj() const { return valueObj; }

private:
    // The value classes that getTypeName names; the value object keeps the
    // class it was made with.
    enum class ValueClass : unsigned char { Pointer, Point, Boolean, Int, String, Other };
    template <class V>
    static constexpr ValueClass valueClassOf()
    {
        // The first of these classes that V is or derives from.
        return std::is_base_of<VLObjectPointer, V>::value ? ValueClass::Pointer
               : std::is_base_of<VLPoint, V>::value       ? ValueClass::Point
               : std::is_base_of<VLBoolean, V>::value     ? ValueClass::Boolean
               : std::is_base_of<VLInt, V>::value         ? ValueClass::Int
               : std::is_base_of<VLString, V>::value      ? ValueClass::String
                                                          : ValueClass::Other;
    }
    // The same for a value object handed over by pointer.
    static ValueClass classOf(VLValue const* v);
    // A counted reference to v's Tcl object, null for none.
    static Tcl_Obj* keepObj(VLValue const& v);
    ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue const& aInitial,
                 ValueClass aValueClass);

    // The value classes add no data to VLValue, so the attribute keeps the
    // value object as its two parts: the Tcl object (one counted reference,
    // null for none) and the class.
    Tcl_Obj* valueObj;
    bool nullAllowed;
    ValueClass valueClass;
};

// A reference attribute: the handle of any element, or none.
class ObservedRef : public ObservedType {
public:
    // The value object is a VLObjectPointer holding the null pointer.
    ObservedRef(StructureObject* aParent, char const* role, bool aNullAllowed);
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
    EOLObject* getEOL() const { return &eolObject; }
    char getMultiplicityKind() const { return multiplicityKind; }
    // The first member, or the marker when the list is empty.
    VirtualLanguageObject* getFirst() const;
    // The first member, null when the list is empty.
    LanguageObject* firstMember() const { return first; }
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
    // The marker, part of the list; mutable as the const accessors hand it
    // out like the list's other nodes.
    mutable EOLObject eolObject;
    char multiplicityKind;
};

#endif
