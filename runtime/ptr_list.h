// Immutable singly linked lists of pointers, one module per element type:
// a list is a pointer to its first cell, null for the empty list; cells
// share their tails and live in an obstack of the module's own until Finl.
// Failures are deadly reports naming the instance ("HeadVoidPtrList: empty
// list"). An instance is PtrListModule<T, Names> with Names::name() the
// instance's name ("VoidPtrList"); its named operations (ConsVoidPtrList ...)
// come from a row of a ptrlist table (tools/vlgen/families/ptrlist.py).
#ifndef WEBVL_RUNTIME_PTR_LIST_H
#define WEBVL_RUNTIME_PTR_LIST_H

#include <cstddef>
#include <new>

template <typename T>
struct PtrListCell {
    T* head;
    PtrListCell* tail;
};

struct obstack;

// The storage of one instance; begun on the first cell.
struct PtrListSpace {
    struct obstack* obs;
    void* base;  // the zero-length first object: Finl frees back to it
};

void* ptrListAllocate(PtrListSpace& space, char const* name, std::size_t size);
void ptrListRelease(PtrListSpace& space);
// Ends the process with the deadly report prefix + name + suffix.
[[noreturn]] void ptrListFail(char const* prefix, char const* name, char const* suffix);

template <typename T, typename Names>
class PtrListModule {
public:
    typedef PtrListCell<T> Cell;
    typedef Cell* List;
    typedef int (*Compare)(T*, T*);
    typedef T* (*Transform)(T*);
    typedef T* (*Fold)(T*, T*);

    // Releases every cell; the lists in use become invalid.
    static void Finl() { ptrListRelease(space); }

    static List Cons(T* e, List l) { return cell(e, l); }

    static T* Head(List l)
    {
        if (!l)
            ptrListFail("Head", Names::name(), ": empty list");
        return l->head;
    }

    static List Tail(List l) { return l ? l->tail : nullptr; }

    static int Length(List l)
    {
        int n = 0;
        for (; l; l = l->tail)
            ++n;
        return n;
    }

    // Element i counted from 1.
    static T* IthElem(List l, int i)
    {
        if (i >= 1)
            for (; l; l = l->tail)
                if (--i == 0)
                    return l->head;
        ptrListFail("IthElem", Names::name(), ": no such element");
    }

    static List Copy(List l, Transform cp) { return Map(l, cp); }

    // l2 itself follows copies of the cells of l1.
    static List App(List l1, List l2)
    {
        if (!l1)
            return l2;
        if (!l2)
            return l1;
        List result = nullptr;
        List* end = &result;
        for (; l1; l1 = l1->tail)
            end = RefEndCons(end, l1->head);
        *end = l2;
        return result;
    }

    // Appends a cell to the last cell of l, in place.
    static List AppEl(List l, T* e)
    {
        List c = cell(e, nullptr);
        if (!l)
            return c;
        List last = l;
        while (last->tail)
            last = last->tail;
        last->tail = c;
        return l;
    }

    // Links a cell with e right after the first cell of l, in place.
    static void InsertAfter(List l, T* e)
    {
        if (!l)
            ptrListFail("InserAfter", Names::name(), ": null list");
        l->tail = cell(e, l->tail);
    }

    // e before the first x with fcmp(e, x) <= 0, at the end if none.
    static List OrderedInsert(List l, T* e, Compare fcmp) { return insertOrdered(l, e, fcmp, false); }

    // Stores the one-cell list {e} at addr; returns the address of its tail.
    static List* RefEndCons(List* addr, T* e)
    {
        if (!addr)
            ptrListFail("RefEndCons", Names::name(), refSuffix());
        *addr = cell(e, nullptr);
        return &(*addr)->tail;
    }

    // Stores l at addr; returns the address of the tail of its last cell
    // (addr when l is empty).
    static List* RefEndApp(List* addr, List l)
    {
        if (!addr)
            ptrListFail("RefEndApp", Names::name(), refSuffix());
        if (!l)
            return addr;
        *addr = l;
        while (l->tail)
            l = l->tail;
        return &l->tail;
    }

    static int ElemIn(T* e, List l, Compare fcmp)
    {
        for (; l; l = l->tail)
            if (fcmp(e, l->head) == 0)
                return 1;
        return 0;
    }

    static List AddToSet(T* e, List l, Compare fcmp) { return ElemIn(e, l, fcmp) ? l : Cons(e, l); }

    // As OrderedInsert, but an equal element met on the way leaves l unchanged.
    static List AddToOrderedSet(T* e, List l, Compare fcmp) { return insertOrdered(l, e, fcmp, true); }

    static List Map(List l, Transform f)
    {
        List result = nullptr;
        List* end = &result;
        for (; l; l = l->tail)
            end = RefEndCons(end, f(l->head));
        return result;
    }

    // The first non-zero fcmp of the pairs; else the longer list is greater.
    static int Comp(List l1, List l2, Compare fcmp)
    {
        for (; l1 && l2; l1 = l1->tail, l2 = l2->tail) {
            int c = fcmp(l1->head, l2->head);
            if (c != 0)
                return c;
        }
        return l1 ? 1 : l2 ? -1 : 0;
    }

    static T* Sum(List l, Fold f, T* a)
    {
        for (; l; l = l->tail)
            a = f(a, l->head);
        return a;
    }

private:
    static inline PtrListSpace space = {nullptr, nullptr};

    static List cell(T* e, List tail)
    {
        return ::new (ptrListAllocate(space, Names::name(), sizeof(Cell))) Cell{e, tail};
    }

    static char const* refSuffix();

    static List insertOrdered(List l, T* e, Compare fcmp, bool asSet)
    {
        List* link = &l;
        for (; *link; link = &(*link)->tail) {
            int c = fcmp(e, (*link)->head);
            if (c == 0 && asSet)
                return l;
            if (c <= 0)
                break;
        }
        *link = cell(e, *link);
        return l;
    }
};

// ": no " name " ref", kept for the life of the process.
char const* ptrListRefSuffix(char const* name);

template <typename T, typename Names>
char const* PtrListModule<T, Names>::refSuffix()
{
    static char const* suffix = ptrListRefSuffix(Names::name());
    return suffix;
}

#endif
