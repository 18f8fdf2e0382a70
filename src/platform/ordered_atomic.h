#pragma once

#include <atomic>

namespace orbyx {

// A single value shared between threads without a lock, like RelaxedAtomic, but written with
// release and read with acquire: whatever the writer did before the write happens before what
// a reader that sees the value does next. For flags that hand over ownership, such as a close
// after which another thread frees what the closer had been reading.
template <typename T>
class OrderedAtomic {
public:
    constexpr OrderedAtomic(T initial = T{}) noexcept : value_(initial) {}
    OrderedAtomic(const OrderedAtomic&) = delete;
    OrderedAtomic& operator=(const OrderedAtomic&) = delete;

    T get() const noexcept { return value_.load(std::memory_order_acquire); }
    void set(T v) noexcept { value_.store(v, std::memory_order_release); }

    operator T() const noexcept { return get(); }
    OrderedAtomic& operator=(T v) noexcept {
        set(v);
        return *this;
    }

private:
    std::atomic<T> value_;
};

}  // namespace orbyx
