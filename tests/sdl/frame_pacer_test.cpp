// The frame loop's pacing, on made-up times (nothing here waits).
#include <gtest/gtest.h>

#include "platform/sdl/frame_pacer.h"

namespace {
using platform::sdl::FramePacer;

TEST(FramePacer, DeadlinesOnePeriodApartAbsorbLateWakesAndResetAfterAStall) {
    FramePacer pacer(60);
    const double p = pacer.Period();
    double now = 100;
    EXPECT_NEAR(pacer.Delay(now, false), p, 1e-9) << "a frame that took no time waits a whole period";
    now += p + 0.0007;  // the sleep ended late
    EXPECT_NEAR(pacer.Delay(now + 0.003, false), p - 0.0037, 1e-9) << "the next deadline does not move";
    now += p;
    EXPECT_EQ(pacer.Delay(now + 0.5, false), 0) << "far behind: no wait";
    now += 0.5;
    EXPECT_NEAR(pacer.Delay(now + 0.002, false), p - 0.002, 1e-9) << "and counting starts again from there";
}

TEST(FramePacer, AVsyncThatWaitedSetsThePaceAndOneThatDidNotIsCapped) {
    FramePacer pacer(60);
    const double p = pacer.Period();
    double now = 10;
    pacer.Delay(now, true);
    now += p;  // the first frame's deadline
    EXPECT_EQ(pacer.Delay(now + p, true), 0) << "the present waited a whole frame for the display";
    now += p;
    EXPECT_NEAR(pacer.Delay(now + 0.001, true), p - 0.001, 1e-9)
        << "a present that returned at once (a vsync that does not wait) is held to the rate";
}

TEST(FramePacer, SixtyFramesASecondWithSleepsThatEndLate) {
    // Whole-millisecond sleeps made 56 frames of 60; deadlines keep the rate.
    FramePacer pacer(60);
    double now = 0;
    const int frames = 600;
    for (int i = 0; i < frames; ++i) {
        now += 0.003;  // the frame's work
        now += pacer.Delay(now, false) + 0.0008;  // woken late
    }
    EXPECT_NEAR(frames / now, 60.0, 0.2);
}

}  // namespace
