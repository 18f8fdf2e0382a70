#pragma once

#include <cstddef>

namespace orbyx {

// Returns a zero-filled block of count * size bytes. Never returns empty-handed: when the
// memory cannot be had the process ends with "Allocation error".
void* allocateZeroed(std::size_t count, std::size_t size);

// Ends the process with "Allocation error": the road every allocation failure takes.
[[noreturn]] void allocationFailed();

// Gives a block from allocateZeroed back; a null block is ignored.
void release(void* block);

// Typed form for the run arrays.
template <typename T>
T* allocateArray(std::size_t count) {
    return static_cast<T*>(allocateZeroed(count, sizeof(T)));
}

}  // namespace orbyx
