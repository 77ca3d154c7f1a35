#include "scenes/drag/pointer.h"

#include <cmath>

#include "engine/world.h"

namespace cooking {

engine::Vec3 PointerWorld(const engine::Input& input, float depth) {
    // Platforms hand the pointer over in world units already; going through screen pixels
    // again would only add rounding. The depth is all the camera adds.
    const engine::Vec2 at = input.PointerWorld();
    const float cameraZ = input.GetCamera().ScreenPointToRay(input.PointerScreen()).origin.z;
    return {at.x, at.y, cameraZ + depth};
}

engine::PickRay PointerRay(const engine::Input& input) {
    engine::PickRay ray = input.GetCamera().ScreenPointToRay(input.PointerScreen());
    const engine::Vec2 at = input.PointerWorld();
    ray.origin.x = at.x;
    ray.origin.y = at.y;
    return ray;
}

namespace {
int SortingOrderOf(const engine::SceneObject& o) {
    if (auto* s = o.GetSprite()) return s->order;
    if (auto* i = o.GetUiImage()) return i->order;
    return 0;
}

bool BoxContains(const engine::SceneObject& o, const engine::TriggerBox& box, float x, float y) {
    const engine::Vec3 scale = o.WorldScale();
    const engine::Vec3 centre = o.LocalToWorld({box.offset.x, box.offset.y, 0});
    const float hw = std::fabs(box.size.x * scale.x) / 2, hh = std::fabs(box.size.y * scale.y) / 2;
    return x >= centre.x - hw && x <= centre.x + hw && y >= centre.y - hh && y <= centre.y + hh;
}
}  // namespace

engine::ObjectHandle Raycast(const engine::World& world, const engine::PickRay& ray) {
    // The ray runs along the camera's view axis, so it meets every box over its origin;
    // the one drawn on top is the one it meets first.
    engine::SceneObject* best = nullptr;
    int bestOrder = 0;
    float bestZ = 0;
    world.ForEachObject([&](engine::SceneObject& o) {
        const engine::TriggerBox* box = o.GetTriggerBox();
        if (!box || !box->enabled || o.Destroyed() || !o.ActiveInHierarchy()) return;
        if (!BoxContains(o, *box, ray.origin.x, ray.origin.y)) return;
        const int order = SortingOrderOf(o);
        const float z = o.Position().z;
        if (!best || order > bestOrder || (order == bestOrder && z <= bestZ)) {
            best = &o;
            bestOrder = order;
            bestZ = z;
        }
    });
    return engine::ObjectHandle(best);
}

}  // namespace cooking
