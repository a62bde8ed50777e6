// Model nodes: parent chain, change handlers and change propagation.
#include "model/structure_object.h"

#include "model/change_handler.h"

#include <cassert>
#include <cstddef>
#include <memory>
#include <unordered_map>

namespace {

using HandlerList = std::vector<ChangeHandler*>;

// The handler lists of the nodes that have one. Each list is a heap object
// of its own, so that it stays where it is while the table grows (a running
// walk holds it). Made on first use and never destroyed.
std::unordered_map<StructureObject const*, std::unique_ptr<HandlerList>>& handlerLists()
{
    static auto* lists = new std::unordered_map<StructureObject const*, std::unique_ptr<HandlerList>>;
    return *lists;
}

// One running walk over a node's handler list: the index of the next
// handler to run. Walks nest (a handler's script may change the model and
// start a propagation of its own), so they form a stack; removing a handler
// from a node corrects every walk over that node.
struct HandlerWalk {
    StructureObject const* node;
    std::size_t next;
};

std::vector<HandlerWalk*>& activeWalks()
{
    static std::vector<HandlerWalk*> walks;
    return walks;
}

class WalkScope {
public:
    explicit WalkScope(HandlerWalk* w) : walk(w) { activeWalks().push_back(w); }
    WalkScope(WalkScope const&) = delete;
    WalkScope& operator=(WalkScope const&) = delete;
    ~WalkScope()
    {
        assert(!activeWalks().empty() && activeWalks().back() == walk);
        activeWalks().pop_back();
    }

private:
    HandlerWalk* walk;
};

}  // namespace

StructureObject::StructureObject() : parentAndFlag(0) {}

StructureObject::StructureObject(StructureObject* aParent)
    : parentAndFlag(reinterpret_cast<std::uintptr_t>(aParent))
{
}

StructureObject::~StructureObject()
{
    if (parentAndFlag & hasHandlerList)
        handlerLists().erase(this);
}

std::vector<ChangeHandler*> const& StructureObject::getChangeHandlers() const
{
    static HandlerList const none;
    if (!(parentAndFlag & hasHandlerList))
        return none;
    return *handlerLists().find(this)->second;
}

std::vector<ChangeHandler*>& StructureObject::ownHandlerList()
{
    std::unique_ptr<HandlerList>& list = handlerLists()[this];
    if (!list) {
        list = std::make_unique<HandlerList>();
        parentAndFlag |= hasHandlerList;
    }
    return *list;
}

bool StructureObject::isVirtualLanguageObject() const { return false; }
bool StructureObject::isRelationObject() const { return false; }
bool StructureObject::isLanguageObject() const { return false; }
bool StructureObject::isEOLObject() const { return false; }

VLList StructureObject::getSubElements() const { return VLList(); }

StructureObject* StructureObject::getParent() const
{
    return reinterpret_cast<StructureObject*>(parentAndFlag & ~hasHandlerList);
}

VLString StructureObject::getInfo() const { return VLString("not implemented"); }

StructureObject* StructureObject::getRoot()
{
    StructureObject* node = this;
    while (StructureObject* p = node->getParent())
        node = p;
    return node;
}

bool StructureObject::isAncestorOf(StructureObject const* obj) const
{
    for (StructureObject const* node = obj; node; node = node->getParent())
        if (node == this)
            return true;
    return false;
}

void StructureObject::propagateChange()
{
    // The parent is read after the handlers ran: a handler may have moved
    // the node, and the walk follows the tree as it then stands.
    for (StructureObject* node = this; node; node = node->getParent())
        node->runOwnChangeHandlers();
}

void StructureObject::runOwnChangeHandlers()
{
    if (!(parentAndFlag & hasHandlerList))
        return;
    HandlerList const& handlers = ownHandlerList();
    HandlerWalk walk{this, 0};
    WalkScope scope(&walk);
    // The length is read anew before each step: a handler appended by a
    // running script runs in this pass.
    while (walk.next < handlers.size()) {
        ChangeHandler* h = handlers[walk.next];
        ++walk.next;
        h->invoke();
    }
}

void StructureObject::addChangeHandler(ChangeHandler* h)
{
    ownHandlerList().push_back(h);
}

void StructureObject::removeChangeHandler(ChangeHandler* h)
{
    if (!(parentAndFlag & hasHandlerList))
        return;
    HandlerList& handlers = ownHandlerList();
    // From the back, so the indices of the entries before j stay valid.
    for (std::size_t j = handlers.size(); j-- > 0;) {
        if (handlers[j] != h)
            continue;
        handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(j));
        for (HandlerWalk* w : activeWalks())
            if (w->node == this && w->next > j)
                --w->next;
    }
}
