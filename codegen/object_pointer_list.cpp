// The element comparison of the handle lists; the operations themselves are
// the generated instance of the runtime's pointer-list template.
#include "codegen/object_pointer_list.h"

#include <cstdint>

int CompVLObjectPointerPtrListElems(VLObjectPointer* elem1, VLObjectPointer* elem2)
{
    auto a = reinterpret_cast<std::uintptr_t>(elem1->getValue());
    auto b = reinterpret_cast<std::uintptr_t>(elem2->getValue());
    return a > b ? 1 : a < b ? -1 : 0;
}
