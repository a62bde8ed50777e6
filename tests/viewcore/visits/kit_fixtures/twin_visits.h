// Templates the visits generator's tests name in their [twinvisits] rows;
// the generator reads this header to check them, nothing compiles it.
#ifndef WEBVL_TESTS_VIEWCORE_VISITS_KIT_FIXTURES_TWIN_VISITS_H
#define WEBVL_TESTS_VIEWCORE_VISITS_KIT_FIXTURES_TWIN_VISITS_H

template <class V>
void sizeName(NODEPTR node, void* cp);

template <class V>
void sizeChain(NODEPTR node, void* cp);

namespace pf {

template <class V>
void sizeName(NODEPTR node, void* cp);

template <class Node, int Sym>
void sizeLabel(NODEPTR node, void* cp, char const* text, MERoot* owner);

}  // namespace pf

#endif
