#pragma once
#include <any>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async_value.h"
#include "engine/coroutine.h"

namespace engine {

class Behaviour;
class SequenceScheduler;
struct SequenceRun;

struct WaitSeconds {
    float seconds;
};
// Resumes in the first frame whose game time is at or after now + seconds (never the
// frame the wait began in).
inline WaitSeconds Wait(float seconds) { return {seconds}; }

struct EndOfFrameWait {};
// Resumes at the end of the current frame, after triggers, before a pending scene load.
inline EndOfFrameWait EndOfFrame() { return {}; }

struct NextFrameWait {};
// Resumes in the sequence phase of the next frame.
inline NextFrameWait NextFrame() { return {}; }

// A resumable routine owned by a behaviour (C++20 coroutine). Calling a function that returns
// a StepSequence only makes it; Behaviour::StartSequence runs it at once up to its first wait.
// Inside one: co_await Wait(s), EndOfFrame(), NextFrame(), another StepSequence (runs it to
// its end and gives its last yielded value, an empty std::any if none), or an AsyncPtr<T>
// (resumes in the first frame after the value arrives). co_yield v keeps v as the last
// value and waits one frame.
// A StepSequence that is made and dropped never runs, so the compiler warns about one left unused.
enum class WakeKind { Running, Time, NextFrame, EndOfFrame, Async };

class [[nodiscard]] StepSequence {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct promise_type {
        SequenceRun* run = nullptr;
        std::coroutine_handle<> parent;
        std::any lastValue;
        std::exception_ptr error;

        StepSequence get_return_object() { return StepSequence(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        struct SuspendUntil {
            SequenceRun* run;
            WakeKind kind;
            float seconds = 0;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<>) const;
            void await_resume() const noexcept {}
        };
        template <class V>
        SuspendUntil yield_value(V value) {
            lastValue = std::any(std::move(value));
            return {run, WakeKind::NextFrame};
        }
        SuspendUntil await_transform(WaitSeconds wait) { return {run, WakeKind::Time, wait.seconds}; }
        SuspendUntil await_transform(EndOfFrameWait) { return {run, WakeKind::EndOfFrame}; }
        SuspendUntil await_transform(NextFrameWait) { return {run, WakeKind::NextFrame}; }

        struct ChildAwaiter;
        ChildAwaiter await_transform(StepSequence&& child);

        template <class T>
        struct AsyncAwaiter {
            AsyncPtr<T> value;
            SequenceRun* run;
            bool await_ready() const noexcept { return value->Ready(); }
            void await_suspend(std::coroutine_handle<>) const;
            T await_resume() const { return value->Get(); }
        };
        template <class T>
        AsyncAwaiter<T> await_transform(AsyncPtr<T> value) {
            return {std::move(value), run};
        }
    };

    StepSequence() = default;
    StepSequence(StepSequence&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    StepSequence& operator=(StepSequence&& other) noexcept;
    StepSequence(const StepSequence&) = delete;
    StepSequence& operator=(const StepSequence&) = delete;
    ~StepSequence();

    bool Valid() const { return bool(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }

private:
    friend class SequenceScheduler;
    friend struct promise_type::ChildAwaiter;
    explicit StepSequence(Handle h) : handle_(h) {}
    Handle handle_;
};

// Runs an awaited sequence inside its parent; owns it until the parent moves on.
struct StepSequence::promise_type::ChildAwaiter {
    StepSequence child;
    SequenceRun* run;
    bool await_ready() const noexcept { return !child.handle_ || child.handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent);
    std::any await_resume();
};

inline StepSequence::promise_type::ChildAwaiter StepSequence::promise_type::await_transform(StepSequence&& child) {
    return {std::move(child), run};
}

// One started sequence (with the sequences it awaits) and what it waits for.
struct SequenceRun {
    SequenceScheduler* scheduler = nullptr;
    Behaviour* owner = nullptr;
    std::string name;
    StepSequence root;
    std::coroutine_handle<> current;
    WakeKind wake = WakeKind::Running;
    double wakeAt = 0;
    long wakeFrame = 0;
    std::function<bool()> ready;
    bool executing = false;
    bool killed = false;
    bool finished = false;
};

// A started sequence, as its starter sees it. Copies refer to the same run; a handle may
// outlive the run, its owner and the world.
class SequenceHandle {
public:
    SequenceHandle() = default;
    // Ended: ran to its end, was stopped, ended with its owner, or never started.
    bool Done() const;
    // Ends this run alone. A run that stops itself ends at its next wait.
    void Stop();
    // The name it was started with ("sequence" when none was given).
    const std::string& Name() const { return name_; }

private:
    friend class SequenceScheduler;
    friend class Behaviour;
    SequenceHandle(std::weak_ptr<SequenceRun> run, std::string name)
        : run_(std::move(run)), name_(std::move(name)) {}
    std::weak_ptr<SequenceRun> run_;
    std::string name_;
};

// Keeps every running sequence and resumes the due ones. Owned by the World.
class SequenceScheduler {
public:
    explicit SequenceScheduler(std::function<double()> now, std::function<long()> frame);
    ~SequenceScheduler();

    // Runs the sequence at once up to its first wait.
    SequenceHandle Start(Behaviour& owner, StepSequence sequence, std::string name);
    // Ends every sequence of the owner (deferred for one that is executing right now).
    void StopAll(const Behaviour& owner);
    // Ends one run, deferred in the same way.
    void Stop(SequenceRun& run);
    int CountOf(const Behaviour& owner) const;
    int Count() const;

    // Frame phases.
    void ResumeDue();
    void ResumeEndOfFrame();

    double Now() const { return now_(); }
    long Frame() const { return frame_(); }

    // Collects the handles of the runs started while it lives (those a button's press started,
    // say). Watches nest: an inner one sees its own starts, the outer one sees them too.
    class Watch {
    public:
        explicit Watch(SequenceScheduler& scheduler);
        ~Watch();
        Watch(const Watch&) = delete;
        Watch& operator=(const Watch&) = delete;
        // The runs started so far that have not ended yet.
        std::vector<SequenceHandle> Running() const;

    private:
        friend class SequenceScheduler;
        SequenceScheduler& scheduler_;
        Watch* outer_;
        std::vector<SequenceHandle> started_;
    };
    // A debug dump: one line per running sequence with what it waits for.
    std::string Describe() const;

private:
    void Resume(SequenceRun& run);
    void AfterResume(SequenceRun& run);
    void Finish(SequenceRun& run);
    void Sweep();

    std::function<double()> now_;
    std::function<long()> frame_;
    std::vector<std::shared_ptr<SequenceRun>> runs_;  // shared with the handles, weakly
    int depth_ = 0;  // phases and starts in progress; sweeping waits until none
    Watch* watch_ = nullptr;
};

template <class T>
void StepSequence::promise_type::AsyncAwaiter<T>::await_suspend(std::coroutine_handle<>) const {
    run->wake = WakeKind::Async;
    auto v = value;
    run->ready = [v] { return v->Ready(); };
}

}  // namespace engine
