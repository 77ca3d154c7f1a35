#pragma once
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene_object.h"

namespace engine {
class World;
}

namespace cooking {

// The pointer in world coordinates at `depth` in front of the main camera. The camera is
// orthographic, so x and y are the point under the pointer whatever the depth; z is the
// camera's plus the depth.
engine::Vec3 PointerWorld(const engine::Input& input, float depth = 0);

// The main camera's pick ray through the pointer.
engine::PickRay PointerRay(const engine::Input& input);

// The object whose trigger box the ray hits first, as the child sees it: the topmost box
// under the pointer, picked the way a press is. Empty when the ray hits no box.
engine::ObjectHandle Raycast(const engine::World& world, const engine::PickRay& ray);

}  // namespace cooking
