#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

// The natural size of an SVG picture in world units: its view box (or, without one, its
// width and height) over 100. nullopt when the text has no usable size.
std::optional<engine::Vec2> SvgNaturalSize(const std::string& svgText);

// Pictures from assets/art as textures. SVG art is rasterised at the size it is drawn
// (so it stays sharp at any window size); PNG art is loaded once at its own size.
// Textures unused for a while are let go, so a resize does not keep every old size.
class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::string assetsRoot);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // World units; nullopt when the picture is missing or broken (logged once).
    std::optional<engine::Vec2> NaturalSize(const std::string& art);
    // The picture at about width x height pixels; nullptr when it cannot be had.
    SDL_Texture* Texture(const std::string& art, int width, int height);

    // Once per drawn frame: forgets textures that were not used lately, except those made
    // since the last NewScene (a scene's pictures stay while it is open).
    void EndFrame();
    void NewScene() { ++scene_; }
    // Drops every texture (after the renderer lost them).
    void Reset();
    size_t TextureCount() const { return textures_.size(); }
    // Whether the picture is held rasterised at that size (tests of re-rasterising).
    bool Has(const std::string& art, int width, int height) const {
        return textures_.count(std::make_tuple(art, width, height)) != 0;
    }

private:
    struct Source {
        bool ok = false;
        bool svg = false;
        std::string bytes;  // the SVG text
        engine::Vec2 size;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        long scene = 0;
    };
    const Source& Load(const std::string& art);
    void Complain(const std::string& art, const std::string& why);

    SDL_Renderer* renderer_;
    std::string root_;
    int maxTexture_ = 0;
    long frame_ = 0;
    long scene_ = 0;
    std::map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string> complained_;
};

}  // namespace platform::sdl
