#pragma once
#include "engine/math.h"
#include "engine/scene_object.h"

namespace engine {

class SceneGraph;

// The scroll views of the world (see ScrollView in components.h): a finger drag or the wheel
// scrolls the one under the pointer, and every frame lays out the rows and keeps the offset
// inside the content.
class ScrollViews {
public:
    explicit ScrollViews(const SceneGraph& graph) : graph_(graph) {}

    // The pointer went down: the scroll view under it, if any, may be dragged. With a modal
    // panel up (`within`), only a scroll view inside it.
    void Press(Vec2 at, const SceneObject* within = nullptr);
    // The pointer moved while down. True once the press has become a drag (it cancels taps).
    bool Drag(Vec2 at);
    void Release() { pressed_ = {}; }
    void Wheel(Vec2 at, float notches, const SceneObject* within = nullptr);
    // Frame phase: rows top-down, offsets clamped.
    void LayOut();

    static constexpr float kTapSlop = 0.15f;   // world units a tap may wander
    static constexpr float kWheelStep = 0.8f;  // world units per wheel notch

private:
    ObjectHandle PickAt(Vec2 point, const SceneObject* within) const;

    const SceneGraph& graph_;
    ObjectHandle pressed_;
    Vec2 grab_;
    float startOffset_ = 0;
    bool dragging_ = false;
};

}  // namespace engine
