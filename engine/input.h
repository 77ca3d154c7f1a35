#pragma once
#include <vector>

#include "engine/camera.h"
#include "engine/math.h"

namespace engine {

// The one pointer (mouse or finger) and the back key. Platforms and tests feed events in; the
// world delivers them at the start of the next frame, in the order they came.
class Input {
public:
    enum class EventKind { Down, Move, Up, Back };
    struct Event {
        EventKind kind;
        Vec2 world;
    };

    // Feeding, in world coordinates (platforms convert with the camera).
    void PointerDown(Vec2 world) { queue_.push_back({EventKind::Down, world}); }
    void PointerMove(Vec2 world) { queue_.push_back({EventKind::Move, world}); }
    void PointerUp(Vec2 world) { queue_.push_back({EventKind::Up, world}); }
    void BackKey() { queue_.push_back({EventKind::Back, {}}); }

    // Reading, for behaviours during a frame.
    bool Held() const { return held_; }
    bool PressedThisFrame() const { return pressed_; }
    bool ReleasedThisFrame() const { return released_; }
    bool BackPressedThisFrame() const { return back_; }
    Vec2 PointerWorld() const { return position_; }
    Vec2 PointerScreen() const { return camera_.WorldToScreen(position_); }
    float WheelDelta() const { return wheel_; }
    void Wheel(float delta) { pendingWheel_ += delta; }

    Camera& GetCamera() { return camera_; }
    const Camera& GetCamera() const { return camera_; }

    // Frame loop: takes this frame's events and resets the per-frame flags.
    std::vector<Event> TakeEvents();
    void Apply(const Event& e);
    // Where the taken events moved the pointer and whether it is held, with no press, release,
    // back or wheel seen this frame (nothing is to answer them).
    void Follow(const std::vector<Event>& events);

private:
    std::vector<Event> queue_;
    Camera camera_;
    Vec2 position_;
    bool held_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool back_ = false;
    float wheel_ = 0;
    float pendingWheel_ = 0;
};

}  // namespace engine
