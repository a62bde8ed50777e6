// The words a recorded run made anew, for a floor that replays its calls:
// the objects a view or the generator keeps from run to run (commands,
// constants, handles, answers the stand-ins keep) are replayed as those
// objects, the ones it makes for its run or its call (texts it joins,
// option lists, coordinates) as fresh copies made before each replay of
// the word as the run handed it over, so that the replay neither reuses
// what the scripts made of the recording run's objects nor pays for their
// making.
#ifndef WEBVL_BENCH_FRESH_WORDS_H
#define WEBVL_BENCH_FRESH_WORDS_H

#include <tcl.h>

#include <cstddef>
#include <map>
#include <vector>

namespace bench {

// A new object as obj is now, a list's elements copied likewise: its text
// if it has one, its internal form if it has one.
inline Tcl_Obj* copyOfWord(Tcl_Obj* obj)
{
    static Tcl_ObjType const* const list = Tcl_GetObjType("list");
    if (obj->typePtr != list || list == nullptr)
        return Tcl_DuplicateObj(obj);
    int n = 0;
    Tcl_Obj** items = nullptr;
    Tcl_ListObjGetElements(nullptr, obj, &n, &items);
    std::vector<Tcl_Obj*> copies(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        copies[static_cast<std::size_t>(i)] = copyOfWord(items[i]);
    Tcl_Obj* copy = Tcl_NewListObj(n, copies.data());
    if (obj->bytes)
        Tcl_GetString(copy);
    return copy;
}

class FreshWords {
public:
    FreshWords() = default;
    FreshWords(FreshWords const&) = delete;
    FreshWords& operator=(FreshWords const&) = delete;
    FreshWords(FreshWords&& other) noexcept : fresh_(std::move(other.fresh_)) { other.fresh_.clear(); }
    ~FreshWords()
    {
        for (Word const& word : fresh_)
            Tcl_DecrRefCount(word.model);
    }

    // Finds the words made anew among those of the given slots of words
    // (the calls' arguments; a command's word is taken as kept): once the
    // log is emptied and the run after the recording has released the
    // recording run's own objects, the recorded calls alone hold those it
    // made. Each is copied from the same slot of asCalled (the word as the
    // run handed it to its first call), or, with none, made as a plain
    // text (what the generator hands over).
    void find(std::vector<Tcl_Obj*> const& words, std::vector<std::size_t> const& slots,
              std::vector<Tcl_Obj*> const* asCalled = nullptr)
    {
        std::map<Tcl_Obj*, int> held;
        for (Tcl_Obj* word : words)
            ++held[word];
        std::map<Tcl_Obj*, std::size_t> freshOf;
        for (std::size_t slot : slots) {
            Tcl_Obj* word = words[slot];
            if (word->refCount > held[word])
                continue;
            auto [at, added] = freshOf.emplace(word, fresh_.size());
            if (added) {
                Tcl_Obj* model = asCalled ? (*asCalled)[slot] : Tcl_NewStringObj(Tcl_GetString(word), -1);
                Tcl_IncrRefCount(model);
                fresh_.push_back(Word{model, {}});
            }
            fresh_[at->second].slots.push_back(slot);
        }
    }

    // Puts fresh copies in the slots of the words made anew, each shared by
    // the slots that shared it; the objects of the replay before are
    // dropped (their making and dropping is the run's own work, not its
    // calls').
    void freshen(std::vector<Tcl_Obj*>& words) const
    {
        for (Word const& word : fresh_) {
            Tcl_Obj* obj = copyOfWord(word.model);
            for (std::size_t slot : word.slots) {
                Tcl_IncrRefCount(obj);
                Tcl_DecrRefCount(words[slot]);
                words[slot] = obj;
            }
        }
    }

    std::size_t size() const { return fresh_.size(); }

private:
    // A word made anew: what its copies are made from, and the slots that
    // hold it.
    struct Word {
        Tcl_Obj* model;
        std::vector<std::size_t> slots;
    };
    std::vector<Word> fresh_;
};

}  // namespace bench

#endif
