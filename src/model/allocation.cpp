#include "model/allocation.h"

#include <cstdlib>
#include "platform/message.h"

#include "platform/fatal_exit.h"

namespace orbyx {

void* allocateZeroed(std::size_t count, std::size_t size) {
    // A zero-sized request still gets a real block, so callers never see a null pointer.
    void* block = std::calloc(count == 0 ? 1 : count, size == 0 ? 1 : size);
    if (block == nullptr) {
        allocationFailed();
    }
    return block;
}

void allocationFailed() {
    fatalExit(ORBYX_TRANSLATABLE("orbyx", "Allocation error"));
}

void release(void* block) {
    std::free(block);
}

}  // namespace orbyx
