// A set that mostly holds a few members: up to 16 in a vector, each looked
// for among those before it; past 16 all of them in a hashed set. Cleared
// for every use and kept, so that later uses take no memory.
#ifndef WEBVL_CODEGEN_FEW_SET_H
#define WEBVL_CODEGEN_FEW_SET_H

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace cg {

template <class T>
class FewSet {
public:
    // True when value was not a member before.
    bool insert(T const& value)
    {
        if (many.empty()) {
            if (std::find(few.begin(), few.end(), value) != few.end())
                return false;
            if (few.size() < FEW) {
                few.push_back(value);
                return true;
            }
            many.insert(few.begin(), few.end());
        }
        return many.insert(value).second;
    }
    void clear()
    {
        few.clear();
        if (!many.empty())
            many.clear();
    }

private:
    static constexpr std::size_t FEW = 16;
    std::vector<T> few;
    std::unordered_set<T> many;
};

}  // namespace cg

#endif
