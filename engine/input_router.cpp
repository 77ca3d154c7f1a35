/*
 * Turns a frame's queued pointer events into picks and handler calls on scene objects. Deliver
 * applies each event to Input first and then routes it to Press, Release or the scroll views.
 * Press looks for a button and then for a trigger box, and remembers the hit in pressedButton_ or
 * pressed_, so one press sets at most one of them, and Release uses it up. Both picks ask TopModal
 * first, so a panel limits buttons and boxes alike.
 */
#include "engine/input_router.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/box_geometry.h"
#include "engine/messages.h"
#include "engine/scene_graph.h"
#include "engine/scroll_views.h"
#include "engine/step_sequence.h"

namespace engine {
namespace {
template <class Call>
void TellBehaviours(SceneObject& o, const char* handler, Call call) {
    // IsActiveAndEnabled is asked just before each call, so a behaviour that an earlier handler in
    // this loop switched off gets nothing.
    auto behaviours = o.Behaviours();
    for (auto& b : behaviours)
        if (b->IsActiveAndEnabled()) RunHandler(*b, handler, [&] { call(*b); });
}

// Asked at release, since the button may have been disabled, hidden or moved since the press; the
// box is worked out anew from where the button is now.
bool StillOver(const SceneObject& button, Vec2 at) {
    const Button* b = button.GetButton();
    return b && b->enabled && button.ActiveInHierarchy() && Contains(WorldBox(button, b->size), at);
}

// A panel of order 5 with an active child of order 12 counts as 12. A child that is switched off
// is skipped with everything below it.
int HighestOrderIn(const SceneObject& o) {
    int highest = SortingOrderOf(o);
    for (const auto& c : o.Children())
        if (c->ActiveSelf()) highest = std::max(highest, HighestOrderIn(*c));
    return highest;
}
}  // namespace

SceneObject* InputRouter::TopModal() const {
    SceneObject* top = nullptr;
    int topOrder = 0;
    graph_.Scan([&](SceneObject& o) {
        if (!o.Modal() || o.Destroyed() || !o.ActiveInHierarchy()) return;
        const int order = HighestOrderIn(o);
        // The test for a null top lets the first panel in even when its order is below the
        // starting 0. With orders 3, 7 and 7 in scan order, the last one wins because equal orders
        // replace the earlier find.
        if (!top || order >= topOrder) {
            top = &o;
            topOrder = order;
        }
    });
    return top;
}

bool InputRouter::Reachable(const SceneObject& o, const SceneObject* modal) const {
    return !modal || o.IsWithin(*modal);
}

SceneObject* InputRouter::PickTriggerAt(Vec2 point) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    const SceneObject* modal = TopModal();
    graph_.Scan([&](SceneObject& o) {
        const TriggerBox* box = o.GetTriggerBox();
        if (!box || !box->enabled || o.Destroyed() || !o.ActiveInHierarchy()) return;
        if (!Reachable(o, modal)) return;
        if (!Contains(WorldBox(o, box->size, box->offset), point)) return;
        if (!VisibleThroughScrollViews(o, point)) return;
        // Order decides before depth: order 2 at z 5 beats order 1 at z 0. Within one order the
        // smaller z wins, so z 0 beats z 5 whichever is scanned first.
        const int order = SortingOrderOf(o);
        const float z = o.Position().z;
        // Later objects win ties: they are drawn on top.
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = &o;
            bestOrder = order;
            bestZ = z;
        }
    });
    return best;
}

SceneObject* InputRouter::PickButtonAt(Vec2 point) const {
    SceneObject* best = nullptr;
    int bestOrder = 0;
    const SceneObject* modal = TopModal();
    graph_.Scan([&](SceneObject& o) {
        const Button* button = o.GetButton();
        if (!button || !button->enabled || !o.ActiveInHierarchy()) return;
        if (!Reachable(o, modal)) return;
        if (!Contains(WorldBox(o, button->size), point)) return;
        if (!VisibleThroughScrollViews(o, point)) return;
        const int order = SortingOrderOf(o);
        // Unlike in PickTriggerAt, z plays no part: among buttons of equal order the one scanned
        // last wins.
        if (!best || order >= bestOrder) {
            best = &o;
            bestOrder = order;
        }
    });
    return best;
}

void InputRouter::Forget() {
    pressed_ = {};
    pressedButton_ = {};
    holds_.Clear();
}

