#pragma once
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene_object.h"

namespace engine {

// The pointer in world coordinates at `depth` in front of the main camera. The camera is
// orthographic, so x and y are the point under the pointer whatever the depth; z is the
// camera's plus the depth.
Vec3 PointerWorld(const Input& input, float depth = 0);

// The main camera's pick ray through the pointer.
PickRay PointerRay(const Input& input);

}  // namespace engine
