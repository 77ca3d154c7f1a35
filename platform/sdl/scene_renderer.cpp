#include "platform/sdl/scene_renderer.h"

#include <SDL2/SDL.h>

#include "engine/world.h"
#include "platform/sdl/sdl_toasts.h"

namespace platform::sdl {

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer),
      art_(renderer, std::move(assetsRoot)),
      items_(renderer, art_, frame_),
      masks_(renderer, items_, frame_),
      cache_(renderer, frame_),
      screen_(renderer),
      presenter_(renderer) {
    frame_.presenter = &presenter_;
}

SceneRenderer::~SceneRenderer() { RenderReset(); }

void SceneRenderer::RenderReset() {
    art_.Reset();
    masks_.Reset();
    cache_.Drop();
    screen_.Drop();
    changes_.Reset();
    presentedValid_ = false;
    keeping_.Reset();
}

void SceneRenderer::Prepare(engine::World& world, const SdlToasts* toasts) {
    ++frame_.number;
    view_.camera = world.GetInput().GetCamera();
    view_.viewport = {view_.camera.ViewportX(), view_.camera.ViewportY(), view_.camera.ViewportWidth(),
                      view_.camera.ViewportHeight()};
    view_.ppu = view_.camera.Scale();
    view_.offsetX = view_.offsetY = 0;
    art_.BeginFrame(world, view_.ppu, frame_.number);
    stack_.Collect(world, art_);
    stack_.DropHidden(art_, view_);
    masks_.NewFrame();
    frame_.now = world.Time();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    changes_.Hash(stack_, view_, art_, toasts, frame_.now, w, h);
}

void SceneRenderer::Draw(engine::World& world, const SdlToasts* toasts, SDL_Texture* target) {
    Prepare(world, toasts);
    presenter_.ShowPending();
    Render(toasts, target);
    // What the window shows is no longer known to be the last frame.
    if (target) presentedValid_ = false;
}

bool SceneRenderer::DrawIfChanged(engine::World& world, const SdlToasts* toasts) {
    Prepare(world, toasts);
    const bool partial = changes_.FindDamage(stack_, view_, items_, frame_.number);
    // Up to here nothing touched the window, which may still be filling in the last frame.
    presenter_.ShowPending();
    const bool windowKnown = presentedValid_;
    const bool probeShown = keeping_.Check(renderer_);
    const bool same =
        presentedValid_ && changes_.FrameHash() == presentedHash_ && !probeShown && !drawEvenIfSame_;
    drawEvenIfSame_ = false;
    if (same) {
        presenter_.Skipped();
        art_.EndFrame();
        return false;
    }
    if (keeping_.Current() != WindowKeeping::State::Lost) {
        // While it is not known yet, frames are drawn whole, which is right either way.
        DrawStraight(toasts, keeping_.Kept() && partial && windowKnown, probeShown);
    } else if (screen_.Ensure()) {
        DrawKept(toasts, partial);
    } else {
        Render(toasts, nullptr);
    }
    keeping_.Leave(renderer_, view_.viewport.x, view_.viewport.y);
    presentedHash_ = changes_.FrameHash();
    presentedValid_ = true;
    return true;
}

void SceneRenderer::DrawStraight(const SdlToasts* toasts, bool partial, bool probeShown) {
    // Straight into the window: only the boxes that changed once it is known to hold the last
    // frame, the whole frame until then. The window's copy is not needed; the cached layer is,
    // since every box lays what is still under it in one plain copy instead of drawing it again
    // (the menu's backdrop under its pulsing button: an eighth of the idle menu's time).
    screen_.Drop();
    if (partial) {
        const SDL_Rect& vp = view_.viewport;
        if (probeShown) changes_.Damaged().Add({vp.x, vp.y, 1, 1});
        RenderDamage(toasts, nullptr);
    } else {
        Render(toasts, nullptr);
    }
}

void SceneRenderer::DrawKept(const SdlToasts* toasts, bool partial) {
    if (partial && screen_.Valid()) {
        RenderDamage(toasts, screen_.Texture());
    } else {
        Render(toasts, screen_.Texture());
        screen_.SetValid();
    }
    screen_.LayOver();
}

void SceneRenderer::Render(const SdlToasts* toasts, SDL_Texture* target) {
    frame_.stats = {};
    frame_.target = target;
    const size_t first = UseCachedLayer();
    SDL_SetRenderTarget(renderer_, target);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A clear costs far less than filling the view: the backdrop's colour everywhere, then
    // the letterbox bars beside the view.
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderClear(renderer_);
    DrawLetterbox(view_.viewport);
    if (first > 0) {
        SDL_RenderCopy(renderer_, cache_.Texture(), nullptr, &view_.viewport);
        frame_.stats.drawn += cache_.Drawn();
        frame_.stats.cached = cache_.Drawn();
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UseFrameTarget(renderer_, frame_, view_);
    masks_.DrawRange(stack_, first, stack_.items.size(), view_);
    if (toasts) items_.Texts().DrawToast(*toasts, view_);
    EndRender();
}

void SceneRenderer::RenderDamage(const SdlToasts* toasts, SDL_Texture* target) {
    frame_.stats = {};
    frame_.target = target;
    const size_t first = UseCachedLayer();
    for (const Damage::Box& b : changes_.Damaged().Boxes()) {
        frame_.clip = b;
        const SDL_Rect clip{b.x, b.y, b.w, b.h};
        SwitchTarget(renderer_, target, &clip);
        LayBackground(clip, first);
        masks_.DrawRange(stack_, first, stack_.items.size(), view_);
        if (toasts) items_.Texts().DrawToast(*toasts, view_);
        ++frame_.stats.boxes;
    }
    frame_.clip = {};
    EndRender();
}

void SceneRenderer::LayBackground(const SDL_Rect& box, size_t cached) {
    // What lies under the pictures drawn again: the cached layer's pixels, or the backdrop.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    if (cached > 0) {
        const SDL_Rect from{box.x - view_.viewport.x, box.y - view_.viewport.y, box.w, box.h};
        SDL_RenderCopy(renderer_, cache_.Texture(), &from, &box);
    } else {
        SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
        SDL_RenderFillRect(renderer_, &box);
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

size_t SceneRenderer::UseCachedLayer() {
    return cache_.Use(stack_, changes_, view_, items_);
}

void SceneRenderer::DrawLetterbox(const SDL_Rect& vp) {
    int w = 0, h = 0;
    if (frame_.target) {
        SDL_QueryTexture(frame_.target, nullptr, nullptr, &w, &h);
    } else {
        SDL_GetRendererOutputSize(renderer_, &w, &h);
    }
    const SDL_Rect bars[4] = {{0, 0, w, vp.y},
                              {0, vp.y + vp.h, w, h - vp.y - vp.h},
                              {0, vp.y, vp.x, vp.h},
                              {vp.x + vp.w, vp.y, w - vp.x - vp.w, vp.h}};
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_RenderFillRect(renderer_, &bar);
}

void SceneRenderer::EndRender() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    art_.EndFrame();
    art_.ForgetIdle();
}

}  // namespace platform::sdl
