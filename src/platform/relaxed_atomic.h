#pragma once

#include <atomic>

namespace orbyx {

// A single value shared between threads without a lock: every read and write is whole.
// Reads and assignments look like plain field access.
template <typename T, std::memory_order readOrder, std::memory_order writeOrder>
class AtomicField {
public:
    constexpr AtomicField(T initial = T{}) noexcept : value_(initial) {}
    AtomicField(const AtomicField&) = delete;
    AtomicField& operator=(const AtomicField&) = delete;

    T get() const noexcept { return value_.load(readOrder); }
    void set(T v) noexcept { value_.store(v, writeOrder); }

    operator T() const noexcept { return get(); }
    AtomicField& operator=(T v) noexcept {
        set(v);
        return *this;
    }

private:
    std::atomic<T> value_;
};

// Relaxed: the value alone is shared, nothing it guards.
template <typename T>
using RelaxedAtomic = AtomicField<T, std::memory_order_relaxed, std::memory_order_relaxed>;

// Written with release and read with acquire: whatever the writer did before the write happens
// before what a reader that sees the value does next. For flags that hand over ownership, such
// as a close after which another thread frees what the closer had been reading.
template <typename T>
using OrderedAtomic = AtomicField<T, std::memory_order_acquire, std::memory_order_release>;

// Whole-value access to one element of a plain run array that another thread may touch
// outside the frame handshake.
template <typename T>
inline T loadRelaxed(const T& element) noexcept {
    return std::atomic_ref<T>(const_cast<T&>(element)).load(std::memory_order_relaxed);
}

template <typename T>
inline void storeRelaxed(T& element, T value) noexcept {
    std::atomic_ref<T>(element).store(value, std::memory_order_relaxed);
}

}  // namespace orbyx
