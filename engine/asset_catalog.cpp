/*
 * Lists the asset ids found in two folders by file name, without opening the files.
 */
#include "engine/asset_catalog.h"

#include <filesystem>

namespace engine {
namespace fs = std::filesystem;

namespace {
void Scan(const fs::path& folder, std::initializer_list<const char*> extensions, std::set<std::string>& out) {
    std::error_code ec;
    // Errors go to ec instead of being thrown, so a missing folder simply adds no ids. Subfolders
    // are not entered.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const auto ext = it->path().extension().string();
        for (const char* e : extensions)
            if (ext == e) out.insert(it->path().stem().string());
    }
}
}  // namespace

AssetCatalog::AssetCatalog(const std::string& root) : root_(root) {
    Scan(fs::path(root) / "art", {".svg", ".png"}, art_);
    Scan(fs::path(root) / "sound", {".ogg", ".wav"}, sound_);
}

}  // namespace engine
