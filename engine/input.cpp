/*
 * Turns queued events into pointer state and one-shot flags: TakeEvents clears the flags and hands
 * out the queue, and Apply or Follow then works events into the state.
 */
#include "engine/input.h"

namespace engine {

std::vector<Input::Event> Input::TakeEvents() {
    pressed_ = released_ = back_ = false;
    wheel_ = pendingWheel_;
    pendingWheel_ = 0;
    std::vector<Event> events;
    events.swap(queue_);
    return events;
}

// Keeps position_ and held_ current without raising pressed_, released_ or back_, and drops the
// wheel amount.
void Input::Follow(const std::vector<Event>& events) {
    wheel_ = 0;
    for (const Event& e : events) {
        if (e.kind == EventKind::Back) continue;
        position_ = e.world;
        // A Move leaves held_ alone, or dragging would end the press.
        if (e.kind != EventKind::Move) held_ = e.kind == EventKind::Down;
    }
}

void Input::Apply(const Event& e) {
    switch (e.kind) {
        case EventKind::Down:
            position_ = e.world;
            held_ = true;
            pressed_ = true;
            break;
        case EventKind::Move: position_ = e.world; break;
        case EventKind::Up:
            position_ = e.world;
            held_ = false;
            released_ = true;
            break;
        case EventKind::Back: back_ = true; break;
    }
}

}  // namespace engine
