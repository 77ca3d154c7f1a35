#include "platform/ads_sim/sim_scheduler.h"

#include <vector>

#include "engine/main_thread_queue.h"
#include "platform/threads.h"

namespace platform::ads_sim {

SimScheduler::SimScheduler(const SimClock& clock, engine::MainThreadQueue& queue) : clock_(clock), queue_(queue) {}

// The worker uses this object's members, and destroying a joinable std::thread would end the
// program.
SimScheduler::~SimScheduler() { StopWorker(); }

std::function<void()> SimScheduler::Guarded(std::function<void()> work) const {
    // The queue outlives us; what reaches it after we are gone must do nothing.
    return [alive = std::weak_ptr<int>(alive_), work = std::move(work)] {
        if (alive.lock()) work();
    };
}

void SimScheduler::After(double seconds, std::function<void()> work) {
    // A zero or negative delay is due now, yet still waits for the next Pump.
    const double due = clock_.Now() + (seconds > 0 ? seconds : 0);
    std::lock_guard lock(mutex_);
    timers_.emplace(due, std::move(work));
}

void SimScheduler::Post(std::function<void()> work) { queue_.Post(Guarded(std::move(work))); }

void SimScheduler::Pump() {
    std::vector<std::function<void()>> due;
    {
        std::lock_guard lock(mutex_);
        const double now = clock_.Now();
        // upper_bound takes in work due exactly now: at 2.5, entries for 2.0 and 2.5 go and 2.6
        // stays.
        auto end = timers_.upper_bound(now);
        for (auto it = timers_.begin(); it != end; ++it) due.push_back(Guarded(std::move(it->second)));
        timers_.erase(timers_.begin(), end);
    }
    for (auto& work : due) queue_.Post(std::move(work));
}

void SimScheduler::StartWorker(std::chrono::milliseconds period) {
    if constexpr (!platform::kOwnThreads) {
        PumpEachDrain();
        return;
    }
    std::lock_guard lock(mutex_);
    if (worker_.joinable()) return;
    stopping_ = false;
    worker_ = std::thread([this, period] {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, period, [this] { return stopping_; });
            if (stopping_) break;
            lock.unlock();
            Pump();
            lock.lock();
        }
    });
}

// Without a thread, the pump rides the frame loop's queue: each drain pumps and asks again
// for the next one, until the worker is stopped or the scheduler is gone.
void SimScheduler::PumpEachDrain() {
    std::weak_ptr<int> alive = alive_;
    queue_.Post([this, alive] {
        if (alive.expired() || stopping_) return;
        Pump();
        PumpEachDrain();
    });
}

void SimScheduler::StopWorker() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::size_t SimScheduler::Waiting() const {
    std::lock_guard lock(mutex_);
    return timers_.size();
}

}  // namespace platform::ads_sim
