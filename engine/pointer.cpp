#include "engine/pointer.h"

namespace engine {

Vec3 PointerWorld(const Input& input, float depth) {
    // Platforms hand the pointer over in world units already; going through screen pixels
    // again would only add rounding. The depth is all the camera adds.
    const Vec2 at = input.PointerWorld();
    const float cameraZ = input.GetCamera().ScreenPointToRay(input.PointerScreen()).origin.z;
    return {at.x, at.y, cameraZ + depth};
}

PickRay PointerRay(const Input& input) {
    PickRay ray = input.GetCamera().ScreenPointToRay(input.PointerScreen());
    const Vec2 at = input.PointerWorld();
    ray.origin.x = at.x;
    ray.origin.y = at.y;
    return ray;
}

}  // namespace engine
