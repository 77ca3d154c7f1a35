#include "platform/sdl/mask_compositor.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "engine/scene_object.h"
#include "platform/sdl/draw_stack.h"
#include "platform/sdl/item_drawer.h"
#include "platform/sdl/scene_art.h"

namespace platform::sdl {
using engine::SceneObject;
using engine::Vec3;

namespace {
SDL_BlendMode Compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}

engine::MaskInteraction MaskOf(const StackItem& item) {
    if (item.kind != StackItem::Sprite) return engine::MaskInteraction::None;
    return item.object->GetSprite()->mask;
}
}  // namespace

MaskCompositor::MaskCompositor(SDL_Renderer* renderer, ItemDrawer& items, RenderFrame& frame)
    : renderer_(renderer), items_(items), frame_(frame) {
    cutMode_ = Compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    keepMode_ = Compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    premultipliedMode_ = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

MaskCompositor::~MaskCompositor() { Reset(); }

void MaskCompositor::Reset() {
    for (SDL_Texture** t : {&content_, &maskTarget_, &upload_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    targetW_ = targetH_ = 0;
}

void MaskCompositor::NewFrame() {
    for (CpuMasks& c : cpuMasks_) c.masks.clear();
}

void MaskCompositor::DrawRange(const DrawStack& stack, size_t from, size_t to, const RenderView& view) {
    const std::vector<StackItem>& items = stack.items;
    // Two orders are cut by the same masks when every mask acts on both or on neither.
    auto sameMasks = [&](int a, int b) {
        for (const SceneObject* m : stack.masks)
            if (m->GetSpriteMask()->Affects(a) != m->GetSpriteMask()->Affects(b)) return false;
        return true;
    };
    for (size_t i = from; i < to;) {
        const auto kind = MaskOf(items[i]);
        if (kind == engine::MaskInteraction::None) {
            items_.Draw(items[i], view);
            ++i;
            continue;
        }
        // A run is drawn through one set of masks: neighbours of the same kind that the same masks
        // act on. Orders inside one range share their masks, so runs seldom split.
        const size_t start = i;
        const int first = items[i].order;
        int runOrder = first;
        while (i < to && MaskOf(items[i]) == kind && (items[i].order == runOrder || sameMasks(items[i].order, first))) {
            runOrder = items[i].order;
            ++i;
        }
        acting_.clear();
        for (SceneObject* m : stack.masks)
            if (m->GetSpriteMask()->Affects(first)) acting_.push_back(m);
        const bool inside = kind == engine::MaskInteraction::VisibleInsideMask;
        if (acting_.empty()) {
            // Nothing to cut: outside sprites are whole, inside sprites have nothing to show.
            if (!inside)
                for (size_t k = start; k < i; ++k) items_.Draw(items[k], view);
            continue;
        }
        DrawRun(stack, start, i, inside, acting_, view);
    }
}

void MaskCompositor::DrawRun(const DrawStack& stack, size_t from, size_t to, bool inside, const Masks& masks,
                             const RenderView& view) {
    const SDL_Rect& vp = view.viewport;
    RenderView local = view;
    local.offsetX = static_cast<float>(vp.x);
    local.offsetY = static_cast<float>(vp.y);
    // Everything below happens inside the box the run covers: the targets are as large as the
    // box, and what lies at its top left on screen lies at their top left.
    SDL_Rect box{};
    if (!RunBox(stack, from, to, inside, masks, local, box)) return;
    // Drawing one changed box of the view again: the run's work stays inside it.
    const Damage::Box& clip = frame_.clip;
    const SDL_Rect redrawn{clip.x - vp.x, clip.y - vp.y, clip.w, clip.h};
    if (clip.w > 0 && !SDL_IntersectRect(&box, &redrawn, &box)) return;
    if (!EnsureTargets(box.w, box.h)) {
        if (!inside)
            for (size_t i = from; i < to; ++i) items_.Draw(stack.items[i], view);
        return;
    }
    ++frame_.stats.maskedRuns;
    const Run run{from,
                  to,
                  inside,
                  &masks,
                  box,
                  {box.x + vp.x, box.y + vp.y, box.w, box.h},
                  {0, 0, box.w, box.h},
                  local.From(static_cast<float>(box.x), static_cast<float>(box.y))};
    if (GpuMasks())
        CompositeGpu(stack, run, view);
    else
        CompositeCpu(stack, run, local, view);
}

void MaskCompositor::DrawAlone(const DrawStack& stack, const Run& run) {
    // The run on its own, over transparency. What blending leaves there is premultiplied.
    ClearBox(content_, run.inTarget);
    for (size_t i = run.from; i < run.to; ++i) items_.Draw(stack.items[i], run.at);
}

void MaskCompositor::CompositeGpu(const DrawStack& stack, const Run& run, const RenderView& view) {
    PictureDrawer& pictures = items_.Pictures();
    if (run.inside) {
        // Where any mask is first, so that the run's target is switched to once.
        ClearBox(maskTarget_, run.inTarget);
        for (SceneObject* m : *run.masks) pictures.DrawMask(*m, run.at, SDL_BLENDMODE_BLEND);
    }
    DrawAlone(stack, run);
    if (run.inside) {
        // The run's alpha (and colour, premultiplied) times the masks' coverage.
        SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(keepMode_));
        SDL_RenderCopy(renderer_, maskTarget_, &run.inTarget, &run.inTarget);
    } else {
        for (SceneObject* m : *run.masks) pictures.DrawMask(*m, run.at, cutMode_);
    }
    UseFrameTarget(renderer_, frame_, view);
    SDL_SetTextureBlendMode(content_, static_cast<SDL_BlendMode>(premultipliedMode_));
    SDL_RenderCopy(renderer_, content_, &run.inTarget, &run.onScreen);
}

void MaskCompositor::CompositeCpu(const DrawStack& stack, const Run& run, const RenderView& local,
                                  const RenderView& view) {
    // The masks' coverage before the run's target is switched to.
    const CpuMasks& coverage = CpuCoverage(*run.masks, local);
    DrawAlone(stack, run);
    // Read the run back, mask its pixels with the coverage and lay the result over.
    const SDL_Rect& box = run.box;
    contentPixels_.resize(static_cast<size_t>(box.w) * box.h);
    SDL_RenderReadPixels(renderer_, &run.inTarget, SDL_PIXELFORMAT_ARGB8888, contentPixels_.data(), box.w * 4);
    ApplyCoverage(run, coverage);
    if (!EnsureUpload()) return;
    SDL_UpdateTexture(upload_, &run.inTarget, contentPixels_.data(), box.w * 4);
    UseFrameTarget(renderer_, frame_, view);
    SDL_RenderCopy(renderer_, upload_, &run.inTarget, &run.onScreen);
}

void MaskCompositor::ApplyCoverage(const Run& run, const CpuMasks& coverage) {
    // None beyond the masks' reach.
    const SDL_Rect& box = run.box;
    const Damage::Box& reach = coverage.reach;
    for (int y = 0; y < box.h; ++y) {
        const int ry = box.y + y - reach.y;
        for (int x = 0; x < box.w; ++x) {
            uint32_t& px = contentPixels_[static_cast<size_t>(y) * box.w + x];
            const int rx = box.x + x - reach.x;
            const bool reached = ry >= 0 && ry < reach.h && rx >= 0 && rx < reach.w;
            const uint32_t cover = reached ? coverage.pixels[static_cast<size_t>(ry) * reach.w + rx] >> 24 : 0;
            const uint32_t keep = run.inside ? cover : 255 - cover;
            const uint32_t pa = px >> 24;
            const uint32_t a = (pa * keep + 127) / 255;
            if (a == 0) {
                px = 0;
                continue;
            }
            // Scaling a premultiplied pixel keeps its colour; the upload wants straight alpha.
            auto straight = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + pa / 2) / pa); };
            px = (a << 24) | (straight((px >> 16) & 255) << 16) | (straight((px >> 8) & 255) << 8) | straight(px & 255);
        }
    }
}

