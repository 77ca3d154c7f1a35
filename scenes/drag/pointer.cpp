#include "scenes/drag/pointer.h"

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

}  // namespace cooking
