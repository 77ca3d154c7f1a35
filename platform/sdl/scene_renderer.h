#pragma once
#include <cstdint>
#include <string>

#include "platform/sdl/cached_layer.h"
#include "platform/sdl/draw_stack.h"
#include "platform/sdl/frame_changes.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/item_drawer.h"
#include "platform/sdl/mask_compositor.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"
#include "platform/sdl/window_copy.h"
#include "platform/sdl/window_keeping.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace engine {
class World;
}

namespace platform::sdl {

class ArtCache;
class TextCache;
class SdlToasts;

// Draws the scene graph with SDL_Renderer: every active object's sprite, UI image, UI text
// and particles, sorted by sorting order (then nearer z on top, then scene order, the same
// rule the pointer uses to pick), inside the camera's letterboxed viewport.
//
// It ties its parts together: DrawStack gathers what to draw from the world, FrameChanges
// decides what changed, ItemDrawer draws sprites, images, texts and particles (textures from
// SceneArt), MaskCompositor draws masked runs, CachedLayer holds the still bottom of the
// stack. DrawIfChanged draws nothing at all when no picture of the frame differs from the
// last one it drew, and otherwise draws again only the boxes where pictures changed:
// straight into the window where it keeps its picture from one frame to the next (see
// WindowKeeping), and elsewhere into a WindowCopy that is then laid over the window whole.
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
    // Shows what DrawIfChanged drew into the window. Where GL draws on the CPU the frame is
    // shown just before the next one is drawn (see FramePresenter).
    void Present() { presenter_.Submit(); }
    // A frame presented is not on the window yet.
    bool FramePending() const { return presenter_.Pending(); }
    // The next DrawIfChanged draws the whole frame (the window was uncovered or resized).
    void Invalidate() { presentedValid_ = false; }
    // The next DrawIfChanged draws and returns true even if nothing changed (only what changed
    // is drawn again).
    void DrawEvenIfSame() { drawEvenIfSame_ = true; }

    // After SDL_RENDER_TARGETS_RESET or SDL_RENDER_DEVICE_RESET: every texture is made again.
    void RenderReset();

    // Masks on the CPU even where blend modes could do it (tests compare the two).
    void ForceCpuMasks(bool on) { masks_.ForceCpuMasks(on); }
    bool GpuMasks() const { return masks_.GpuMasks(); }
    // Whether window frames are drawn straight into a window found to keep its picture.
    WindowKeeping::State Keeping() const { return keeping_.Current(); }

    using Stats = RenderStats;
    const Stats& LastFrame() const { return frame_.stats; }

    ArtCache& Art() { return art_.Cache(); }
    // Gets a coming scene's pictures ready while the open one is still drawn (World::SetSceneWarmup).
    engine::SceneWarmup& Warmup() { return art_; }
    TextCache& Texts() { return art_.Texts(); }

    // Frames a picture must stay the same before it joins the cached layer.
    static constexpr int kSettleFrames = CachedLayer::kSettleFrames;

private:
    void Prepare(engine::World& world, const SdlToasts* toasts);
    void DrawStraight(const SdlToasts* toasts, bool partial, bool probeShown);
    void DrawKept(const SdlToasts* toasts, bool partial);
    void Render(const SdlToasts* toasts, SDL_Texture* target);
    void RenderDamage(const SdlToasts* toasts, SDL_Texture* target);
    size_t UseCachedLayer();
    void LayBackground(const SDL_Rect& box, size_t cached);
    void DrawLetterbox(const SDL_Rect& viewport);
    void EndRender();

    SDL_Renderer* renderer_;
    SceneArt art_;
    RenderFrame frame_;
    RenderView view_;
    DrawStack stack_;
    FrameChanges changes_;
    ItemDrawer items_;
    MaskCompositor masks_;
    CachedLayer cache_;
    WindowCopy screen_;
    WindowKeeping keeping_;
    FramePresenter presenter_;
    uint64_t presentedHash_ = 0;
    bool presentedValid_ = false;
    bool drawEvenIfSame_ = false;
};

}  // namespace platform::sdl
