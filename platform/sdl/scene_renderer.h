#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <optional>

#include "engine/math.h"
#include "platform/sdl/damage.h"
#include "platform/sdl/window_keeping.h"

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
// a target of its own, then the enabled sprite masks cut it (visible outside) or keep only
// what they cover (visible inside), and the run is laid over the screen. On a GPU renderer
// this is done with custom blend modes; the software renderer has none, so there the run's
// pixels are read back and masked on the CPU. Either way the result is exact, and only the
// box the run covers is cleared, masked and laid over: the targets are as large as the
// largest such box.
//
// What has not changed for a few frames at the bottom of the stack (backdrops, still
// sprites) is drawn once into a cached layer and laid down in one copy; the cache is made
// again only when something in it moves, changes or animates. DrawIfChanged draws nothing
// at all when no picture of the frame differs from the last one it drew, and otherwise draws
// again only the boxes where pictures changed: straight into the window where it keeps its
// picture from one frame to the next (see WindowKeeping), and elsewhere into a copy of the
// window's picture that is then laid over the window whole.
class SceneRenderer {
public:
    SceneRenderer(SDL_Renderer* renderer, std::string assetsRoot);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Draws what the screen shows (bars, scene, toast) into `target` (nullptr: the window),
    // which must be the size of the renderer's output. Does not present.
    void Draw(engine::World& world, const SdlToasts* toasts = nullptr, SDL_Texture* target = nullptr);
    // Draws into the window as Draw does, unless the frame would show exactly what the last
    // frame this drew showed: then nothing is drawn and false is returned (nothing to present).
    bool DrawIfChanged(engine::World& world, const SdlToasts* toasts = nullptr);
    // The next DrawIfChanged draws the whole frame (the window was uncovered or resized).
    void Invalidate() { presentedValid_ = false; }
    // The next DrawIfChanged draws and returns true even if nothing changed (only what changed
    // is drawn again).
    void DrawEvenIfSame() { drawEvenIfSame_ = true; }

    // After SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is made again.
    void RenderReset();

    // Masks on the CPU even where blend modes could do it (tests compare the two).
    void ForceCpuMasks(bool on) { forceCpuMasks_ = on; }
    bool GpuMasks() const { return gpuMasks_ && !forceCpuMasks_; }
    // Whether window frames are drawn straight into a window found to keep its picture.
    WindowKeeping::State Keeping() const { return keeping_.Current(); }

    struct Stats {
        int drawn = 0;       // pictures, texts and particles put on screen
        int maskedRuns = 0;  // runs composited through a mask target
        int cached = 0;      // of `drawn`, those laid down from the cached layer
        bool cacheMade = false;  // the cached layer was drawn again this frame
        int boxes = 0;           // boxes drawn again (0: the whole view)
    };
    const Stats& LastFrame() const { return stats_; }

    ArtCache& Art() { return *art_; }
    TextCache& Texts() { return *text_; }

    // Frames a picture must stay the same before it joins the cached layer.
    static constexpr int kSettleFrames = 3;

private:
    // The art of one object's sprite, resolved once while it stays the same.
    struct ResolvedArt {
        std::string art;
        int width = 0, height = 0;
        engine::Vec2 natural;
        const void* entry = nullptr;
        long generation = -1;
        long seen = 0;
    };
    struct Item {
        enum Kind { Sprite, Image, Text, Particles } kind;
        int order;
        float z;
        size_t index;
        engine::SceneObject* object;
        uint64_t hash = 0;  // what the item shows, where
        // Looked up once a frame (none for texts); valid until the frame ends.
        ResolvedArt* art = nullptr;
        Damage::Box box;  // the pixels it may cover (known when the frame's changes are)
    };
    struct View;
    void Prepare(engine::World& world, const SdlToasts* toasts);
    void Render(const SdlToasts* toasts, SDL_Texture* target);
    size_t UseCachedLayer();
    void EndRender();
    bool FindDamage();
    uint64_t ExtrasHash(const SdlToasts* toasts) const;
    void RenderDamage(const SdlToasts* toasts, SDL_Texture* target);
    void DrawStraight(const SdlToasts* toasts, bool partial, bool probeShown);
    void DrawKept(const SdlToasts* toasts, bool partial);
    SDL_Rect ItemBox(const Item& item);
    bool EnsureScreen();
    void Collect(engine::World& world);
    void DropHidden();
    bool HidesView(const Item& item);
    uint64_t ItemHash(const Item& item, double now) const;
    int StablePrefix() const;
    bool CacheHolds(int count) const;
    void MakeCache(int count);
    void DrawRange(size_t from, size_t to, const View& view);
    void DrawLetterbox(const SDL_Rect& viewport);
    void DrawItem(const Item& item, const View& view, double now);
    void DrawSprite(engine::SceneObject& o, const engine::Sprite& s, ResolvedArt* resolved, const View& view);
    void DrawImage(engine::SceneObject& o, ResolvedArt* resolved, const View& view);
    void DrawText(engine::SceneObject& o, const View& view);
    struct PlacedText;
    bool PlaceText(engine::SceneObject& o, const View& view, PlacedText& placed);
    SDL_Rect TextBox(engine::SceneObject& o);
    void DrawParticles(engine::SceneObject& o, ResolvedArt* resolved, const View& view, double now);
    void DrawMask(engine::SceneObject& o, const View& view, int blendMode);
    void DrawPicture(const std::string& art, engine::Vec2 centre, engine::Vec2 size, float rotation,
                     const engine::Color& color, bool flipX, bool flipY, const View& view, int blendMode,
                     ResolvedArt* resolved = nullptr);
    // Through `resolved` (one picture of an object), art is looked up only when it changes.
    SDL_Texture* ArtTexture(const std::string& art, int width, int height, ResolvedArt* resolved);
    std::optional<engine::Vec2> NaturalSize(const std::string& art, ResolvedArt* resolved);
    // A masked run: the pictures from..to, cut (or shown) by the masks that act on their orders.
    void DrawMaskedRun(size_t from, size_t to, bool inside, const std::vector<engine::SceneObject*>& masks,
                       const View& view, double now);
    bool RunBox(size_t from, size_t to, bool inside, const std::vector<engine::SceneObject*>& masks,
                const View& local, SDL_Rect& box);
    // The pixels of the viewport (from its top left) that any of the masks can cover.
    bool MaskReach(const std::vector<engine::SceneObject*>& masks, const View& local, SDL_Rect& reach);
    void DrawToast(const SdlToasts& toasts, const View& view);
    void UseFrameTarget(const View& view);
    void Prewarm(engine::World& world, const View& view);
    bool EnsureTargets(int width, int height);
    bool EnsureUpload();
    void ClearBox(SDL_Texture* target, const SDL_Rect& box);

