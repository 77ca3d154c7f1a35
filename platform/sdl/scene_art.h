#pragma once
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>

#include "engine/math.h"
#include "engine/scene_warmup.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SceneObject;
class World;
}

namespace platform::sdl {

class ArtCache;
class TextCache;

// The art of one of an object's pictures, resolved once while it stays the same.
struct ResolvedArt {
    std::string art;
    int width = 0, height = 0;
    engine::Vec2 natural;
    const void* entry = nullptr;
    long generation = -1;
    long seen = 0;
};

// The scene's pictures and texts as textures. Each object's picture is looked up once and
// reached again without a look-up while it stays the same; a new scene's pictures are
// rasterised ahead, and what was rasterised ahead becomes textures within a budget of each
// frame. Everything that makes or uploads a texture for the renderer goes through here.
// As the world's scene warm-up, a scene on its way in has its pictures made in the frames
// that still show the scene before it (its loading overlay), within the same budget.
class SceneArt : public engine::SceneWarmup {
public:
    SceneArt(SDL_Renderer* renderer, std::string assetsRoot);
    ~SceneArt();
    SceneArt(const SceneArt&) = delete;
    SceneArt& operator=(const SceneArt&) = delete;

    ArtCache& Cache() { return *art_; }
    TextCache& Texts() { return *text_; }

    // Once a frame before anything is looked up: a new scene (or window scale) rasterises all
    // its pictures at once, hidden ones too but for a hidden panel's large ones (made when it
    // shows; a loading screen's are made ahead).
    void BeginFrame(engine::World& world, float ppu, long frame);
    // Once a drawn (or skipped) frame: uploads what was rasterised ahead and lets go of what
    // was not used lately.
    void EndFrame();
    // Objects not drawn for a while let go of their resolved art (now and then).
    void ForgetIdle();
    // Every texture is gone (the renderer was reset).
    void Reset();

    // The coming scene's pictures, at the scale of the last frame.
    void Begin(std::span<const std::shared_ptr<engine::SceneObject>> roots) override;
    // Every picture prepared is a texture.
    bool Ready() override;

    // The resolved art of one of an object's pictures (see ArtSlot); stays valid while the
    // object is drawn.
    ResolvedArt* Slot(const void* key) { return &resolved_[key]; }
    // Through `resolved` (nullptr: look up every time), art is looked up only when it changes.
    std::optional<engine::Vec2> NaturalSize(const std::string& art, ResolvedArt* resolved = nullptr);
    SDL_Texture* Texture(const std::string& art, int width, int height, ResolvedArt* resolved = nullptr);
    // Whether the texture last had through `resolved` covers every pixel it is drawn over.
    static bool Opaque(const ResolvedArt& resolved);
    // Which picture the texture last had through `resolved` holds (a stand-in, then the whole
    // picture); 0 when it is not known.
    long Version(const ResolvedArt& resolved) const;
    // Stand-ins replaced so far, by any picture.
    long Replacements() const;

    // How long a frame may spend making textures of pictures rasterised ahead.
    static constexpr double kUploadBudgetMs = 3.0;

private:
    void Prewarm(engine::World& world, float ppu);
    void PrepareArtOf(const engine::SceneObject& object, float ppu);

    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    std::unordered_map<const void*, ResolvedArt> resolved_;
    long frame_ = 0;
    std::string warmedScene_;
    float warmedScale_ = 0;
};

}  // namespace platform::sdl
