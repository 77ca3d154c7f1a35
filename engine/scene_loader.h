#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset_catalog.h"
#include "engine/json_read.h"
#include "engine/scene_object.h"

namespace engine {

class World;

// Turns a scene file into objects (not yet awake). Everything is checked: unknown keys,
// behaviour classes and fields, wrong types, references to missing objects or assets,
// duplicate object names, buttons bound to operations that do not exist. A bad file is
// refused with one line: `<file>: <JSON path>: object "<name>": <what was wrong>`.
//
//   {"objects": [{"name": "Plate", "position": [0, 1], "rotation": 0, "scale": 1,
//                 "active": true, "tag": "Untagged", "modal": false,
//                 "sprite": {...}, "mask": {...}, "trigger": {...}, "particles": {...},
//                 "audio": {...}, "animator": {...}, "image": {...}, "text": {...},
//                 "button": {...}, "scroll": {...},
//                 "behaviours": [{"class": "Plate_Coll", "enabled": true, "fields": {...}}],
//                 "children": [...]}]}
//
// "modal": true marks a panel that covers the game (a dim and its card): while it is active,
// taps, drags and the wheel reach only objects inside it.
//
// A mask may name the sorting orders it acts on: "mask": {"art": "blob", "orders": [10, 40]}.
std::vector<std::shared_ptr<SceneObject>> LoadScene(World& world, const AssetCatalog& assets,
                                                    const nlohmann::json& document,
                                                    const std::string& fileLabel);

// Scene files and the scene index are the game's own, yet read under limits like any other.
inline constexpr JsonLimits kSceneFileLimits{4 * 1024 * 1024, 64};

// Loads a scene file's text; a text that is not JSON, or is over the limits, is refused in
// one line starting with the file label.
std::vector<std::shared_ptr<SceneObject>> LoadSceneText(World& world, const AssetCatalog& assets,
                                                        const std::string& text, const std::string& fileLabel);

// Reads the file and loads it; a file that is not JSON is refused with its parse error.
std::vector<std::shared_ptr<SceneObject>> LoadSceneFile(World& world, const AssetCatalog& assets,
                                                        const std::string& path);

}  // namespace engine
