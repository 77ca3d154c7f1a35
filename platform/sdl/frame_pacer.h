#pragma once

namespace platform::sdl {

// Keeps the frame loop at a steady rate where the display does not: without vsync, with a
// vsync that does not wait, while minimised, and in frames with nothing new to show. The
// frames are timed against deadlines one period apart, so a sleep that ends late does not
// slow the rate (60 a second is 60, not the 56 of whole-millisecond sleeps).
class FramePacer {
public:
    explicit FramePacer(double framesPerSecond = 60.0) : period_(1.0 / framesPerSecond) {}

    // Seconds to wait before the next frame, at `now` (seconds on a steady clock), after a
    // frame that was shown with vsync on (which may have waited for the display already).
    double Delay(double now, bool presentedWithVsync);
    // Waits that long on the real clock.
    void Wait(bool presentedWithVsync);

    double Period() const { return period_; }

private:
    double period_;
    double next_ = -1;       // the deadline of the frame being made
    double lastWake_ = -1;   // when that frame began
};

}  // namespace platform::sdl
