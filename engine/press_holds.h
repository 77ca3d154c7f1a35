#pragma once
#include <vector>

#include "engine/scene_object.h"
#include "engine/step_sequence.h"

namespace engine {

// Young children tap twice where they mean once. A press that fired a button, or a press on a
// box whose handlers started sequences, holds its object: further presses on it do nothing
// until the sequences that press started have ended or switched the object off (button
// disabled, box off, object hidden), and never before a double tap's time has passed. So a
// bounce never runs a button's steps a second time over the first.
class PressHolds {
public:
    // Longer than the gap between a child's two taps (40 to 90 ms), shorter than a second tap
    // meant as one.
    static constexpr double kDoubleTap = 0.25;
    // How far from the first tap a second one still counts as its bounce, in world units (a
    // child's fingertip on a phone, a tenth of the screen's height).
    static constexpr float kDoubleTapReach = 1.0f;

    // The object was pressed at `now`; `started` are the runs that press began.
    void Hold(SceneObject& object, std::vector<SequenceHandle> started, double now);
    bool Holds(const SceneObject& object) const;
    // Lets go of the objects that are free again; the router calls it every frame, so an
    // object switched off and on again meanwhile is free.
    void Refresh(double now);
    void Clear() { held_.clear(); }

private:
    struct Held {
        ObjectHandle object;
        std::vector<SequenceHandle> started;
        double until = 0;
    };
    static bool SwitchedOff(const SceneObject& object);
    std::vector<Held> held_;
};

}  // namespace engine
