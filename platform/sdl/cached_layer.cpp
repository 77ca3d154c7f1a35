/*
 * Counts the settled items at the bottom of the draw stack, compares their hashes with those of
 * the picture in the texture, and redraws the texture only when the two no longer agree. Use
 * drives this: StablePrefix counts, Holds compares, Make draws and then records the hashes. The
 * hash list is the state they share: its length is what Use returns, and an empty list means the
 * texture has nothing to offer.
 */
#include "platform/sdl/cached_layer.h"

#include <SDL2/SDL.h>

#include "engine/scene_object.h"
#include "platform/sdl/draw_stack.h"
#include "platform/sdl/frame_changes.h"
#include "platform/sdl/item_drawer.h"
#include "platform/sdl/render_view.h"

namespace platform::sdl {

CachedLayer::~CachedLayer() { Drop(); }

void CachedLayer::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    hashes_.clear();
}

size_t CachedLayer::Use(const DrawStack& stack, const FrameChanges& changes, const RenderView& view,
                        ItemDrawer& items) {
    const int settled = StablePrefix(stack, changes);
    // More items settling does not by itself cause a redraw: with 4 hashes held and 6 items
    // settled, the layer stays at 4 while those 4 match.
    if (!Holds(stack, settled, view)) {
        hashes_.clear();
        // With 0 or 1 settled items the list stays empty and Use returns 0, as it does when Make
        // gets no texture.
        if (settled >= 2) Make(stack, settled, view, items);
    }
    return hashes_.size();
}

int CachedLayer::StablePrefix(const DrawStack& stack, const FrameChanges& changes) const {
    int count = 0;
    for (size_t i = 0; i < stack.items.size(); ++i) {
        const StackItem& item = stack.items[i];
        // The count ends at the first item that fails, since one above it would be drawn beneath
        // it if it joined the layer. With items 0 to 2 settled, 3 moving and 4 settled, the count
        // is 3.
        if (changes.Settled(i) < kSettleFrames || item.kind == StackItem::Particles) break;
        if (item.kind == StackItem::Sprite && item.object->GetSprite()->mask != engine::MaskInteraction::None) break;
        ++count;
    }
    return count;
}

bool CachedLayer::Holds(const DrawStack& stack, int count, const RenderView& view) const {
    const SDL_Rect& vp = view.viewport;
    if (!texture_ || width_ != vp.w || height_ != vp.h || hashes_.empty()) return false;
    if (hashes_.size() > static_cast<size_t>(count)) return false;
    for (size_t i = 0; i < hashes_.size(); ++i)
        if (hashes_[i] != stack.items[i].hash) return false;
    return true;
}

bool CachedLayer::EnsureTexture(const RenderView& view) {
    const SDL_Rect& vp = view.viewport;
    if (texture_ && width_ == vp.w && height_ == vp.h) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vp.w, vp.h);
    width_ = texture_ ? vp.w : 0;
    height_ = texture_ ? vp.h : 0;
    hashes_.clear();
    if (!texture_) return false;
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    return true;
}

void CachedLayer::Make(const DrawStack& stack, int count, const RenderView& view, ItemDrawer& items) {
    if (!EnsureTexture(view)) return;
    const RenderView local = view.From(static_cast<float>(view.viewport.x), static_cast<float>(view.viewport.y));
    SDL_Texture* frameTarget = frame_.target;
    // The frame's record of its target must name the texture while the items draw. Only this
    // record is put back below; SDL's own render target is not.
    frame_.target = texture_;
    SDL_SetRenderTarget(renderer_, texture_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int before = frame_.stats.drawn;
    for (int i = 0; i < count; ++i) items.Draw(stack.items[i], local);
    drawn_ = frame_.stats.drawn - before;
    // Drawing into the texture is kept out of the frame's count: going from 10 to 14 leaves 4 in
    // drawn_ and 10 in the stats.
    frame_.stats.drawn = before;
    frame_.target = frameTarget;
    hashes_.resize(count);
    for (int i = 0; i < count; ++i) hashes_[i] = stack.items[i].hash;
    frame_.stats.cacheMade = true;
}

}  // namespace platform::sdl
