// Temporary objects owned by the cleanup list until ::c::cleanupTemp.
#ifndef WEBVL_RUNTIME_TEMPORARIES_H
#define WEBVL_RUNTIME_TEMPORARIES_H

#include "runtime/vl_value.h"

#include <cstddef>

// Wraps a C string as a VLObject, so one cleanup list can delete strings and objects alike through
// the virtual destructor.
class TempCharPtrWrapper : public VLObject {
public:
    explicit TempCharPtrWrapper(char* buffer) : buffer(buffer) {}
    TempCharPtrWrapper(TempCharPtrWrapper const&) = delete;
    TempCharPtrWrapper& operator=(TempCharPtrWrapper const&) = delete;
    ~TempCharPtrWrapper() override;

private:
    char* buffer;  // malloc'ed, owned
};

void registerTemp(VLObject* o);
void registerTemp(char* s);
// Temporaries registered by destructors during this call wait for the next one.
void cleanupTemp();
std::size_t cleanupListSize();

#endif
