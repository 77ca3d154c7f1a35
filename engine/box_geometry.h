#pragma once
#include "engine/math.h"

namespace engine {

class SceneObject;

// An axis-aligned rectangle in world units.
struct Box {
    float minX, minY, maxX, maxY;
};

// The rectangle of `size` around the object's origin plus `offset`, scaled by its world scale.
Box WorldBox(const SceneObject& object, Vec2 size, Vec2 offset = {});
inline bool Contains(const Box& b, Vec2 p) { return p.x >= b.minX && p.x <= b.maxX && p.y >= b.minY && p.y <= b.maxY; }
// What a scroll view clips away is not there to touch.
bool VisibleThroughScrollViews(const SceneObject& object, Vec2 point);
// The drawing order of the object's sprite or UI image (0 without either).
int SortingOrderOf(const SceneObject& object);

}  // namespace engine
