#include "platform/sdl/frame_pacer.h"

#include <chrono>
#include <thread>

namespace platform::sdl {

double FramePacer::Delay(double now, bool presentedWithVsync) {
    if (next_ < 0) next_ = lastWake_ = now;
    const double took = now - lastWake_;
    next_ += period_;
    // The display set the pace (its wait was the frame's length), or the loop fell far
    // behind (a slow frame, a stop in a debugger): start counting again from now.
    if ((presentedWithVsync && took >= 0.9 * period_) || now > next_ + period_) {
        next_ = lastWake_ = now;
        return 0;
    }
    if (now >= next_) {
        lastWake_ = now;
        return 0;
    }
    lastWake_ = next_;
    return next_ - now;
}

void FramePacer::Wait(bool presentedWithVsync) {
    using Clock = std::chrono::steady_clock;
    const double now = std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
    const double delay = Delay(now, presentedWithVsync);
    if (delay > 0) std::this_thread::sleep_for(std::chrono::duration<double>(delay));
}

}  // namespace platform::sdl