bool MaskCompositor::MaskReach(const Masks& masks, const RenderView& local, SDL_Rect& reach) {
    bool any = false;
    SceneArt& art = items_.Art();
    for (SceneObject* m : masks) {
        const engine::SpriteMask& sm = *m->GetSpriteMask();
        const std::string& picture = !sm.art.empty() ? sm.art : (m->GetSprite() ? m->GetSprite()->art : sm.art);
        auto natural = art.NaturalSize(picture);
        if (!natural) continue;
        const Vec3 p = m->Position(), scale = m->WorldScale();
        Grow(reach, any, Covered(local.Screen({p.x, p.y}), {natural->x * scale.x, natural->y * scale.y}, m->Rotation(),
                                 local.ppu));
    }
    const SDL_Rect whole{0, 0, local.viewport.w, local.viewport.h};
    return any && SDL_IntersectRect(&reach, &whole, &reach) == SDL_TRUE;
}

bool MaskCompositor::RunBox(const DrawStack& stack, size_t from, size_t to, bool inside, const Masks& masks,
                            const RenderView& local, SDL_Rect& box) {
    bool any = false;
    SceneArt& art = items_.Art();
    for (size_t i = from; i < to; ++i) {
        SceneObject& o = *stack.items[i].object;
        auto natural = art.NaturalSize(o.GetSprite()->art);
        if (!natural) continue;
        const Vec3 p = o.Position(), scale = o.WorldScale();
        Grow(box, any, Covered(local.Screen({p.x, p.y}), {natural->x * scale.x, natural->y * scale.y}, o.Rotation(),
                               local.ppu));
    }
    if (!any) return false;
    if (inside) {
        // Only where a mask lies can anything show.
        SDL_Rect masked{};
        if (!MaskReach(masks, local, masked) || !SDL_IntersectRect(&box, &masked, &box)) return false;
    }
    const SDL_Rect whole{0, 0, local.viewport.w, local.viewport.h};
    return SDL_IntersectRect(&box, &whole, &box) == SDL_TRUE;
}

