// The growable array that holds the lists of drawing specifications and
// transformations: values copied in, doubling storage, checked indexes.
#ifndef WEBVL_VIEWCORE_DYNAMICAL_ARRAY_H
#define WEBVL_VIEWCORE_DYNAMICAL_ARRAY_H

#include <algorithm>
#include <cassert>
#include <memory>
#include <type_traits>

// validSize elements in use out of bufferSize slots (0 <= validSize <=
// bufferSize); a new array has no element and one slot, and a full buffer
// doubles. Every slot in use was written or value-initialised, so nothing
// is read undefined. Element types are plain records; a buffer of up to 64
// bytes lives inside the array, so the small lists of a transformation are
// copied without touching the heap.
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

    // aValidSize value-initialised elements in use, aBufferSize slots.
    void init(int aValidSize, int aBufferSize)
    {
        assert(0 <= aValidSize && aValidSize <= aBufferSize);
        allocate(aBufferSize);
        std::fill(slots, slots + aValidSize, T());
        validSize = aValidSize;
    }

    void add(T e)
    {
        if (validSize == bufferSize) {
            T* old = slots;
            std::unique_ptr<T[]> keep = std::move(heap);  // the old slots stay until copied
            allocate(bufferSize > 0 ? 2 * bufferSize : 1);
            if (old != slots)
                std::copy(old, old + validSize, slots);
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
    static constexpr int inlineSlots = sizeof(T) <= 64 ? static_cast<int>(64 / sizeof(T)) : 1;

    // n slots, inside the array while they fit; the contents are not kept.
    void allocate(int n)
    {
        bufferSize = n;
        if (n <= inlineSlots) {
            heap.reset();
            slots = inlineBuffer;
        } else {
            heap.reset(new T[static_cast<std::size_t>(n)]());
            slots = heap.get();
        }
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
    T* slots = inlineBuffer;
    std::unique_ptr<T[]> heap;
    T inlineBuffer[inlineSlots];
};

#endif
