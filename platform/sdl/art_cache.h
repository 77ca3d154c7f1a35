#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <tuple>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform::sdl {

class SvgRasteriser;

// The natural size of an SVG picture in world units: its view box (or, without one, its
// width and height) over 100. nullopt when the text has no usable size.
std::optional<engine::Vec2> SvgNaturalSize(const std::string& svgText);

// Pictures from assets/art as textures. SVG art is rasterised at the size it is drawn
// (so it stays sharp at any window size), but never with a side longer than the window's;
// one that cannot be read whole is one line and a placeholder of its size. PNG art is
// loaded once at its own size.
// Textures unused for a while are let go, so a resize does not keep every old size.
// Pictures from the data folder come from outside: their header is checked against a size
// limit before any decoding, and one that fails is not tried again until its file changes.
class ArtCache {
public:
    ArtCache(SDL_Renderer* renderer, std::string assetsRoot);
    ~ArtCache();
    ArtCache(const ArtCache&) = delete;
    ArtCache& operator=(const ArtCache&) = delete;

    // World units; nullopt when the picture is missing or broken (logged once).
    std::optional<engine::Vec2> NaturalSize(const std::string& art);
    // Whether the picture is one flat colour over its whole view box (a dimming veil).
    bool Flat(const std::string& art) { return Load(art).flat; }
    // The picture at about width x height pixels; nullptr when it cannot be had.
    SDL_Texture* Texture(const std::string& art, int width, int height);
    // The same, also giving the texture's entry, which Again reaches without a look-up for as
    // long as Generation() stays the same (a texture was let go: every entry is looked up again).
    SDL_Texture* Texture(const std::string& art, int width, int height, const void** entry);
    SDL_Texture* Again(const void* entry);
    long Generation() const { return generation_; }
    // Whether the texture of that entry covers every pixel it is drawn over.
    static bool Opaque(const void* entry);
    // Counts the pictures an entry has held: a stand-in replaced by the whole picture changes
    // what is drawn with the entry (and nothing else), without changing Generation().
    static long Version(const void* entry);
    // Stand-ins replaced so far, by any picture.
    long Replacements() const { return replacements_; }

    // Has an SVG picture rasterised at that size on the rasteriser's thread; its texture is
    // made by a later UploadFinished, or by Texture when it is wanted first.
    void Prepare(const std::string& art, int width, int height);
    // Makes textures of what the rasteriser finished, for about `budgetMs` of this thread.
    void UploadFinished(double budgetMs);
    // Waits until everything prepared is rasterised (tests, tools).
    void FinishPrepared();
    // Whether pictures prepared are still being rasterised or wait for their textures.
    bool Preparing();
    // While on, a large SVG picture not yet rasterised is first drawn from a quick picture of
    // half its size, and the whole one is made on the rasteriser's threads to replace it (the
    // game's very first frame, so that it is not kept waiting by a big backdrop). A
    // replacement changes the entry's Version().
    void SetStandIns(bool on) { standIns_ = on; }
    bool StandIn(const std::string& art, int width, int height) const {
        auto found = textures_.find(std::make_tuple(art, width, height));
        return found != textures_.end() && found->second.standIn;
    }

    // Once per drawn frame: forgets textures that were not used lately, except those made
    // since the last NewScene (a scene's pictures stay while it is open).
    void EndFrame();
    void NewScene();
    // After the new scene's pictures were prepared: the old scene's that it does not use go
    // now, so that two scenes' pictures are not held at once.
    void LetGoOfOtherScenes();
    // Drops every texture (after the renderer lost them).
    void Reset();
    size_t TextureCount() const { return textures_.size(); }
    // Textures made so far (a frame that makes none had every picture ready).
    long TexturesMade() const { return made_; }
    // Data-folder pictures decoded so far (a failure is decoded at most once per file state).
    size_t DataPictureDecodes() const { return decodes_; }
    // Whether the picture is held rasterised at that size (tests of re-rasterising).
    bool Has(const std::string& art, int width, int height) const {
        return textures_.count(std::make_tuple(art, width, height)) != 0;
    }

private:
    struct Source {
        bool ok = false;
        bool svg = false;
        bool flat = false;  // one flat colour: rasterised small and stretched
        std::string file;  // a data-folder picture's path
        std::shared_ptr<const std::string> svgText;  // shared with the rasteriser's threads
        engine::Vec2 size;
        bool dataFile = false;
        SDL_Surface* decoded = nullptr;  // a data-folder picture, until its texture is made
    };
    // What became of a data-folder file, for as long as it keeps its size and time.
    struct FileState {
        std::uintmax_t bytes = 0;
        std::filesystem::file_time_type written;
        bool failed = false;
        std::string why;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        long lastUsed = 0;
        long scene = 0;
        bool opaque = false;
        bool standIn = false;  // a quick half-size picture until the whole one is made
        long version = 0;
    };
    using TextureKey = std::tuple<std::string, int, int>;
    SDL_Surface* Decode(const std::string& art, Source& s, const TextureKey& key, bool& standIn);
    Entry MakeEntry(SDL_Surface* surface);
    const Source& Load(const std::string& art);
    void LoadDataPicture(const std::string& art, const std::filesystem::path& path, Source& s);
    void Complain(const std::string& art, const std::string& why);
    int WindowPixels() const;
    void FitSvg(const std::string& art, const Source& s, int& width, int& height);

    SDL_Renderer* renderer_;
    std::string root_;
    int maxTexture_ = 0;
    int flatPixels_ = 0;  // the most pixels a side of a flat picture is held with
    long frame_ = 0;
    long scene_ = 0;
    long generation_ = 0;
    long replacements_ = 0;
    long made_ = 0;
    std::map<std::string, Source> sources_;
    std::map<std::tuple<std::string, int, int>, Entry> textures_;
    std::set<std::string> complained_;
    std::map<std::string, FileState> files_;
    size_t decodes_ = 0;
    std::unique_ptr<SvgRasteriser> rasteriser_;
    bool standIns_ = false;
};

}  // namespace platform::sdl