// The masks' coverage where they reach, drawn and read back once a frame for each set of masks:
// runs of one frame cut by the same masks (a cake, then its toppings) share it; two are kept, for
// the runs of a second set of masks in between.
const MaskCompositor::CpuMasks& MaskCompositor::CpuCoverage(const Masks& masks, const RenderView& local) {
    for (const CpuMasks& c : cpuMasks_)
        if (!c.masks.empty() && c.masks == masks) return c;
    CpuMasks& c = cpuMasks_[nextCpuMasks_];
    nextCpuMasks_ = 1 - nextCpuMasks_;
    c.masks = masks;
    SDL_Rect reach{};
    if (!MaskReach(masks, local, reach)) reach = {};
    c.reach = {reach.x, reach.y, reach.w, reach.h};
    c.pixels.assign(static_cast<size_t>(reach.w) * reach.h, 0);
    if (reach.w > 0 && reach.h > 0 && EnsureTargets(reach.w, reach.h)) {
        // Drawn into the mask target from the reach's top left.
        const RenderView at = local.From(static_cast<float>(reach.x), static_cast<float>(reach.y));
        const SDL_Rect inTarget{0, 0, reach.w, reach.h};
        ClearBox(maskTarget_, inTarget);
        for (SceneObject* m : masks) items_.Pictures().DrawMask(*m, at, SDL_BLENDMODE_BLEND);
        SDL_RenderReadPixels(renderer_, &inTarget, SDL_PIXELFORMAT_ARGB8888, c.pixels.data(), reach.w * 4);
    }
    return c;
}

bool MaskCompositor::EnsureTargets(int width, int height) {
    // As large as the largest box drawn into them so far: a masked run covers a part of the view.
    if (content_ && width <= targetW_ && height <= targetH_) return true;
    width = std::max(width, targetW_);
    height = std::max(height, targetH_);
    Reset();
    content_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    maskTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!content_ || !maskTarget_) {
        engine::Log::Error(std::string("renderer: no mask targets: ") + SDL_GetError());
        targetW_ = targetH_ = 0;
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    for (SDL_Texture* t : {content_, maskTarget_}) SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    // Blend modes beyond the standard ones are a renderer's option; the software one has none.
    // (Each is set again where it is used.)
    gpuMasks_ = SDL_SetTextureBlendMode(content_, static_cast<SDL_BlendMode>(premultipliedMode_)) == 0 &&
                SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(cutMode_)) == 0 &&
                SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(keepMode_)) == 0;
    return true;
}

bool MaskCompositor::EnsureUpload() {
    // Only masking on the CPU lays its result over from here; a window-sized texture that GPU
    // masking would never touch is not made.
    if (upload_) return true;
    upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, targetW_, targetH_);
    if (!upload_) {
        engine::Log::Error(std::string("renderer: no mask upload texture: ") + SDL_GetError());
        return false;
    }
    SDL_SetTextureScaleMode(upload_, SDL_ScaleModeNearest);
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    return true;
}

void MaskCompositor::ClearBox(SDL_Texture* target, const SDL_Rect& box) {
    SwitchTarget(renderer_, target, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

}  // namespace platform::sdl
