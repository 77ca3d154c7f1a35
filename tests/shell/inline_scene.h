#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene_library.h"
#include "engine/scene_loader.h"
#include "tests/support/scene_test.h"

namespace shell_test {

// Opens a scene written in the test itself, through the real loader and the game's assets,
// for behaviours whose home scene is not built yet.
inline void OpenInline(cake_test::SceneTest& t, const std::string& name, const std::string& json) {
    auto& world = t.World();
    world.CommitScene(name, engine::LoadScene(world, world.Scenes()->Assets(), nlohmann::json::parse(json),
                                              name + ".json"));
}

}  // namespace shell_test
