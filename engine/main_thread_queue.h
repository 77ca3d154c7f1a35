#pragma once
#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work that other threads (web, mail, simulated ad SDKs) hand back to the frame loop.
// Post from any thread; the frame loop drains it once per frame, in posting order.
class MainThreadQueue {
public:
    void Post(std::function<void()> work);
    // Runs everything posted before the call; work posted while draining waits for the next one.
    void Drain();
    bool Empty() const;

    // The queue of the running game; platform services post here.
    static MainThreadQueue& Main();

private:
    mutable std::mutex mutex_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine
