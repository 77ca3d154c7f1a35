/*
 * Runs coroutines in slices, one wait at a time. Start resumes a new sequence at once. Each wait
 * records in the SequenceRun what it waits for and gives control back to Resume; later ResumeDue
 * or ResumeEndOfFrame finds the run due and resumes it. An awaited sequence shares its parent's
 * run, whose current points at the innermost coroutine, so a wake-up continues there. Ending a run
 * destroys its coroutine frames, which is put off while it executes, and Sweep removes finished
 * runs only when no phase or start is in progress.
 */
#include "engine/step_sequence.h"

#include <algorithm>
#include <sstream>

#include "engine/behaviour.h"
#include "engine/log.h"

namespace engine {
namespace {
// Frame times are sums of float steps; a due time a hair above the frame time still counts.
constexpr double kTimeSlack = 1e-6;

// An exception_ptr shows its content only when rethrown. It must not be null, which AfterResume
// checks first.
std::string ExceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}
}  // namespace

// When an awaited sequence ends, its parent goes on at once, in the same frame and without a pass
// through the scheduler. The child stays suspended here, its promise alive, so that
// ChildAwaiter::await_resume can still read the error or last value.
std::coroutine_handle<> StepSequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    auto& promise = h.promise();
    if (promise.parent) {
        // Without this the next wake-up would resume the child, which has already ended.
        if (promise.run) promise.run->current = promise.parent;
        return promise.parent;
    }
    // A root has no parent: control returns to Resume, and AfterResume then finds the root done.
    return std::noop_coroutine();
}

void StepSequence::promise_type::SuspendUntil::await_suspend(std::coroutine_handle<>) const {
    run->wake = kind;
    // ResumeDue skips a run in the frame noted here, so even Wait(0) lasts until the next one.
    run->wakeFrame = run->scheduler->Frame();
    if (kind == WakeKind::Time) run->wakeAt = run->scheduler->Now() + seconds;
}

std::coroutine_handle<> StepSequence::promise_type::ChildAwaiter::await_suspend(
    std::coroutine_handle<> parentHandle) {
    // The child was made without a run. It gets one before its body starts, because each co_await
    // in the body copies the pointer into its awaiter.
    auto& promise = child.handle_.promise();
    promise.run = run;
    promise.parent = parentHandle;
    run->current = child.handle_;
    return child.handle_;
}

std::any StepSequence::promise_type::ChildAwaiter::await_resume() {
    if (!child.handle_) return {};
    auto& promise = child.handle_.promise();
    // Rethrown inside the parent, which may catch it; uncaught, it climbs parent by parent to the
    // root, where AfterResume logs it.
    if (promise.error) std::rethrow_exception(promise.error);
    return promise.lastValue;
}

