#pragma once

#include <atomic>

namespace orbyx {

// A single value shared between threads without a lock: every read and write is whole
// (relaxed atomic). Reads and assignments look like plain field access.
template <typename T>
class RelaxedAtomic {
public:
    constexpr RelaxedAtomic(T initial = T{}) noexcept : value_(initial) {}
    RelaxedAtomic(const RelaxedAtomic&) = delete;
    RelaxedAtomic& operator=(const RelaxedAtomic&) = delete;

    T get() const noexcept { return value_.load(std::memory_order_relaxed); }
    void set(T v) noexcept { value_.store(v, std::memory_order_relaxed); }

    operator T() const noexcept { return get(); }
    RelaxedAtomic& operator=(T v) noexcept {
        set(v);
        return *this;
    }

private:
    std::atomic<T> value_;
};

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
