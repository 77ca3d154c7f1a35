/*
 * Builds the bottom-to-top list of what a frame draws, then cuts away what cannot be seen. Collect
 * must run first, because DropHidden relies on its sorting: it walks down from the top and erases
 * everything beneath the first item HidesView accepts. Items point at scene objects and art slots,
 * so a list is good for one frame only.
 */
#include "platform/sdl/draw_stack.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"

namespace platform::sdl {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

void DrawStack::Collect(engine::World& world, SceneArt& art) {
    items.clear();
    masks.clear();
    collected_ = 0;
    world.ScanObjects([&](SceneObject& o) {
        // Counted before the skip below, so the index is the scan position even when inactive
        // objects lie in between.
        const size_t index = ++collected_;
        if (o.Destroyed() || !o.ActiveInHierarchy()) return;
        const float z = o.Position().z;
        if (auto* s = o.GetSprite(); s && s->visible && !s->art.empty())
            items.push_back({StackItem::Sprite, s->order, z, index, &o, 0, art.Slot(ArtSlot(o, 0))});
        if (auto* i = o.GetUiImage())
            items.push_back({StackItem::Image, i->order, z, index, &o, 0, art.Slot(ArtSlot(o, 1))});
        if (auto* t = o.GetUiText(); t && !t->text.empty()) items.push_back({StackItem::Text, t->order, z, index, &o});
        if (auto* p = o.GetParticleEffect(); p && p->playing && p->count > 0)
            items.push_back({StackItem::Particles, p->order, z, index, &o, 0, art.Slot(ArtSlot(o, 2))});
        if (auto* m = o.GetSpriteMask(); m && m->enabled) masks.push_back(&o);
    });
    // Higher order on top; at equal order the nearer object (smaller z: the camera looks along
    // +z) is on top; then later in the scene on top. Mostly the scene's order is already so.
    auto below = [](const StackItem& a, const StackItem& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    };
    // One object can add several items with the same z and index. If their orders match too, the
    // stable sort keeps them as added: sprite, image, text, particles.
    if (!std::is_sorted(items.begin(), items.end(), below)) std::stable_sort(items.begin(), items.end(), below);
}

void DrawStack::DropHidden(SceneArt& art, const RenderView& view) {
    // With three items this tests 2, then 1. Item 0 is left out because nothing lies beneath it.
    for (size_t i = items.size(); i-- > 1;)
        if (HidesView(items[i], art, view)) {
            items.erase(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

// Any doubt gives false, which merely costs drawing hidden items; a wrong true would make visible
// ones vanish.
bool DrawStack::HidesView(const StackItem& item, SceneArt& art, const RenderView& view) {
    SceneObject& o = *item.object;
    // Whole turns pass (720 leaves 0), but 90 is refused: the edge test below assumes an unrotated
    // box.
    if (std::fmod(o.Rotation(), 360.0f) != 0) return false;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (p->GetScrollView()) return false;  // clipped to the view's box
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const std::string* picture = nullptr;
    Vec2 size;
    int width = 0, height = 0;
    if (item.kind == StackItem::Image) {
        const engine::UiImage& img = *o.GetUiImage();
        if (img.art.empty() || img.fillAmount < 1 || img.color.a < 1) return false;
        picture = &img.art;
        size = {img.size.x * scale.x, img.size.y * scale.y};
        if (!art.NaturalSize(img.art, item.art)) return false;
        const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
        width = static_cast<int>(std::ceil(std::fabs(img.size.x) * view.ppu * grow));
        height = static_cast<int>(std::ceil(std::fabs(img.size.y) * view.ppu * grow));
    } else if (item.kind == StackItem::Sprite) {
        const engine::Sprite& s = *o.GetSprite();
        if (s.mask != engine::MaskInteraction::None || s.color.a < 1) return false;
        picture = &s.art;
        const auto natural = art.NaturalSize(s.art, item.art);
        if (!natural) return false;
        size = {natural->x * scale.x, natural->y * scale.y};
        // The larger axis scale sets one factor for both sides, so a sprite scaled 2 by 3 asks for
        // 3 and keeps its proportions.
        const float grow = RasterFactor(std::max(std::fabs(size.x) / natural->x, std::fabs(size.y) / natural->y));
        width = static_cast<int>(std::ceil(natural->x * view.ppu * grow));
        height = static_cast<int>(std::ceil(natural->y * view.ppu * grow));
    } else {
        return false;
    }
    const SDL_FPoint at = view.Screen({p.x, p.y});
    const float hw = std::fabs(size.x) * view.ppu / 2, hh = std::fabs(size.y) * view.ppu / 2;
    const SDL_Rect& vp = view.viewport;
    constexpr float kSlack = 0.25f;  // of a pixel: the edge pixels' centres are still covered
    // For a view 800 wide at x 0, a left edge at 0.2 passes and 0.3 fails; a right edge must reach
    // 799.75.
    if (at.x - hw > vp.x + kSlack || at.x + hw < vp.x + vp.w - kSlack || at.y - hh > vp.y + kSlack ||
        at.y + hh < vp.y + vp.h - kSlack)
        return false;
    if (!art.Texture(*picture, width, height, item.art)) return false;
    return SceneArt::Opaque(*item.art);
}

}  // namespace platform::sdl
