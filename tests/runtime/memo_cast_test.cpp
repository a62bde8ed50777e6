// memoDynamicCast gives what dynamic_cast gives, the first time and from
// its memo: across virtual bases, from either of two base subobjects of the
// same class in one object, for cross casts, failed casts and null.
#include "runtime/memo_cast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Root {
    virtual ~Root() = default;
    long r = 0;
};
struct Node : Root {
    long n = 0;
};
struct Mixin {
    virtual ~Mixin() = default;
    long m = 0;
};
// A chain of virtual bases, as the element classes have.
struct A : virtual Node {
    long a = 0;
};
struct B : virtual Node, virtual A {
    long b = 0;
};
struct C : virtual A, virtual B, Mixin {
    long c = 0;
};
// Two Root subobjects in one object: the cast's result depends on which
// one the pointer designates.
struct Left : Node {};
struct Right : Node {};
struct Twice : Left, Right {};

template <class T>
void expectSame(Root* p, std::string const& what)
{
    for (int i = 0; i < 3; ++i)  // the walk, then the memo
        EXPECT_EQ(memoDynamicCast<T>(p), dynamic_cast<T*>(p)) << what << " try " << i;
}

TEST(MemoCast, AgreesWithDynamicCast)
{
    C c;
    B b;
    Node node;
    Twice twice;
    struct Case {
        char const* name;
        Root* p;
    };
    std::vector<Case> const cases = {
        {"C", static_cast<Root*>(&c)},
        {"B", static_cast<Root*>(&b)},
        {"Node", static_cast<Root*>(&node)},
        {"Twice via Left", static_cast<Root*>(static_cast<Left*>(&twice))},
        {"Twice via Right", static_cast<Root*>(static_cast<Right*>(&twice))},
        {"null", nullptr},
    };
    for (int round = 0; round < 2; ++round)
        for (Case const& k : cases) {
            expectSame<Node>(k.p, k.name);
            expectSame<A>(k.p, k.name);
            expectSame<B>(k.p, k.name);
            expectSame<C>(k.p, k.name);
            expectSame<Mixin>(k.p, k.name);
            expectSame<Left>(k.p, k.name);
            expectSame<Right>(k.p, k.name);
            expectSame<Twice>(k.p, k.name);
        }
    // The two Root subobjects of one object lead to different Node parts,
    // and both to its one Left part.
    EXPECT_EQ(memoDynamicCast<Node>(cases[3].p), static_cast<Node*>(static_cast<Left*>(&twice)));
    EXPECT_EQ(memoDynamicCast<Node>(cases[4].p), static_cast<Node*>(static_cast<Right*>(&twice)));
    EXPECT_EQ(memoDynamicCast<Left>(cases[4].p), static_cast<Left*>(&twice));
    EXPECT_EQ(memoDynamicCast<Mixin>(cases[0].p), static_cast<Mixin*>(&c));
    EXPECT_EQ(memoDynamicCast<C>(cases[1].p), nullptr);
}

}  // namespace