    SDL_Renderer* renderer_;
    std::unique_ptr<ArtCache> art_;
    std::unique_ptr<TextCache> text_;
    SDL_Texture* frameTarget_ = nullptr;
    SDL_Texture* content_ = nullptr;  // a masked run
    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* upload_ = nullptr;   // CPU path result (made when first wanted)
    int targetW_ = 0, targetH_ = 0;
    bool gpuMasks_ = false;
    bool forceCpuMasks_ = false;
    int cutMode_ = 0, keepMode_ = 0, premultipliedMode_ = 0;
    std::vector<uint32_t> contentPixels_;
    // Mask coverage read back in this frame where the masks reach, and for which masks.
    struct CpuMasks {
        std::vector<engine::SceneObject*> masks;
        Damage::Box reach;
        std::vector<uint32_t> pixels;
    };
    const CpuMasks& CpuCoverage(const std::vector<engine::SceneObject*>& masks, const View& local);
    CpuMasks cpuMasks_[2];
    int nextCpuMasks_ = 0;
    std::vector<engine::SceneObject*> acting_;  // the masks that act on the run being drawn
    Stats stats_;
    std::unique_ptr<View> view_;
    double now_ = 0;
    // This frame's pictures (kept between frames so that a frame allocates nothing).
    std::vector<Item> items_;
    std::vector<engine::SceneObject*> masks_;
    std::vector<engine::SceneObject*> previousObjects_;
    std::vector<uint64_t> previousHashes_;
    std::vector<int> stable_, previousStable_;
    size_t collected_ = 0;
    uint64_t frameHash_ = 0;
    uint64_t extrasHash_ = 0;  // this frame's view, masks and toast (ExtrasHash)
    // The cached layer: the first cacheCount_ pictures of the stack over the backdrop.
    SDL_Texture* cache_ = nullptr;
    int cacheW_ = 0, cacheH_ = 0;
    std::vector<uint64_t> cacheHashes_;
    int cacheDrawn_ = 0;
    uint64_t presentedHash_ = 0;
    bool presentedValid_ = false;
    bool drawEvenIfSame_ = false;
    std::unordered_map<const void*, ResolvedArt> resolved_;
    // The window's picture, and where each picture of it lay (by ArtSlot key), for drawing
    // only what changed.
    SDL_Texture* screen_ = nullptr;
    int screenW_ = 0, screenH_ = 0;
    bool screenValid_ = false;
    struct Placed {
        uint64_t hash;
        Damage::Box box;
        long frame;
    };
    std::unordered_map<const void*, Placed> placed_;
    uint64_t screenExtras_ = 0;  // masks, toast and view as last drawn
    long lastWindowFrame_ = -1;
    Damage damage_;
    WindowKeeping keeping_;
    bool straightFrame_ = false;  // drawing straight into the window
    Damage::Box frameClip_;  // the box being drawn again (empty: the whole view)
    long frames_ = 0;
    std::string warmedScene_;
    float warmedScale_ = 0;
};

}  // namespace platform::sdl
