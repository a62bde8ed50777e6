// Attributes: values, references with their referer bookkeeping, and
// lists with insertion checks, extraction and walking.
#include "model/relation_object.h"

#include "model/type_descriptor.h"
#include "runtime/geometry.h"
#include "runtime/memo_cast.h"

#include <cassert>

// ---- RelationObject ----------------------------------------------------

RelationObject::RelationObject(StructureObject* aParent, char const* aRole)
    : StructureObject(aParent), role(aRole)
{
}

RelationObject::~RelationObject() = default;

bool RelationObject::isRelationObject() const { return true; }

char const* RelationObject::getRole() const { return role; }

// ---- ObservedType ------------------------------------------------------

ObservedType::ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue const& aInitial,
                           ValueClass aValueClass)
    : RelationObject(aParent, role), valueObj(keepObj(aInitial)), nullAllowed(aNullAllowed), valueClass(aValueClass)
{
}

Tcl_Obj* ObservedType::keepObj(VLValue const& v)
{
    if (v.holds(nullptr))
        return nullptr;
    Tcl_Obj* obj = v.getObj();
    Tcl_IncrRefCount(obj);
    return obj;
}

ObservedType::ValueClass ObservedType::classOf(VLValue const* v)
{
    if (dynamic_cast<VLObjectPointer const*>(v))
        return ValueClass::Pointer;
    if (dynamic_cast<VLPoint const*>(v))
        return ValueClass::Point;
    if (dynamic_cast<VLBoolean const*>(v))
        return ValueClass::Boolean;
    if (dynamic_cast<VLInt const*>(v))
        return ValueClass::Int;
    if (dynamic_cast<VLString const*>(v))
        return ValueClass::String;
    return ValueClass::Other;
}

ObservedType::ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue* aValuePtr)
    : RelationObject(aParent, role), valueObj(nullptr), nullAllowed(aNullAllowed), valueClass(ValueClass::Other)
{
    assert(aValuePtr != nullptr);
    valueClass = classOf(aValuePtr);
    valueObj = keepObj(*aValuePtr);
    delete aValuePtr;
}

ObservedType::~ObservedType()
{
    // As a value object: nothing is released once the process exits.
    if (valueObj && !PROG_IS_EXITING)
        Tcl_DecrRefCount(valueObj);
}

bool ObservedType::isAggregate() const { return false; }

char const* ObservedType::getClassName() const { return "ObservedType"; }

VLString ObservedType::getInfo() const
{
    return VLString(VLString(getClassName()), VLString(VLString(":"), getTypeName()));
}

VLValue ObservedType::getValue() const { return VLValue(valueObj); }

void ObservedType::setValue(VLValue aValue)
{
    // The value object keeps its class; it only takes over the Tcl object
    // (a value without one gives a new empty object, as VLValue::getObj).
    Tcl_Obj* obj = aValue.getObj();
    if (obj != valueObj) {
        Tcl_IncrRefCount(obj);
        if (valueObj)
            Tcl_DecrRefCount(valueObj);
        valueObj = obj;
    }
    propagateChange();
}

VLString ObservedType::getTypeName() const
{
    switch (valueClass) {
    case ValueClass::Pointer: return VLString("VLPointer");
    case ValueClass::Point: return VLString("VLPoint");
    case ValueClass::Boolean: return VLString("VLBoolean");
    case ValueClass::Int: return VLString("VLInt");
    case ValueClass::String: return VLString("VLString");
    case ValueClass::Other: break;
    }
    return VLString("VLValue");
}

// ---- ObservedRef -------------------------------------------------------

ObservedRef::ObservedRef(StructureObject* aParent, char const* role, bool aNullAllowed)
    : ObservedType(aParent, role, aNullAllowed, VLObjectPointer(static_cast<Tclinter_Object*>(nullptr)))
{
}

ObservedRef::ObservedRef(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue* aValuePtr)
    : ObservedType(aParent, role, aNullAllowed, aValuePtr)
{
}

ObservedRef::~ObservedRef() = default;

LanguageObject* ObservedRef::castToPtr(VLValue aValue)
{
    if (aValue.holds(nullptr))
        return nullptr;
    VLObjectPointer handle(aValue);  // checks the text and the registry
    Tclinter_Object* target = handle.getValue();
    if (!target)
        return nullptr;
    LanguageObject* elem = memoDynamicCast<LanguageObject>(target);
    if (!elem)
        throw VLString("Object pointer has invalid type (not LanguageObject)");
    return elem;
}

