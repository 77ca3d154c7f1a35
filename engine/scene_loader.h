#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/asset_catalog.h"
#include "engine/scene_object.h"

namespace engine {

class World;

// Turns a scene file into objects (not yet awake). Everything is checked: unknown keys,
// behaviour classes and fields, wrong types, references to missing objects or assets,
// duplicate object names, buttons bound to operations that do not exist. A bad file is
// refused with one line: `<file>: <JSON path>: object "<name>": <what was wrong>`.
//
//   {"objects": [{"name": "Plate", "position": [0, 1], "rotation": 0, "scale": 1,
//                 "active": true, "tag": "Untagged",
//                 "sprite": {...}, "mask": {...}, "trigger": {...}, "particles": {...},
//                 "audio": {...}, "animator": {...}, "image": {...}, "text": {...},
//                 "button": {...}, "scroll": {...},
//                 "behaviours": [{"class": "Plate_Coll", "enabled": true, "fields": {...}}],
//                 "children": [...]}]}
// A mask may name the sorting orders it acts on: "mask": {"art": "blob", "orders": [10, 40]}.
std::vector<std::shared_ptr<SceneObject>> LoadScene(World& world, const AssetCatalog& assets,
                                                    const nlohmann::json& document,
                                                    const std::string& fileLabel);

// Reads the file and loads it; a file that is not JSON is refused with its parse error.
std::vector<std::shared_ptr<SceneObject>> LoadSceneFile(World& world, const AssetCatalog& assets,
                                                        const std::string& path);

}  // namespace engine
