/*
 * Answers where an object's box lies in the world, whether a point on it shows through its scroll
 * views, and which order it draws in.
 */
#include "engine/box_geometry.h"

#include <cmath>

#include "engine/scene_object.h"

namespace engine {

Box WorldBox(const SceneObject& o, Vec2 size, Vec2 offset) {
    const Vec3 scale = o.WorldScale();
    const Vec3 centre = o.LocalToWorld({offset.x, offset.y, 0});
    // fabs keeps min below max when a negative scale mirrors the object.
    const float hw = std::fabs(size.x * scale.x) / 2, hh = std::fabs(size.y * scale.y) / 2;
    return {centre.x - hw, centre.y - hh, centre.x + hw, centre.y + hh};
}

bool VisibleThroughScrollViews(const SceneObject& o, Vec2 p) {
    // Starts at the parent, so an object's own scroll view does not clip it.
    for (const SceneObject* a = o.Parent(); a; a = a->Parent())
        if (const ScrollView* sv = a->GetScrollView(); sv && !Contains(WorldBox(*a, sv->size), p)) return false;
    return true;
}

int SortingOrderOf(const SceneObject& o) {
    if (auto* s = o.GetSprite()) return s->order;
    if (auto* i = o.GetUiImage()) return i->order;
    return 0;
}

}  // namespace engine
