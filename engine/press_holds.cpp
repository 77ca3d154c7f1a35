/*
 * Keeps at most one entry per pressed object and lets go of it in Refresh, once the object is off
 * or gone, or its time and its sequences are over.
 */
#include "engine/press_holds.h"

#include <algorithm>

#include "engine/components.h"

namespace engine {

void PressHolds::Hold(SceneObject& object, std::vector<SequenceHandle> started, double now) {
    std::erase_if(held_, [&](const Held& h) { return h.object.Raw() == &object; });
    held_.push_back({ObjectHandle(&object), std::move(started), now + kDoubleTap});
}

bool PressHolds::Holds(const SceneObject& object) const {
    return std::any_of(held_.begin(), held_.end(), [&](const Held& h) { return h.object.Raw() == &object; });
}

bool PressHolds::SwitchedOff(const SceneObject& object) {
    if (!object.ActiveInHierarchy()) return true;
    if (const Button* b = object.GetButton()) return !b->enabled;
    const TriggerBox* box = object.GetTriggerBox();
    // Reached only without a button: the box then decides, and an object with neither counts as
    // off.
    return !box || !box->enabled;
}

void PressHolds::Refresh(double now) {
    std::erase_if(held_, [&](const Held& h) {
        const SceneObject* o = h.object.Raw();
        if (!o || o->DestroyQueued() || SwitchedOff(*o)) return true;
        if (now < h.until) return false;
        // True at once for an empty list: a press at 10.0 that began nothing is free from 10.25.
        return std::all_of(h.started.begin(), h.started.end(), [](const SequenceHandle& s) { return s.Done(); });
    });
}

}  // namespace engine
