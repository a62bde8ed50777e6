// Every node of the model tree: the parent link, the change handlers and
// the propagation of a change from the changed node up to the root.
#ifndef WEBVL_MODEL_STRUCTURE_OBJECT_H
#define WEBVL_MODEL_STRUCTURE_OBJECT_H

#include "runtime/vl_handle.h"
#include "runtime/vl_value.h"

#include <cstdint>
#include <vector>

class ChangeHandler;

class StructureObject : public Tclinter_Object {
public:
    StructureObject();
    explicit StructureObject(StructureObject* aParent);
    StructureObject(StructureObject const&) = delete;
    StructureObject& operator=(StructureObject const&) = delete;
    ~StructureObject() override;

    virtual bool isVirtualLanguageObject() const;
    virtual bool isRelationObject() const;
    virtual bool isLanguageObject() const;
    virtual bool isEOLObject() const;
    // Handles of the node's sub-elements; none here.
    virtual VLList getSubElements() const;
    virtual StructureObject* getParent() const;
    virtual char const* getClassName() const = 0;
    virtual VLString getInfo() const;

    // The node reached by following the parents; a node without parent is
    // its own root.
    StructureObject* getRoot();
    // True when obj is this node or this node is one of obj's ancestors.
    bool isAncestorOf(StructureObject const* obj) const;
    // Runs the handlers of this node, then of each ancestor, in order; a
    // handler that throws ends the walk and the exception travels on.
    void propagateChange();
    // Appends the handler (again, when it is already there).
    void addChangeHandler(ChangeHandler* h);
    // Removes every occurrence of the handler; a walk running over this
    // node's handlers goes on with those that still follow.
    void removeChangeHandler(ChangeHandler* h);
    std::vector<ChangeHandler*> const& getChangeHandlers() const;

protected:
    void setParentNode(StructureObject* aParent)
    {
        parentAndFlag = reinterpret_cast<std::uintptr_t>(aParent) | (parentAndFlag & hasHandlerList);
    }

private:
    void runOwnChangeHandlers();
    // The node's handler list, made on first use.
    std::vector<ChangeHandler*>& ownHandlerList();

    // The parent's address; bit 0 (hasHandlerList) set once the node has a
    // handler list. The lists (of handlers not owned) are kept outside the
    // nodes, made by the first addChangeHandler and kept from then on: most
    // nodes never have a handler, and so they cost nothing for it.
    static constexpr std::uintptr_t hasHandlerList = 1;
    std::uintptr_t parentAndFlag;
};

#endif
