#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class World;
class SceneObject;
struct Sprite;
}  // namespace engine

namespace platform::sdl {

class ArtCache;
class TextCache;
class SdlToasts;

// Draws the scene graph with SDL_Renderer: every active object's sprite, UI image, UI text
// and particles, sorted by sorting order (then nearer z on top, then scene order, the same
// rule the pointer uses to pick), inside the camera's letterboxed viewport.
//
// Masked sprites: a run of consecutive sprites with the same mask interaction is drawn into
// a viewport-sized target, then the enabled sprite masks cut it (visible outside) or keep
// only what they cover (visible inside), and the run is laid over the screen. On a GPU
// renderer this is done with custom blend modes; the software renderer has none, so there
// the run's pixels are read back and masked on the CPU. Either way the result is exact.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string assetsRoot);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws what the screen shows (bars, scene, toast) into `target` (nullptr: the window),
    // which must be the size of the renderer's output. Does not present.
    void Draw(engine::World& world, const SdlToasts* toasts = nullptr, SDL_Texture* target = nullptr);

    // After SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is made again.
    void RenderReset();

    // Masks on the CPU even where blend modes could do it (tests compare the two).
    void ForceCpuMasks(bool on) { forceCpuMasks_ = on; }
    bool GpuMasks() const { return gpuMasks_ && !forceCpuMasks_; }

    struct Stats {
        int drawn = 0;       // pictures, texts and particles put on screen
        int maskedRuns = 0;  // runs composited through a mask target
    };
    const Stats& LastFrame() const { return stats_; }

    ArtCache& Art() { return *art_; }
    TextCache& Texts() { return *text_; }

private:
    struct Item;
    struct View;
    void Collect(engine::World& world, std::vector<Item>& items, std::vector<engine::SceneObject*>& masks) const;
    void DrawItem(const Item& item, const View& view, double now);
    void DrawSprite(engine::SceneObject& o, const engine::Sprite& s, const View& view);
    void DrawImage(engine::SceneObject& o, const View& view);
    void DrawText(engine::SceneObject& o, const View& view);
    void DrawParticles(engine::SceneObject& o, const View& view, double now);
    void DrawMask(engine::SceneObject& o, const View& view, int blendMode);
    void DrawPicture(const std::string& art, engine::Vec2 centre, engine::Vec2 size, float rotation,
                     const engine::Color& color, bool flipX, bool flipY, const View& view, int blendMode);
    void DrawMaskedRun(const std::vector<const Item*>& run, bool inside,
                       const std::vector<engine::SceneObject*>& masks, const View& view, double now);
    void MaskReach(const std::vector<engine::SceneObject*>& masks, const View& view, int width, int height,
                   SDL_Rect& reach);
    void DrawToast(const SdlToasts& toasts, const View& view);
    void UseFrameTarget(const View& view);
    void Prewarm(engine::World& world, const View& view);
    bool EnsureTargets(int width, int height);

    SDL_Renderer* renderer_;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    SDL_Texture* frameTarget_ = nullptr;
    SDL_Texture* content_ = nullptr;  // a masked run
    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* upload_ = nullptr;   // CPU path result
    int targetW_ = 0, targetH_ = 0;
    bool gpuMasks_ = false;
    bool forceCpuMasks_ = false;
    int cutMode_ = 0, keepMode_ = 0, premultipliedMode_ = 0;
    std::vector<uint32_t> contentPixels_;
    // Mask coverage read back in this frame, and for which masks.
    struct CpuMasks {
        std::vector<engine::SceneObject*> masks;
        std::vector<uint32_t> pixels;
    };
    CpuMasks cpuMasks_[2];
    int nextCpuMasks_ = 0;
    Stats stats_;
    std::string warmedScene_;
    float warmedScale_ = 0;
};

}  // namespace platform::sdl
