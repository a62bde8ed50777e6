// List positions: elements and end-of-list markers, and the element's
// referer set.
#include "model/language_object.h"

#include "model/relation_object.h"

#include <cassert>

VirtualLanguageObject::VirtualLanguageObject() = default;

VirtualLanguageObject::VirtualLanguageObject(StructureObject* aParent) : StructureObject(aParent) {}

VirtualLanguageObject::~VirtualLanguageObject() = default;

bool VirtualLanguageObject::isVirtualLanguageObject() const { return true; }

// ---- LanguageObject ----------------------------------------------------

LanguageObject::LanguageObject() = default;

LanguageObject::~LanguageObject() = default;

bool LanguageObject::isLanguageObject() const { return true; }

VLString LanguageObject::getInfo() const { return VLString(getClassName()); }

AggregateRelation* LanguageObject::getParentList() const
{
    return dynamic_cast<AggregateRelation*>(getParent());
}

bool LanguageObject::canExtract() const { return getParentList() != nullptr; }

void LanguageObject::extract()
{
    AggregateRelation* list = getParentList();
    if (!list)
        throw VLString("Node is not extractable");
    list->remove(this);
}

void LanguageObject::insertBefore(LanguageObject* elem)
{
    AggregateRelation* list = getParentList();
    if (!list)
        throw VLString("Cant't insert before");
    list->insertBefore(elem, this);
}

VirtualLanguageObject* LanguageObject::getSuccessor()
{
    AggregateRelation* list = getParentList();
    if (!list)
        throw VLString("Can't get successor");
    return list->getSuccessor(this);
}

VirtualLanguageObject* LanguageObject::getPredecessor()
{
    AggregateRelation* list = getParentList();
    if (!list)
        throw VLString("Can't get predecessor");
    return list->getPredecessor(this);
}

void LanguageObject::addReferer(ObservedRef* ref) { referer.insert(ref); }

void LanguageObject::removeReferer(ObservedRef* ref) { referer.erase(ref); }

VLList LanguageObject::getRefererList() const
{
    // In ascending order of address, as the list always came.
    VLList l;
    for (void const* ref : referer.sorted())
        l.append(VLObjectPointer(static_cast<ObservedRef*>(const_cast<void*>(ref))));
    return l;
}

// ---- EOLObject ---------------------------------------------------------

EOLObject::EOLObject(StructureObject* aParent) : VirtualLanguageObject(aParent) {}

EOLObject::~EOLObject() = default;

bool EOLObject::isEOLObject() const { return true; }

char const* EOLObject::getClassName() const { return "EOLObject"; }

AggregateRelation* EOLObject::getList() const
{
    // Every marker is made by its list, with the list as parent.
    AggregateRelation* list = dynamic_cast<AggregateRelation*>(getParent());
    assert(list != nullptr);
    return list;
}

void EOLObject::insertBefore(LanguageObject* elem) { getList()->insertAtEnd(elem); }

VirtualLanguageObject* EOLObject::getSuccessor() { throw VLString("EOLObject: getSuccessor called"); }

VirtualLanguageObject* EOLObject::getPredecessor() { throw VLString("EOLObject: getPredecessor called"); }

// ---- GeneratedLanguageObject -------------------------------------------

GeneratedLanguageObject::GeneratedLanguageObject() = default;

GeneratedLanguageObject::~GeneratedLanguageObject() = default;
