#pragma once

#include <memory>
#include <mutex>

namespace orbyx {

// One shared object that a thread puts in place and others take, each taking holding it
// alive for as long as it reads: the last holder releases it.
template <typename T>
class SharedSlot {
public:
    void put(std::shared_ptr<T> value) {
        std::lock_guard lock(mutex_);
        value_ = std::move(value);
    }
    std::shared_ptr<T> take() const {
        std::lock_guard lock(mutex_);
        return value_;
    }

private:
    mutable std::mutex mutex_;
    std::shared_ptr<T> value_;
};

}  // namespace orbyx
