#pragma once
#include <set>
#include <string>

namespace engine {

// Which pictures and sounds exist, by asset id (file name without extension).
class AssetCatalog {
public:
    AssetCatalog() = default;
    // Scans <root>/art (*.svg, *.png) and <root>/sound (*.ogg, *.wav).
    explicit AssetCatalog(const std::string& root);
    bool HasArt(const std::string& id) const { return art_.count(id) > 0; }
    bool HasSound(const std::string& id) const { return sound_.count(id) > 0; }
    void AddArt(const std::string& id) { art_.insert(id); }
    void AddSound(const std::string& id) { sound_.insert(id); }
    const std::string& Root() const { return root_; }

private:
    std::string root_;
    std::set<std::string> art_;
    std::set<std::string> sound_;
};

}  // namespace engine
