/*
 * Sends each stack item to the drawer of its kind and works out which pixels it may cover. Draw
 * first drops items outside the box being redrawn, then goes through DrawInScroll if an ancestor
 * is a scroll view, and ends in DrawUnclipped. The boxes from Box feed the change tracking, which
 * stores them in the items for Draw to test later.
 */
#include "platform/sdl/item_drawer.h"

#include <SDL2/SDL.h>

#include <cmath>

#include "engine/scene_object.h"
#include "platform/sdl/draw_stack.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"

namespace platform::sdl {
using engine::SceneObject;
using engine::Vec3;

// Members are built in the order the header declares them; pictures_ must stay ahead of
// particles_, which is handed it.
ItemDrawer::ItemDrawer(SDL_Renderer* renderer, SceneArt& art, RenderFrame& frame)
    : renderer_(renderer),
      art_(art),
      frame_(frame),
      pictures_(renderer, art, frame),
      texts_(renderer, art.Texts(), frame),
      particles_(pictures_, art) {}

void ItemDrawer::Draw(const StackItem& item, const RenderView& view) {
    // Drawing one changed box again, a picture that lies wholly outside it is not drawn.
    const Damage::Box& clip = frame_.clip;
    // A width of 0 means no redraw box is set. Otherwise item.box must already be filled in for
    // this frame. Boxes that only touch do not overlap: one covering 0 to 10 is skipped for a clip
    // starting at 10.
    if (clip.w > 0) {
        const Damage::Box& b = item.box;
        if (b.x >= clip.x + clip.w || clip.x >= b.x + b.w || b.y >= clip.y + clip.h || clip.y >= b.y + b.h) return;
    }
    // What lies under a scroll view's content shows only inside the (nearest) view's box. Done
    // here so that masked runs, drawn into their own target, are clipped as well.
    for (const SceneObject* p = item.object->Parent(); p; p = p->Parent())
        if (p->GetScrollView()) return DrawInScroll(*p, item, view);
    DrawUnclipped(item, view);
}

void ItemDrawer::DrawInScroll(const SceneObject& scroll, const StackItem& item, const RenderView& view) {
    const engine::ScrollView& sv = *scroll.GetScrollView();
    const Vec3 c = scroll.Position(), s = scroll.WorldScale();
    const float hw = sv.size.x * std::fabs(s.x) / 2, hh = sv.size.y * std::fabs(s.y) / 2;
    // World y points up and screen y down, so the top left corner takes plus hh.
    const SDL_FPoint a = view.Screen({c.x - hw, c.y + hh}), b = view.Screen({c.x + hw, c.y - hh});
    const SDL_Rect box{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                       static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
    SDL_Rect before{}, clip = box;
    const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
    if (hadClip) {
        SDL_RenderGetClipRect(renderer_, &before);
        // Narrows a clip already in force instead of replacing it: 0 to 100 within 60 to 200
        // leaves 60 to 100. Returning here needs no restore, as the clip is still unchanged.
        if (!SDL_IntersectRect(&box, &before, &clip)) return;
    }
    if (clip.w <= 0 || clip.h <= 0) return;
    SDL_RenderSetClipRect(renderer_, &clip);
    DrawUnclipped(item, view);
    SDL_RenderSetClipRect(renderer_, hadClip ? &before : nullptr);
}

// The component pointers are used unchecked: Collect adds an item only when its object has that
// component, so it must still be there when drawn.
void ItemDrawer::DrawUnclipped(const StackItem& item, const RenderView& view) {
    SceneObject& o = *item.object;
    switch (item.kind) {
        case StackItem::Sprite: pictures_.DrawSprite(o, *o.GetSprite(), item.art, view); break;
        case StackItem::Image: pictures_.DrawImage(o, item.art, view); break;
        case StackItem::Text: texts_.DrawText(o, view); break;
        case StackItem::Particles: particles_.Draw(o, item.art, view, frame_.now); break;
    }
}

// Must not come out too small: pixels outside the box are neither marked for redrawing nor
// considered by the skip in Draw.
SDL_Rect ItemDrawer::Box(const StackItem& item, const RenderView& view) {
    SceneObject& o = *item.object;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const SDL_FPoint at = view.Screen({p.x, p.y});
    switch (item.kind) {
        case StackItem::Sprite: {
            const auto natural = art_.NaturalSize(o.GetSprite()->art, item.art);
            if (!natural) return {};
            return Covered(at, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), view.ppu);
        }
        case StackItem::Image: {
            const engine::UiImage& img = *o.GetUiImage();
            return Covered(at, {img.size.x * scale.x, img.size.y * scale.y}, o.Rotation(), view.ppu);
        }
        case StackItem::Text: return texts_.TextBox(o, view);
        case StackItem::Particles: return ParticleDrawer::Reach(o, view);
    }
    return {};
}

}  // namespace platform::sdl
