#include "platform/sdl/frame_changes.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "engine/scene_object.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/draw_stack.h"
#include "platform/sdl/item_drawer.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/state_hash.h"
#include "platform/shown_text.h"

namespace platform::sdl {
using engine::Color;
using engine::SceneObject;
using engine::Vec3;

namespace {
void AddPlace(StateHash& h, const SceneObject& o) {
    const Vec3 p = o.Position(), s = o.WorldScale();
    h.Add(p.x).Add(p.y).Add(s.x).Add(s.y).Add(o.Rotation());
}
void AddColor(StateHash& h, const Color& c) { h.Add(c.r).Add(c.g).Add(c.b).Add(c.a); }

void AddLook(StateHash& h, const StackItem& item, double now) {
    const SceneObject& o = *item.object;
    switch (item.kind) {
        case StackItem::Sprite: {
            const engine::Sprite& s = *o.GetSprite();
            h.Add(s.art).Add(s.flipX).Add(s.flipY).Add(static_cast<int>(s.mask));
            AddColor(h, s.color);
            break;
        }
        case StackItem::Image: {
            const engine::UiImage& i = *o.GetUiImage();
            h.Add(i.art).Add(i.fillAmount).Add(static_cast<int>(i.fill)).Add(i.size.x).Add(i.size.y);
            AddColor(h, i.color);
            break;
        }
        case StackItem::Text: {
            const engine::UiText& t = *o.GetUiText();
            h.Add(platform::Shown(t.text)).Add(t.size).Add(t.maxWidth).Add(t.underline).Add(static_cast<int>(t.align));
            AddColor(h, t.color);
            break;
        }
        case StackItem::Particles: {
            const engine::ParticleEffect& e = *o.GetParticleEffect();
            h.Add(e.art).Add(e.timesPlayed).Add(e.count).Add(e.lifetime).Add(e.speed).Add(e.gravity).Add(e.size);
            AddColor(h, e.color);
            // Particles move while any is alive; a finished burst shows nothing more.
            if (e.loop || now - e.startedAt <= e.lifetime) h.Add(now - e.startedAt);
            break;
        }
    }
}
}  // namespace

void FrameChanges::Hash(DrawStack& stack, const RenderView& view, const SceneArt& art, const SdlToasts* toasts,
                        double now, int outputW, int outputH) {
    StateHash frame;
    extrasHash_ = ExtrasHash(stack, view, art, toasts);
    frame.Add(outputW).Add(outputH).Add(extrasHash_);
    for (StackItem& item : stack.items) {
        item.hash = ItemHash(item, art, now);
        frame.Add(item.hash);
    }
    frameHash_ = frame.Value();
    CountStable(stack);
}

void FrameChanges::CountStable(const DrawStack& stack) {
    // How long each place of the stack has shown the same picture.
    const std::vector<StackItem>& items = stack.items;
    stable_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        const bool same = i < previousHashes_.size() && previousHashes_[i] == items[i].hash &&
                          previousObjects_[i] == items[i].object;
        stable_[i] = same ? std::min(previousStable_[i] + 1, 1 << 20) : 0;
    }
    previousHashes_.resize(items.size());
    previousObjects_.resize(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        previousHashes_[i] = items[i].hash;
        previousObjects_[i] = items[i].object;
    }
    // previousStable_ holds this frame's counts from here on (Settled).
    std::swap(stable_, previousStable_);
}

uint64_t FrameChanges::ItemHash(const StackItem& item, const SceneArt& art, double now) const {
    const SceneObject& o = *item.object;
    StateHash h;
    h.Add(static_cast<int>(item.kind)).Add(static_cast<const void*>(&o)).Add(item.order).Add(item.z);
    AddPlace(h, o);
    AddLook(h, item, now);
    // The box of a scroll view it shows through.
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (const engine::ScrollView* sv = p->GetScrollView()) {
            AddPlace(h, *p);
            h.Add(sv->size.x).Add(sv->size.y);
            break;
        }
    // Once a stand-in gave way to the whole picture, the item shows something new.
    if (item.art)
        if (const long version = art.Version(*item.art)) h.Add(static_cast<uint64_t>(version));
    return h.Value();
}

uint64_t FrameChanges::ExtrasHash(const DrawStack& stack, const RenderView& view, const SceneArt& art,
                                  const SdlToasts* toasts) const {
    // What is not a picture of its own: the view, masks (and the pictures they cut with), the toast.
    const SDL_Rect& vp = view.viewport;
    StateHash h;
    h.Add(vp.x).Add(vp.y).Add(vp.w).Add(vp.h);
    if (!stack.masks.empty()) h.Add(static_cast<uint64_t>(art.Replacements()));
    for (const SceneObject* m : stack.masks) {
        AddPlace(h, *m);
        const engine::SpriteMask& sm = *m->GetSpriteMask();
        h.Add(sm.art).Add(sm.minOrder).Add(sm.maxOrder);
        h.Add(m->GetSprite() ? std::string_view(m->GetSprite()->art) : std::string_view());
    }
    std::string text;
    float opacity = 0;
    if (toasts && toasts->Current(text, opacity)) h.Add(std::string_view(text)).Add(opacity);
    return h.Value();
}

bool FrameChanges::FindDamage(DrawStack& stack, const RenderView& view, ItemDrawer& items, long number) {
    const SDL_Rect& vp = view.viewport;
    damage_.Reset({vp.x, vp.y, vp.w, vp.h});
    PlaceItems(stack, view, items, number);
    // A change to what is not a picture of its own redraws the whole view.
    const bool extrasSame = extrasHash_ == screenExtras_;
    screenExtras_ = extrasHash_;
    // The boxes are known only from one window frame to the next (a capture came between).
    const bool continuous = lastWindowFrame_ == number - 1;
    lastWindowFrame_ = number;
    if (!continuous) return false;
    // Past about half the view, drawing it whole costs no more.
    return extrasSame && damage_.Area() * 2 < static_cast<int64_t>(vp.w) * vp.h;
}

void FrameChanges::PlaceItems(DrawStack& stack, const RenderView& view, ItemDrawer& items, long number) {
    // Where every picture lies now, and what changed since the window's picture was drawn.
    for (StackItem& item : stack.items) {
        Placed& place = placed_[ArtSlot(*item.object, static_cast<int>(item.kind))];
        if (place.frame == number - 1 && place.hash == item.hash) {
            place.frame = number;
            item.box = place.box;
            continue;
        }
        if (place.frame == number - 1) damage_.Add(place.box);
        const SDL_Rect box = items.Box(item, view);
        damage_.Add({box.x, box.y, box.w, box.h});
        place = {item.hash, {box.x, box.y, box.w, box.h}, number};
        item.box = place.box;
    }
    // Every item has its own key, so when the map holds no more keys than this frame's items
    // nothing went: the walk over all of it is spared.
    for (auto it = placed_.size() > stack.items.size() ? placed_.begin() : placed_.end(); it != placed_.end();) {
        if (it->second.frame != number) {
            if (it->second.frame == number - 1) damage_.Add(it->second.box);  // gone
            it = placed_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace platform::sdl
