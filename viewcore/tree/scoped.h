// The one scoped save-and-restore of the views and the code generator: a
// "nearest enclosing" value (the nearest node of a kind, the list or area
// being visited, the options in force) is set for the visits below and
// restored on leaving, also when a script fails and the run unwinds.
// Reads and writes only the slot it is given.
#ifndef WEBVL_VIEWCORE_TREE_SCOPED_H
#define WEBVL_VIEWCORE_TREE_SCOPED_H

#include <utility>

namespace vt {

template <class T>
class Scoped {
public:
    Scoped(T& slot, T value) : slot(slot), saved(std::move(slot)) { slot = std::move(value); }
    ~Scoped() { slot = std::move(saved); }
    Scoped(Scoped const&) = delete;
    Scoped& operator=(Scoped const&) = delete;

private:
    T& slot;
    T saved;
};

}  // namespace vt

#endif
