#pragma once
#include <SDL2/SDL_rect.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/damage.h"
#include "platform/sdl/render_view.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SceneObject;
}

namespace platform::sdl {

class DrawStack;
class ItemDrawer;

// Draws a range of the stack with its masked sprites cut by their masks. A run of
// consecutive sprites with the same mask interaction is drawn into a target of its own, then
// the enabled sprite masks cut it (visible outside) or keep only what they cover (visible
// inside), and the run is laid over the frame. On a GPU renderer this is done with custom
// blend modes; the software renderer has none, so there the run's pixels are read back and
// masked on the CPU. Either way the result is exact, and only the box the run covers is
// cleared, masked and laid over: the targets are as large as the largest such box.
class MaskCompositor {
public:
    MaskCompositor(SDL_Renderer* renderer, ItemDrawer& items, RenderFrame& frame);
    ~MaskCompositor();
    MaskCompositor(const MaskCompositor&) = delete;
    MaskCompositor& operator=(const MaskCompositor&) = delete;

    // Items from..to of the stack, into the frame's target.
    void DrawRange(const DrawStack& stack, size_t from, size_t to, const RenderView& view);
    // Masks move between frames: what was read of them is forgotten.
    void NewFrame();
    // Every target is gone (the renderer was reset).
    void Reset();

    void ForceCpuMasks(bool on) { forceCpuMasks_ = on; }
    bool GpuMasks() const { return gpuMasks_ && !forceCpuMasks_; }

private:
    using Masks = std::vector<engine::SceneObject*>;
    // One run being drawn: where it lies in the view, and the view drawn into its targets.
    struct Run {
        size_t from, to;
        bool inside;
        const Masks* masks;
        SDL_Rect box;       // in the viewport, from its top left
        SDL_Rect onScreen;  // in the frame's target
        SDL_Rect inTarget;  // in the run's targets
        RenderView at;
    };
    // Mask coverage read back in this frame where the masks reach, and for which masks.
    struct CpuMasks {
        Masks masks;
        Damage::Box reach;
        std::vector<uint32_t> pixels;
    };

    void DrawRun(const DrawStack& stack, size_t from, size_t to, bool inside, const Masks& masks,
                 const RenderView& view);
    void DrawAlone(const DrawStack& stack, const Run& run);
    void CompositeGpu(const DrawStack& stack, const Run& run, const RenderView& view);
    void CompositeCpu(const DrawStack& stack, const Run& run, const RenderView& local, const RenderView& view);
    void ApplyCoverage(const Run& run, const CpuMasks& coverage);
    bool RunBox(const DrawStack& stack, size_t from, size_t to, bool inside, const Masks& masks,
                const RenderView& local, SDL_Rect& box);
    // The pixels of the viewport (from its top left) that any of the masks can cover.
    bool MaskReach(const Masks& masks, const RenderView& local, SDL_Rect& reach);
    const CpuMasks& CpuCoverage(const Masks& masks, const RenderView& local);
    bool EnsureTargets(int width, int height);
    bool EnsureUpload();
    void ClearBox(SDL_Texture* target, const SDL_Rect& box);

    SDL_Renderer* renderer_;
    ItemDrawer& items_;
    RenderFrame& frame_;
    SDL_Texture* content_ = nullptr;  // a masked run
    SDL_Texture* maskTarget_ = nullptr;
    SDL_Texture* upload_ = nullptr;  // CPU path result (made when first wanted)
    int targetW_ = 0, targetH_ = 0;
    bool gpuMasks_ = false;
    bool forceCpuMasks_ = false;
    int cutMode_ = 0, keepMode_ = 0, premultipliedMode_ = 0;
    std::vector<uint32_t> contentPixels_;
    CpuMasks cpuMasks_[2];
    int nextCpuMasks_ = 0;
    Masks acting_;  // the masks that act on the run being drawn
};

}  // namespace platform::sdl
