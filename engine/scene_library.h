#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/asset_catalog.h"
#include "engine/scene_object.h"

namespace engine {

class World;

// The scenes the game ships: assets/scenes/index.json names each scene and its file,
// and which one opens first.
//   {"first": "Splash", "scenes": [{"name": "Main", "file": "main.json"}, ...]}
class SceneLibrary {
public:
    // Reads and checks the index; throws an EngineError with one line on a bad index.
    explicit SceneLibrary(std::string assetsRoot);

    bool Has(const std::string& name) const;
    const std::string& First() const { return first_; }
    std::vector<std::string> Names() const;
    std::string FileOf(const std::string& name) const;
    const AssetCatalog& Assets() const { return assets_; }

    // Loads and checks the scene's file and makes its objects (not yet awake).
    std::vector<std::shared_ptr<SceneObject>> Build(World& world, const std::string& name) const;

private:
    std::string root_;
    std::string first_;
    std::vector<std::pair<std::string, std::string>> scenes_;
    AssetCatalog assets_;
};

}  // namespace engine
