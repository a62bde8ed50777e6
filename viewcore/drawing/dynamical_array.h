// The growable array that holds the lists of drawing specifications and
// transformations: values copied in, doubling storage, checked indexes.
#ifndef WEBVL_VIEWCORE_DYNAMICAL_ARRAY_H
#define WEBVL_VIEWCORE_DYNAMICAL_ARRAY_H

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <type_traits>

// validSize elements in use out of bufferSize slots (0 <= validSize <=
// bufferSize); a new array has no element and one slot, and a full buffer
// doubles. Every slot in use was written or value-initialised, so nothing
// is read undefined. Element types are plain records. The one slot of a
// new array lives inside it; larger buffers come from the heap, or from
// storage the owner of the array hands it (copyInto), so that the lists of
// a transformation share one block and the array itself stays small.
template <typename T>
class DynamicalArray {
    static_assert(std::is_trivially_copyable<T>::value, "DynamicalArray holds plain records");

public:
    DynamicalArray() = default;
    DynamicalArray(DynamicalArray const& other) { copyFrom(other); }
    DynamicalArray& operator=(DynamicalArray const& other)
    {
        if (this != &other)
            copyFrom(other);
        return *this;
    }
    ~DynamicalArray() { release(); }

    // aValidSize value-initialised elements in use, aBufferSize slots.
    void init(int aValidSize, int aBufferSize)
    {
        assert(0 <= aValidSize && aValidSize <= aBufferSize);
        allocate(aBufferSize);
        std::fill(slots, slots + aValidSize, T());
        validSize = aValidSize;
    }

    // The elements of other copied into storage, which holds at least
    // other.getSize() slots and outlives this array (or the next change of
    // its buffer); the buffer is full. Nothing of the heap is taken.
    void copyInto(DynamicalArray const& other, T* storage)
    {
        release();
        validSize = other.validSize;
        bufferSize = validSize > 0 ? validSize : 1;
        slots = validSize > 0 ? storage : &inlineSlot;
        std::copy(other.slots, other.slots + other.validSize, slots);
    }
    // s value-initialised elements in storage as copyInto gives it.
    void setSizeInto(int s, T* storage)
    {
        assert(s >= 0);
        release();
        validSize = s;
        bufferSize = s > 0 ? s : 1;
        slots = s > 0 ? storage : &inlineSlot;
        std::fill(slots, slots + s, T());
    }

    void add(T e)
    {
        if (validSize == bufferSize) {
            T* old = slots;
            bool const wasOwned = owned;
            owned = false;  // the old slots stay until copied
            allocate(bufferSize > 0 ? 2 * bufferSize : 1);
            std::copy(old, old + validSize, slots);
            if (wasOwned)
                delete[] old;
        }
        slots[validSize++] = e;
    }

    T& value(int i) { return slots[checked(i)]; }
    T const& value(int i) const { return slots[checked(i)]; }
    T& operator[](int i) { return value(i); }
    T const& operator[](int i) const { return value(i); }
    T& last() { return value(validSize - 1); }
    T const& last() const { return value(validSize - 1); }

    int getSize() const { return validSize; }
    int getBufferSize() const { return bufferSize; }

    // s value-initialised elements, all in use.
    void setSize(int s) { init(s, s); }

private:
    // n slots: the inner one for one, else from the heap; the contents are
    // not kept.
    void allocate(int n)
    {
        release();
        bufferSize = n;
        if (n <= 1) {
            slots = &inlineSlot;
        } else {
            slots = new T[static_cast<std::size_t>(n)]();
            owned = true;
        }
    }

    void release()
    {
        if (owned)
            delete[] slots;
        owned = false;
        slots = &inlineSlot;
    }

    void copyFrom(DynamicalArray const& other)
    {
        allocate(other.bufferSize);
        std::copy(other.slots, other.slots + other.validSize, slots);
        validSize = other.validSize;
    }

    std::size_t checked(int i) const
    {
        assert(0<=i && i<validSize);
        return static_cast<std::size_t>(i);
    }

    int validSize = 0;
    int bufferSize = 1;
    T* slots = &inlineSlot;
    bool owned = false;  // slots from the heap, freed with the array
    T inlineSlot{};
};

#endif
