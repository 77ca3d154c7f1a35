#pragma once
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace engine {
class MainThreadQueue;
}

namespace platform::ads_sim {

// The clock the simulated networks measure their delays on, in seconds.
class SimClock {
public:
    virtual ~SimClock() = default;
    virtual double Now() const = 0;
};

// Wall time, for the running game.
class SteadySimClock : public SimClock {
public:
    SteadySimClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }

private:
    std::chrono::steady_clock::time_point start_;
};

// A clock that moves only when told to, for tests. Safe to read from any thread.
class ManualSimClock : public SimClock {
public:
    double Now() const override { return now_.load(); }
    void Advance(double seconds) { now_.store(now_.load() + seconds); }

private:
    std::atomic<double> now_{0};
};

// What the simulated networks do "in the background": work due after a delay on the clock,
// handed to the frame loop's queue once due. Nothing given here ever runs inside the call
// that gave it; it runs when the frame loop drains the queue. Work still queued when the
// scheduler is gone is dropped.
class SimScheduler {
public:
    SimScheduler(const SimClock& clock, engine::MainThreadQueue& queue);
    ~SimScheduler();
    SimScheduler(const SimScheduler&) = delete;
    SimScheduler& operator=(const SimScheduler&) = delete;

    // Runs `work` on the frame loop once `seconds` have passed on the clock (and a pump saw it).
    void After(double seconds, std::function<void()> work);
    // Runs `work` on the frame loop at its next drain.
    void Post(std::function<void()> work);

    // Hands every due piece of work to the frame loop. Any thread; the worker calls it.
    void Pump();
    // A thread that pumps every `period` (the running game); tests pump by hand instead.
    void StartWorker(std::chrono::milliseconds period = std::chrono::milliseconds(10));
    void StopWorker();

    // Pieces of work not yet due.
    std::size_t Waiting() const;
    const SimClock& Clock() const { return clock_; }

private:
    std::function<void()> Guarded(std::function<void()> work) const;
    void PumpEachDrain();

    const SimClock& clock_;
    engine::MainThreadQueue& queue_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
    mutable std::mutex mutex_;
    std::multimap<double, std::function<void()>> timers_;  // equal due times keep their order
    std::thread worker_;
    std::condition_variable wake_;
    bool stopping_ = false;
};

}  // namespace platform::ads_sim
