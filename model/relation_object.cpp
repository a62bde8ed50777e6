// Attributes: values, references with their referer bookkeeping, and
// lists with insertion checks, extraction and walking.
#include "model/relation_object.h"

#include "model/type_descriptor.h"
#include "runtime/geometry.h"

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

ObservedType::ObservedType(StructureObject* aParent, char const* role, bool aNullAllowed, VLValue* aValuePtr)
    : RelationObject(aParent, role), valuePtr(aValuePtr), nullAllowed(aNullAllowed)
{
    assert(aValuePtr != nullptr);
}

ObservedType::~ObservedType() = default;

bool ObservedType::isAggregate() const { return false; }

char const* ObservedType::getClassName() const { return "ObservedType"; }

VLString ObservedType::getInfo() const
{
    return VLString(VLString(getClassName()), VLString(VLString(":"), getTypeName()));
}

VLValue ObservedType::getValue() const { return *valuePtr; }

void ObservedType::setValue(VLValue aValue)
{
    // The value object keeps its class; it only takes over the Tcl object.
    valuePtr->setObj(aValue.getObj());
    propagateChange();
}

VLString ObservedType::getTypeName() const
{
    VLValue const* v = valuePtr.get();
    if (dynamic_cast<VLObjectPointer const*>(v))
        return VLString("VLPointer");
    if (dynamic_cast<VLPoint const*>(v))
        return VLString("VLPoint");
    if (dynamic_cast<VLBoolean const*>(v))
        return VLString("VLBoolean");
    if (dynamic_cast<VLInt const*>(v))
        return VLString("VLInt");
    if (dynamic_cast<VLString const*>(v))
        return VLString("VLString");
    return VLString("VLValue");
}

// ---- ObservedRef -------------------------------------------------------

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
    LanguageObject* elem = dynamic_cast<LanguageObject*>(target);
    if (!elem)
        throw VLString("Object pointer has invalid type (not LanguageObject)");
    return elem;
}

void ObservedRef::setValue(VLValue aValue)
{
    setRefValue(castToPtr(aValue));
}

LanguageObject* ObservedRef::getRefValue() const { return castToPtr(*getValuePtr()); }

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
      eolObject(new EOLObject(this)),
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
    return eolObject;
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
    return eolObject;
}

VirtualLanguageObject* AggregateRelation::getPredecessor(LanguageObject* elem) const
{
    LanguageObject* m = find(elem);
    if (m->prevMember)
        return m->prevMember;
    return eolObject;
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
