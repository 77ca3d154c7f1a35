#pragma once
#include <memory>
#include <optional>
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

    // Loads and checks the scene's file and makes its objects (not yet awake). A scene
    // that fails is remembered for TakeFailedBuild, then the loader's error goes on.
    std::vector<std::shared_ptr<SceneObject>> Build(World& world, const std::string& name) const;
    // The scene whose last build failed, once; nullopt when none has since the last call.
    std::optional<std::string> TakeFailedBuild() const;

    // Reads every scene file of the index with the loader and drops what it made, so that
    // a broken install is found at start; throws the loader's line for the first bad file.
    void CheckAll(World& world) const;

private:
    std::string root_;
    std::string first_;
    std::vector<std::pair<std::string, std::string>> scenes_;
    AssetCatalog assets_;
    mutable std::optional<std::string> failedBuild_;
};

}  // namespace engine