double InputRouter::Now() const { return sequences_.Now(); }

// Distances are compared squared, which spares a square root: an offset of 3 and 4 gives 25 to
// hold against the squared reach. A point exactly at the reach still counts as near.
bool InputRouter::Quiet(Vec2 at) const {
    const float dx = at.x - quietAt_.x, dy = at.y - quietAt_.y;
    return Now() < quietUntil_ && dx * dx + dy * dy <= PressHolds::kDoubleTapReach * PressHolds::kDoubleTapReach;
}

void InputRouter::Press(Vec2 at) {
    // Cleared before the quiet test, so a refused press leaves no older target behind for the
    // coming release to act on.
    pressed_ = {};
    pressedButton_ = {};
    if (Quiet(at)) return;
    SceneObject* modal = TopModal();
    // The scroll views hear of the press before any button does, so a drag that begins on a button
    // can still turn into scrolling.
    scrolls_.Press(at, modal);
    if (SceneObject* button = PickButtonAt(at)) {
        // A button still busy with its last press swallows this one: the box branch is not tried,
        // so nothing behind the button is pressed instead.
        if (!holds_.Holds(*button)) pressedButton_ = button;
    } else if (SceneObject* hit = PickTriggerAt(at)) {
        if (!holds_.Holds(*hit)) PressBox(*hit);
    }
}

// A box whose press started steps (a hold button's) is held like a button.
void InputRouter::PressBox(SceneObject& hit) {
    pressed_ = &hit;
    // The watch has to exist before the handlers run, because Running is asked afterwards for the
    // steps they started.
    SequenceScheduler::Watch watch(sequences_);
    TellBehaviours(hit, "OnPointerDown", [](Behaviour& b) { b.OnPointerDown(); });
    // When the press started nothing the box is not held, and it can be pressed again at once.
    if (auto started = watch.Running(); !started.empty()) holds_.Hold(hit, std::move(started), Now());
}

void InputRouter::Release(Vec2 at) {
    scrolls_.Release();
    // The box hears of the release wherever the pointer is by then; only buttons need it to be
    // still over them.
    if (SceneObject* o = pressed_.Raw()) TellBehaviours(*o, "OnPointerUp", [](Behaviour& b) { b.OnPointerUp(); });
    pressed_ = {};
    if (SceneObject* button = pressedButton_.Raw()) {
        // Emptied before the button fires and before the check that the pointer is still over it,
        // so one press fires at most once and sliding off drops it.
        pressedButton_ = {};
        if (!StillOver(*button, at)) return;
        SequenceScheduler::Watch watch(sequences_);
        FireButton(graph_, *button);
        holds_.Hold(*button, watch.Running(), Now());
        // Nor does what the tap changed under the finger take the second tap of a double tap:
        // what a closed panel uncovered, the panel it opened, an OK button come up in the
        // place of "I agree", the next scene.
        quietUntil_ = Now() + PressHolds::kDoubleTap;
        quietAt_ = at;
    }
}

void InputRouter::Withhold() {
    // Taking the events empties the queue, so taps made during the change are not delivered later
    // to the new scene.
    input_.Follow(input_.TakeEvents());
}

void InputRouter::Deliver() {
    // Done before the events, so a press in this frame is judged by holds that are up to date.
    holds_.Refresh(Now());
    bool downThisFrame = false;
    for (const auto& e : input_.TakeEvents()) {
        input_.Apply(e);
        switch (e.kind) {
            case Input::EventKind::Move:
                // Scrolling drops only the button; a pressed trigger box keeps its press and still
                // gets its release.
                if (scrolls_.Drag(e.world)) pressedButton_ = {};
                break;
            case Input::EventKind::Down:
                downThisFrame = true;
                Press(e.world);
                break;
            case Input::EventKind::Up: Release(e.world); break;
            case Input::EventKind::Back: break;
        }
    }
    // Looked up again after the events, because a handler that just ran may have opened or closed
    // a panel.
    const SceneObject* modal = TopModal();
    if (!downThisFrame && input_.Held())
        if (SceneObject* o = pressed_.Raw(); o && Reachable(*o, modal))
            TellBehaviours(*o, "OnPointerDrag", [](Behaviour& b) { b.OnPointerDrag(); });
    scrolls_.Wheel(input_.PointerWorld(), input_.WheelDelta(), modal);
}

}  // namespace engine