StepSequence& StepSequence::operator=(StepSequence&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

StepSequence::~StepSequence() {
    if (handle_) handle_.destroy();
}

SequenceScheduler::SequenceScheduler(std::function<double()> now, std::function<long()> frame)
    : now_(std::move(now)), frame_(std::move(frame)) {}

SequenceScheduler::~SequenceScheduler() = default;

SequenceHandle SequenceScheduler::Start(Behaviour& owner, StepSequence sequence, std::string name) {
    if (name.empty()) name = "sequence";
    // The handle refers to no run, so its Done() is true from the start.
    if (!sequence.Valid()) return SequenceHandle({}, std::move(name));
    auto run = std::make_shared<SequenceRun>();
    run->scheduler = this;
    run->owner = &owner;
    run->name = name;
    run->root = std::move(sequence);
    run->root.handle_.promise().run = run.get();
    run->current = run->root.handle_;
    SequenceHandle handle(run, std::move(name));
    // Noted before the first resume and in the whole chain of watches, so outer ones see the start
    // too.
    for (Watch* w = watch_; w; w = w->outer_) w->started_.push_back(handle);
    runs_.push_back(run);
    // The body may start or stop other sequences; the raised depth keeps their Sweep from
    // shrinking runs_ under a phase that is walking it by index.
    ++depth_;
    Resume(*run);
    --depth_;
    Sweep();
    return handle;
}

SequenceScheduler::Watch::Watch(SequenceScheduler& scheduler) : scheduler_(scheduler), outer_(scheduler.watch_) {
    scheduler.watch_ = this;
}

// Restores the enclosing watch, so watches must end in the reverse order of their making, as
// nested locals do.
SequenceScheduler::Watch::~Watch() { scheduler_.watch_ = outer_; }

std::vector<SequenceHandle> SequenceScheduler::Watch::Running() const {
    std::vector<SequenceHandle> running;
    for (const SequenceHandle& h : started_)
        if (!h.Done()) running.push_back(h);
    return running;
}

// A coroutine frame can't be destroyed while its body runs. An executing run is only marked here,
// and AfterResume finishes it once it reaches a wait or its end.
void SequenceScheduler::Stop(SequenceRun& run) {
    if (run.finished) return;
    run.killed = true;
    if (!run.executing) Finish(run);
    Sweep();
}

bool SequenceHandle::Done() const {
    auto run = run_.lock();
    return !run || run->finished || run->killed;
}

void SequenceHandle::Stop() {
    // Held here: the sweep may drop the scheduler's share.
    if (auto run = run_.lock()) run->scheduler->Stop(*run);
}

void SequenceScheduler::Resume(SequenceRun& run) {
    // Cleared before resuming, since the next wait reached in the body fills these in again.
    run.wake = WakeKind::Running;
    run.ready = nullptr;
    run.executing = true;
    run.current.resume();
    run.executing = false;
    AfterResume(run);
}

void SequenceScheduler::AfterResume(SequenceRun& run) {
    // Tested before the error, so a run that was stopped and then threw ends without a log entry.
    if (run.killed) {
        Finish(run);
        return;
    }
    if (!run.root.Done()) return;
    auto& promise = run.root.handle_.promise();
    if (promise.error) {
        std::string where = "in sequence " + run.name;
        if (run.owner) where += " of " + run.owner->ClassName() + " on " + run.owner->Object().Describe();
        Log::Exception(ExceptionText(promise.error), where);
    }
    Finish(run);
}

void SequenceScheduler::Finish(SequenceRun& run) {
    // Set first, so that a Stop on this run from the destructor of one of its locals returns at
    // once.
    run.finished = true;
    run.root = StepSequence();  // destroys the frames, awaited sequences included
    run.current = {};
}

void SequenceScheduler::StopAll(const Behaviour& owner) {
    for (auto& run : runs_) {
        if (run->owner != &owner || run->finished) continue;
        run->killed = true;
        if (!run->executing) Finish(*run);
    }
    Sweep();
}

int SequenceScheduler::CountOf(const Behaviour& owner) const {
    return static_cast<int>(std::count_if(runs_.begin(), runs_.end(), [&](const auto& r) {
        // A killed run may still be executing and listed, but counts as ended, as in
        // SequenceHandle::Done.
        return r->owner == &owner && !r->finished && !r->killed;
    }));
}

int SequenceScheduler::Count() const {
    return static_cast<int>(std::count_if(runs_.begin(), runs_.end(),
                                          [](const auto& r) { return !r->finished && !r->killed; }));
}

void SequenceScheduler::ResumeDue() {
    const double now = Now();
    const long frame = Frame();
    ++depth_;
    // Runs started during this phase are appended and wait for a later frame.
    const size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *runs_[i];
        // A NextFrame wait begun in frame 10 has wakeFrame 10: skipped in frame 10, resumed in
        // frame 11.
        if (run.finished || run.killed || run.executing || run.wakeFrame >= frame) continue;
        bool due = false;
        switch (run.wake) {
            case WakeKind::Time: due = now + kTimeSlack >= run.wakeAt; break;
            case WakeKind::NextFrame: due = true; break;
            case WakeKind::Async: due = run.ready && run.ready(); break;
            default: break;
        }
        if (due) Resume(run);
    }
    --depth_;
    Sweep();
}

void SequenceScheduler::ResumeEndOfFrame() {
    ++depth_;
    const size_t count = runs_.size();
    for (size_t i = 0; i < count; ++i) {
        SequenceRun& run = *runs_[i];
        if (run.finished || run.killed || run.executing) continue;
        // There is no wakeFrame test, so a wait begun earlier in this frame is met now. Each run
        // is visited once, so one that waits for the end of the frame again stays until the next
        // frame's end.
        if (run.wake == WakeKind::EndOfFrame) Resume(run);
    }
    --depth_;
    Sweep();
}

void SequenceScheduler::Sweep() {
    // A depth rather than a flag, because a Start can happen inside a phase or another Start; the
    // outermost one sweeps.
    if (depth_ > 0) return;
    std::erase_if(runs_, [](const auto& r) { return r->finished; });
}

std::string SequenceScheduler::Describe() const {
    std::ostringstream out;
    for (const auto& run : runs_) {
        if (run->finished) continue;
        out << (run->owner ? run->owner->Object().Describe() : std::string("?")) << " "
            << run->name << ": ";
        switch (run->wake) {
            case WakeKind::Time: out << "waits until " << run->wakeAt; break;
            case WakeKind::NextFrame: out << "waits a frame"; break;
            case WakeKind::EndOfFrame: out << "waits for the end of the frame"; break;
            case WakeKind::Async: out << "waits for an answer"; break;
            case WakeKind::Running: out << "running"; break;
        }
        out << "\n";
    }
    return out.str();
}

}  // namespace engine
