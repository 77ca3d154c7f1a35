// The scene loader, on the game's own behaviours and assets. The objects it makes are never
// added to a scene: they go with the list.
#include <exception>

#include <nlohmann/json.hpp>

#include "engine/asset_catalog.h"
#include "engine/scene_loader.h"
#include "engine/world.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static engine::AssetCatalog assets(CAKE_SOURCE_ASSETS);
    static engine::World world;
    try {
        (void)engine::LoadSceneText(world, assets, fuzz::Text(data, size), "fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
