#pragma once
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/press_holds.h"
#include "engine/scene_object.h"

namespace engine {

class SceneGraph;
class ScrollViews;
class SequenceScheduler;

// Delivers the frame's pointer events. A press goes to the topmost button under the pointer,
// or else to the topmost trigger box (OnPointerDown); while held, the pressed box's behaviours
// get OnPointerDrag every frame after the one it went down in; on release they get OnPointerUp,
// and a button fires if the pointer is still over it. A drag that scrolls a list cancels the
// press of a button in it.
//
// A modal panel (an object marked modal, active in the hierarchy) blocks what lies under it:
// while one is up, only buttons, boxes and scroll views inside the topmost one are pressed,
// picked or scrolled, so a panel cannot forget to hold back the taps meant for it. The topmost
// panel is the one with the highest sorting order in its subtree; on a tie, the later drawn
// (a panel nested in another wins). A press held on an object outside it gets no more drags
// once a panel comes up, only its release.
//
// Double taps: a pressed button, or a box whose press started steps, that is still busy with
// that press takes no second press (PressHolds); and for a double tap's time after a button
// fires, presses near where it fired reach nothing at all, so the second tap of a double tap
// lands neither on what the first one closed, opened or uncovered, nor in the next scene.
class InputRouter {
public:
    InputRouter(Input& input, const SceneGraph& graph, ScrollViews& scrolls, SequenceScheduler& sequences)
        : input_(input), graph_(graph), scrolls_(scrolls), sequences_(sequences) {}

    // Frame phase.
    void Deliver();
    // A new scene: a press held over the old one reaches nothing.
    void Forget();
    // Frame phase while another scene is on its way in: the scene going takes no more presses
    // (a second tap must not send the child elsewhere); the pointer is still followed.
    void Withhold();
    // The object whose trigger box a pick ray meets first (see World::Raycast).
    SceneObject* PickTriggerAt(Vec2 point) const;

    // The modal panel that takes the pointer now; null when none is up.
    SceneObject* TopModal() const;

private:
    bool Reachable(const SceneObject& o, const SceneObject* modal) const;
    SceneObject* PickButtonAt(Vec2 point) const;
    void Press(Vec2 at);
    void PressBox(SceneObject& hit);
    void Release(Vec2 at);
    bool Quiet(Vec2 at) const;
    double Now() const;

    Input& input_;
    const SceneGraph& graph_;
    ScrollViews& scrolls_;
    SequenceScheduler& sequences_;
    ObjectHandle pressed_;
    ObjectHandle pressedButton_;
    PressHolds holds_;
    // Presses before this, near that point, reach nothing; outlasts a scene change.
    double quietUntil_ = -1;
    Vec2 quietAt_;
};

}  // namespace engine
