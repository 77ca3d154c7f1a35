#pragma once
#include <memory>
#include <optional>

namespace engine {

// A value that arrives later on the frame loop (a web answer, say). A step sequence can
// co_await a shared_ptr<AsyncValue<T>>; it resumes in the first frame after Set().
// Set() and the read are frame-loop only: workers hand the value over through the
// main-thread queue.
template <class T>
class AsyncValue {
public:
    void Set(T value) { value_ = std::move(value); }
    bool Ready() const { return value_.has_value(); }
    const T& Get() const { return *value_; }

private:
    std::optional<T> value_;
};

template <class T>
using AsyncPtr = std::shared_ptr<AsyncValue<T>>;

}  // namespace engine