void ObservedRef::setValue(VLValue aValue)
{
    setRefValue(castToPtr(aValue));
}

LanguageObject* ObservedRef::getRefValue() const { return castToPtr(VLValue(getValueObj())); }

void ObservedRef::setRefValue(LanguageObject* obj)
{
    if (LanguageObject* old = getRefValue())
        old->removeReferer(this);
    if (obj)
        obj->addReferer(this);
    ObservedType::setValue(VLObjectPointer(obj));
}

// ---- AggregateRelation -------------------------------------------------

AggregateRelation::AggregateRelation(StructureObject* aParent, char const* role,
                                     LanguageElementTypeDescriptor* aAcceptedType, char aMultiplicityKind)
    : RelationObject(aParent, role),
      acceptedType(aAcceptedType),
      eolObject(this),
      multiplicityKind(aMultiplicityKind)
{
    // Lists are made after Model_Init has created the descriptors.
    assert(aAcceptedType != nullptr);
}

AggregateRelation::~AggregateRelation() = default;

bool AggregateRelation::isAggregate() const { return true; }

char const* AggregateRelation::getClassName() const { return "AggregateRelation"; }

VLString AggregateRelation::getInfo() const
{
    return VLString(VLString("AggregateRelation:"), VLString(acceptedType->getNameOfType()));
}

VLList AggregateRelation::getSubElements() const
{
    VLList l;
    for (LanguageObject* m = first; m; m = m->nextMember)
        l.append(VLObjectPointer(m));
    return l;
}

VirtualLanguageObject* AggregateRelation::getFirst() const
{
    if (first)
        return first;
    return &eolObject;
}

LanguageObject* AggregateRelation::find(LanguageObject* reference) const
{
    // An element is a member of exactly the list that is its parent.
    if (!reference || reference->getParent() != this)
        throw VLString("Can't find element!");
    return reference;
}

VirtualLanguageObject* AggregateRelation::getSuccessor(LanguageObject* elem) const
{
    LanguageObject* m = find(elem);
    if (m->nextMember)
        return m->nextMember;
    return &eolObject;
}

VirtualLanguageObject* AggregateRelation::getPredecessor(LanguageObject* elem) const
{
    LanguageObject* m = find(elem);
    if (m->prevMember)
        return m->prevMember;
    return &eolObject;
}

void AggregateRelation::checkType(LanguageObject* elem) const
{
    LanguageElementTypeDescriptor* type = elem->getTypeId();
    assert(type != nullptr);  // Model_Init has run
    if (!type->isSubtypeOf(acceptedType))
        throw VLString(VLString(VLString("Unexpected type: need "), VLString(acceptedType->getNameOfType())),
                       VLString(VLString(", got "), VLString(type->getNameOfType())));
}

void AggregateRelation::insertBefore(LanguageObject* elem, LanguageObject* reference)
{
    insertAt(elem, find(reference));
}

void AggregateRelation::insertAtEnd(LanguageObject* elem) { insertAt(elem, nullptr); }

void AggregateRelation::insertAt(LanguageObject* elem, LanguageObject* position)
{
    assert(elem != nullptr);
    if (elem->getParent())
        throw VLString("Can't insert; element has a parent");
    if (elem->isAncestorOf(this))
        throw VLString("Can't insert; would induce a circle");
    checkType(elem);

    LanguageObject* before = position ? position->prevMember : last;
    elem->prevMember = before;
    elem->nextMember = position;
    if (before)
        before->nextMember = elem;
    else
        first = elem;
    if (position)
        position->prevMember = elem;
    else
        last = elem;
    elem->setParent(this);
    propagateChange();
}

void AggregateRelation::remove(LanguageObject* elem)
{
    LanguageObject* m = find(elem);
    if (m->prevMember)
        m->prevMember->nextMember = m->nextMember;
    else
        first = m->nextMember;
    if (m->nextMember)
        m->nextMember->prevMember = m->prevMember;
    else
        last = m->prevMember;
    m->prevMember = nullptr;
    m->nextMember = nullptr;
    m->setParent(nullptr);
    propagateChange();
}

bool AggregateRelation::maxMultiplicityIsOne() const { return multiplicityKind != '*'; }

bool AggregateRelation::minMultiplicityIsOne() const { return multiplicityKind == '%'; }

bool AggregateRelation::minProcessorMultiplicityIsOne() const
{
    return multiplicityKind == '%' || multiplicityKind == '!';
}
