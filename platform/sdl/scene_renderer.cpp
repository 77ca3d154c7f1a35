#include "platform/sdl/scene_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/state_hash.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
const SDL_Color kLetterbox{46, 30, 22, 255};
const SDL_Color kBackdrop{0xFF, 0xF4, 0xE3, 255};
// How long a frame may spend making textures of pictures rasterised ahead.
constexpr double kUploadBudgetMs = 3.0;

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Rasterising per drawn size would re-rasterise on every frame of a scale tween; instead
// grown objects get a texture two or four times the natural size, and shrunk ones one of a
// half, a quarter... (never smaller than drawn): a texture many times the size it is drawn
// at costs far more to sample and looks worse.
float RasterFactor(float scale) {
    if (scale <= 0.5f) {
        float factor = 0.5f;
        while (factor > 1.0f / 16 && scale <= factor / 2) factor /= 2;
        return factor;
    }
    if (scale <= 1.25f) return 1.0f;
    if (scale <= 2.5f) return 2.0f;
    return 4.0f;
}

uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

float Random01(uint64_t seed, int particle, int salt) {
    return static_cast<float>(Mix(seed ^ Mix(static_cast<uint64_t>(particle) * 16 + salt)) >> 40) / 16777216.0f;
}

uint64_t NameSeed(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}

Vec2 Rotate(Vec2 p, float degrees) {
    const float r = engine::Radians(degrees), c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

// Some GL renderers keep the last scissor when the same box is set again on another target,
// though the window's scissor is upside down from a texture's: the clip is taken off first.
void SwitchTarget(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect* clip) {
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (clip) SDL_RenderSetClipRect(renderer, clip);
}

// A key for one of an object's pictures (its sprite, image or particles).
const void* ArtSlot(const SceneObject& o, int slot) { return reinterpret_cast<const char*>(&o) + slot; }

SDL_BlendMode Compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}
}  // namespace

struct SceneRenderer::View {
    engine::Camera camera;
    SDL_Rect viewport;
    float offsetX = 0, offsetY = 0;  // subtracted: drawing into a target (the cached layer, a masked run's)
    float ppu = 100;

    SDL_FPoint Screen(Vec2 world) const {
        const Vec2 s = camera.WorldToScreen(world);
        return {s.x - offsetX, s.y - offsetY};
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer),
      art_(std::make_unique<ArtCache>(renderer, std::move(assetsRoot))),
      text_(std::make_unique<TextCache>(renderer)),
      view_(std::make_unique<View>()) {
    cutMode_ = Compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ZERO,
                       SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
    keepMode_ = Compose(SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA, SDL_BLENDFACTOR_ZERO, SDL_BLENDFACTOR_SRC_ALPHA);
    premultipliedMode_ = Compose(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDFACTOR_ONE,
                                 SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA);
}

SceneRenderer::~SceneRenderer() {
    RenderReset();
}

void SceneRenderer::RenderReset() {
    art_->Reset();
    text_->Reset();
    for (SDL_Texture** t : {&content_, &maskTarget_, &upload_, &cache_, &screen_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    targetW_ = targetH_ = 0;
    cacheW_ = cacheH_ = 0;
    screenW_ = screenH_ = 0;
    screenValid_ = false;
    placed_.clear();
    cacheHashes_.clear();
    resolved_.clear();
    presentedValid_ = false;
    keeping_.Reset();
}

bool SceneRenderer::EnsureTargets(int width, int height) {
    // As large as the largest box drawn into them so far: a masked run covers a part of the view.
    if (content_ && width <= targetW_ && height <= targetH_) return true;
    width = std::max(width, targetW_);
    height = std::max(height, targetH_);
    for (SDL_Texture** t : {&content_, &maskTarget_, &upload_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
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

bool SceneRenderer::EnsureUpload() {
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

void SceneRenderer::Collect(engine::World& world) {
    items_.clear();
    masks_.clear();
    collected_ = 0;
    world.ScanObjects([this](SceneObject& o) {
        const size_t index = ++collected_;
        if (o.Destroyed() || !o.ActiveInHierarchy()) return;
        const float z = o.Position().z;
        if (auto* s = o.GetSprite(); s && s->visible && !s->art.empty())
            items_.push_back({Item::Sprite, s->order, z, index, &o, 0, &resolved_[ArtSlot(o, 0)]});
        if (auto* i = o.GetUiImage()) items_.push_back({Item::Image, i->order, z, index, &o, 0, &resolved_[ArtSlot(o, 1)]});
        if (auto* t = o.GetUiText(); t && !t->text.empty()) items_.push_back({Item::Text, t->order, z, index, &o});
        if (auto* p = o.GetParticleEffect(); p && p->playing && p->count > 0)
            items_.push_back({Item::Particles, p->order, z, index, &o, 0, &resolved_[ArtSlot(o, 2)]});
        if (auto* m = o.GetSpriteMask(); m && m->enabled) masks_.push_back(&o);
    });
    // Higher order on top; at equal order the nearer object (smaller z: the camera looks along
    // +z) is on top; then later in the scene on top. Mostly the scene's order is already so.
    auto below = [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    };
    if (!std::is_sorted(items_.begin(), items_.end(), below)) std::stable_sort(items_.begin(), items_.end(), below);
}

namespace {
void AddPlace(StateHash& h, const SceneObject& o) {
    const Vec3 p = o.Position(), s = o.WorldScale();
    h.Add(p.x).Add(p.y).Add(s.x).Add(s.y).Add(o.Rotation());
}
void AddColor(StateHash& h, const Color& c) { h.Add(c.r).Add(c.g).Add(c.b).Add(c.a); }

// The pixel box a picture of `size` world units turned by `rotation` covers around `at`.
SDL_Rect Covered(SDL_FPoint at, Vec2 size, float rotation, float ppu) {
    const float r = engine::Radians(rotation), c = std::fabs(std::cos(r)), s = std::fabs(std::sin(r));
    const float w = std::fabs(size.x) * ppu, h = std::fabs(size.y) * ppu;
    const float hw = (w * c + h * s) / 2 + 2, hh = (w * s + h * c) / 2 + 2;  // a margin for smoothing
    const int x0 = static_cast<int>(std::floor(at.x - hw)), y0 = static_cast<int>(std::floor(at.y - hh));
    return {x0, y0, static_cast<int>(std::ceil(at.x + hw)) - x0, static_cast<int>(std::ceil(at.y + hh)) - y0};
}

void Grow(SDL_Rect& box, bool& any, const SDL_Rect& more) {
    if (!any) {
        box = more;
    } else {
        SDL_Rect u;
        SDL_UnionRect(&box, &more, &u);
        box = u;
    }
    any = true;
}
}  // namespace

uint64_t SceneRenderer::ItemHash(const Item& item, double now) const {
    const SceneObject& o = *item.object;
    StateHash h;
    h.Add(static_cast<int>(item.kind)).Add(static_cast<const void*>(&o)).Add(item.order).Add(item.z);
    AddPlace(h, o);
    switch (item.kind) {
        case Item::Sprite: {
            const engine::Sprite& s = *o.GetSprite();
            h.Add(s.art).Add(s.flipX).Add(s.flipY).Add(static_cast<int>(s.mask));
            AddColor(h, s.color);
            break;
        }
        case Item::Image: {
            const engine::UiImage& i = *o.GetUiImage();
            h.Add(i.art).Add(i.fillAmount).Add(static_cast<int>(i.fill)).Add(i.size.x).Add(i.size.y);
            AddColor(h, i.color);
            break;
        }
        case Item::Text: {
            const engine::UiText& t = *o.GetUiText();
            h.Add(t.text).Add(t.size).Add(t.maxWidth).Add(static_cast<int>(t.align));
            AddColor(h, t.color);
            break;
        }
        case Item::Particles: {
            const engine::ParticleEffect& e = *o.GetParticleEffect();
            h.Add(e.art).Add(e.timesPlayed).Add(e.count).Add(e.lifetime).Add(e.speed).Add(e.gravity).Add(e.size);
            AddColor(h, e.color);
            // Particles move while any is alive; a finished burst shows nothing more.
            if (e.loop || now - e.startedAt <= e.lifetime) h.Add(now - e.startedAt);
            break;
        }
    }
    // The box of a scroll view it shows through.
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (const engine::ScrollView* sv = p->GetScrollView()) {
            AddPlace(h, *p);
            h.Add(sv->size.x).Add(sv->size.y);
            break;
        }
    // Once a stand-in gave way to the whole picture, the item shows something new.
    if (item.art && item.art->entry && item.art->generation == art_->Generation())
        if (const long version = ArtCache::Version(item.art->entry)) h.Add(static_cast<uint64_t>(version));
    return h.Value();
}

void SceneRenderer::UseFrameTarget(const View& view) {
    // Inside the box being drawn again, when only part of the view is.
    const SDL_Rect clip{frameClip_.x, frameClip_.y, frameClip_.w, frameClip_.h};
    SwitchTarget(renderer_, frameTarget_, frameClip_.w > 0 ? &clip : &view.viewport);
}

void SceneRenderer::Prepare(engine::World& world, const SdlToasts* toasts) {
    ++frames_;
    View& view = *view_;
    view.camera = world.GetInput().GetCamera();
    view.viewport = {view.camera.ViewportX(), view.camera.ViewportY(), view.camera.ViewportWidth(),
                     view.camera.ViewportHeight()};
    view.ppu = view.camera.Scale();
    view.offsetX = view.offsetY = 0;

    // A new scene (or window size) rasterises all its pictures at once, hidden ones too, so
    // that a picture appearing later in the scene does not cost a frame.
    if (world.CurrentScene() != warmedScene_ || view.ppu != warmedScale_) {
        art_->NewScene();
        Prewarm(world, view);
        art_->LetGoOfOtherScenes();
        warmedScene_ = world.CurrentScene();
        warmedScale_ = view.ppu;
    }

    // The game's first frame does not wait for big pictures: they come a few frames later.
    art_->SetStandIns(frames_ == 1);
    Collect(world);
    DropHidden();
    for (CpuMasks& c : cpuMasks_) c.masks.clear();  // masks move between frames
    now_ = world.Time();
    // How long each place of the stack has shown the same picture.
    stable_.resize(items_.size());
    StateHash frame;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    extrasHash_ = ExtrasHash(toasts);
    frame.Add(w).Add(h).Add(extrasHash_);
    for (size_t i = 0; i < items_.size(); ++i) {
        Item& item = items_[i];
        item.hash = ItemHash(item, now_);
        const bool same = i < previousHashes_.size() && previousHashes_[i] == item.hash &&
                          previousObjects_[i] == item.object;
        stable_[i] = same ? std::min(previousStable_[i] + 1, 1 << 20) : 0;
        frame.Add(item.hash);
    }
    frameHash_ = frame.Value();
    previousHashes_.resize(items_.size());
    previousObjects_.resize(items_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
        previousHashes_[i] = items_[i].hash;
        previousObjects_[i] = items_[i].object;
    }
    std::swap(stable_, previousStable_);
}

uint64_t SceneRenderer::ExtrasHash(const SdlToasts* toasts) const {
    // What is not a picture of its own: the view, masks (and the pictures they cut with), the toast.
    const SDL_Rect& vp = view_->viewport;
    StateHash h;
    h.Add(vp.x).Add(vp.y).Add(vp.w).Add(vp.h);
    if (!masks_.empty()) h.Add(static_cast<uint64_t>(art_->Replacements()));
    for (const SceneObject* m : masks_) {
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

bool SceneRenderer::DrawIfChanged(engine::World& world, const SdlToasts* toasts) {
    Prepare(world, toasts);
    const bool windowKnown = presentedValid_;
    const bool probeShown = keeping_.Check(renderer_);
    const bool same = presentedValid_ && frameHash_ == presentedHash_ && !probeShown && !drawEvenIfSame_;
    drawEvenIfSame_ = false;
    const bool partial = FindDamage();
    if (same) {
        art_->UploadFinished(kUploadBudgetMs);
        art_->EndFrame();
        text_->EndFrame();
        return false;
    }
    const SDL_Rect& vp = view_->viewport;
    if (keeping_.Current() != WindowKeeping::State::Lost) {
        // While it is not known yet, frames are drawn whole, which is right either way.
        DrawStraight(toasts, keeping_.Kept() && partial && windowKnown, probeShown);
    } else if (EnsureScreen()) {
        DrawKept(toasts, partial);
    } else {
        Render(toasts, nullptr);
    }
    keeping_.Leave(renderer_, vp.x, vp.y);
    presentedHash_ = frameHash_;
    presentedValid_ = true;
    return true;
}

void SceneRenderer::DrawStraight(const SdlToasts* toasts, bool partial, bool probeShown) {
    // Straight into the window: only the boxes that changed once it is known to hold the last
    // frame, the whole frame until then. The window's copy and the cached layer are not needed.
    for (SDL_Texture** t : {&screen_, &cache_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    screenW_ = screenH_ = cacheW_ = cacheH_ = 0;
    screenValid_ = false;
    cacheHashes_.clear();
    straightFrame_ = true;
    if (partial) {
        const SDL_Rect& vp = view_->viewport;
        if (probeShown) damage_.Add({vp.x, vp.y, 1, 1});
        RenderDamage(toasts, nullptr);
    } else {
        Render(toasts, nullptr);
    }
    straightFrame_ = false;
}

void SceneRenderer::DrawKept(const SdlToasts* toasts, bool partial) {
    if (partial && screenValid_) {
        RenderDamage(toasts, screen_);
    } else {
        Render(toasts, screen_);
        screenValid_ = true;
    }
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(screen_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, screen_, nullptr, nullptr);
}

bool SceneRenderer::EnsureScreen() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    if (screen_ && w == screenW_ && h == screenH_) return true;
    if (screen_) SDL_DestroyTexture(screen_);
    screen_ = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                             : nullptr;
    screenW_ = screen_ ? w : 0;
    screenH_ = screen_ ? h : 0;
    // Laid over pixel for pixel: the nearest texel is exact and far cheaper to sample.
    if (screen_) SDL_SetTextureScaleMode(screen_, SDL_ScaleModeNearest);
    screenValid_ = false;
    return screen_ != nullptr;
}

SDL_Rect SceneRenderer::ItemBox(const Item& item) {
    SceneObject& o = *item.object;
    const View& view = *view_;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const SDL_FPoint at = view.Screen({p.x, p.y});
    switch (item.kind) {
        case Item::Sprite: {
            const auto natural = NaturalSize(o.GetSprite()->art, item.art);
            if (!natural) return {};
            return Covered(at, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), view.ppu);
        }
        case Item::Image: {
            const engine::UiImage& img = *o.GetUiImage();
            return Covered(at, {img.size.x * scale.x, img.size.y * scale.y}, o.Rotation(), view.ppu);
        }
        case Item::Text:
            return TextBox(o);
        case Item::Particles: {
            const engine::ParticleEffect& e = *o.GetParticleEffect();
            const float k = (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
            const float t = e.lifetime;
            const float reach = (e.speed * t + 0.5f * std::fabs(e.gravity) * t * t + e.size * 1.3f) * k * view.ppu + 2;
            return {static_cast<int>(std::floor(at.x - reach)), static_cast<int>(std::floor(at.y - reach)),
                    static_cast<int>(std::ceil(2 * reach)), static_cast<int>(std::ceil(2 * reach))};
        }
    }
    return {};
}

bool SceneRenderer::FindDamage() {
    // Where every picture lies now, and what changed since the window's picture was drawn.
    const SDL_Rect& vp = view_->viewport;
    damage_.Reset({vp.x, vp.y, vp.w, vp.h});
    auto add = [this](const SDL_Rect& r) { damage_.Add({r.x, r.y, r.w, r.h}); };
    auto addBox = [this](const Damage::Box& b) { damage_.Add(b); };
    for (Item& item : items_) {
        const void* key = ArtSlot(*item.object, static_cast<int>(item.kind));
        Placed& place = placed_[key];
        if (place.frame == frames_ - 1 && place.hash == item.hash) {
            place.frame = frames_;
            item.box = place.box;
            continue;
        }
        if (place.frame == frames_ - 1) addBox(place.box);
        const SDL_Rect box = ItemBox(item);
        add(box);
        place = {item.hash, {box.x, box.y, box.w, box.h}, frames_};
        item.box = place.box;
    }
    // Every item has its own key, so when the map holds no more keys than this frame's items
    // nothing went: the walk over all of it is spared.
    for (auto it = placed_.size() > items_.size() ? placed_.begin() : placed_.end(); it != placed_.end();) {
        if (it->second.frame != frames_) {
            if (it->second.frame == frames_ - 1) addBox(it->second.box);  // gone
            it = placed_.erase(it);
        } else {
            ++it;
        }
    }
    // A change to what is not a picture of its own redraws the whole view.
    const bool extrasSame = extrasHash_ == screenExtras_;
    screenExtras_ = extrasHash_;
    // The boxes are known only from one window frame to the next (a capture came between).
    const bool continuous = lastWindowFrame_ == frames_ - 1;
    lastWindowFrame_ = frames_;
    if (!continuous) return false;
    // Past about half the view, drawing it whole costs no more.
    return extrasSame && damage_.Area() * 2 < static_cast<int64_t>(vp.w) * vp.h;
}

void SceneRenderer::RenderDamage(const SdlToasts* toasts, SDL_Texture* target) {
    stats_ = {};
    frameTarget_ = target;
    const View& view = *view_;
    const size_t first = UseCachedLayer();
    for (const Damage::Box& b : damage_.Boxes()) {
        frameClip_ = b;
        const SDL_Rect clip{b.x, b.y, b.w, b.h};
        SwitchTarget(renderer_, target, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        if (first > 0) {
            const SDL_Rect from{b.x - view.viewport.x, b.y - view.viewport.y, b.w, b.h};
            SDL_RenderCopy(renderer_, cache_, &from, &clip);
        } else {
            SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
            SDL_RenderFillRect(renderer_, &clip);
        }
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawRange(first, items_.size(), view);
        if (toasts) DrawToast(*toasts, view);
        ++stats_.boxes;
    }
    frameClip_ = {};
    EndRender();
}

void SceneRenderer::Draw(engine::World& world, const SdlToasts* toasts, SDL_Texture* target) {
    Prepare(world, toasts);
    Render(toasts, target);
    // What the window shows is no longer known to be the last frame.
    if (target) presentedValid_ = false;
}

int SceneRenderer::StablePrefix() const {
    // previousStable_ holds this frame's counts (swapped at the end of Prepare).
    int count = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        if (previousStable_[i] < kSettleFrames || item.kind == Item::Particles) break;
        if (item.kind == Item::Sprite && item.object->GetSprite()->mask != engine::MaskInteraction::None) break;
        ++count;
    }
    return count;
}

bool SceneRenderer::CacheHolds(int count) const {
    const SDL_Rect& vp = view_->viewport;
    if (!cache_ || cacheW_ != vp.w || cacheH_ != vp.h || cacheHashes_.empty()) return false;
    if (cacheHashes_.size() > static_cast<size_t>(count)) return false;
    for (size_t i = 0; i < cacheHashes_.size(); ++i)
        if (cacheHashes_[i] != items_[i].hash) return false;
    return true;
}

void SceneRenderer::MakeCache(int count) {
    const SDL_Rect& vp = view_->viewport;
    if (!cache_ || cacheW_ != vp.w || cacheH_ != vp.h) {
        if (cache_) SDL_DestroyTexture(cache_);
        cache_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, vp.w, vp.h);
        cacheW_ = cache_ ? vp.w : 0;
        cacheH_ = cache_ ? vp.h : 0;
        cacheHashes_.clear();
        if (!cache_) return;
        SDL_SetTextureBlendMode(cache_, SDL_BLENDMODE_NONE);
        SDL_SetTextureScaleMode(cache_, SDL_ScaleModeNearest);
    }
    View local = *view_;
    local.offsetX = static_cast<float>(vp.x);
    local.offsetY = static_cast<float>(vp.y);
    SDL_Texture* frame = frameTarget_;
    frameTarget_ = cache_;
    SDL_SetRenderTarget(renderer_, cache_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const int before = stats_.drawn;
    for (int i = 0; i < count; ++i) DrawItem(items_[i], local, now_);
    cacheDrawn_ = stats_.drawn - before;
    stats_.drawn = before;
    frameTarget_ = frame;
    cacheHashes_.resize(count);
    for (int i = 0; i < count; ++i) cacheHashes_[i] = items_[i].hash;
    stats_.cacheMade = true;
}

void SceneRenderer::Render(const SdlToasts* toasts, SDL_Texture* target) {
    stats_ = {};
    frameTarget_ = target;
    const View& view = *view_;

    const size_t first = UseCachedLayer();

    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    // A clear costs far less than filling the view: the backdrop's colour everywhere, then
    // the letterbox bars beside the view.
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderClear(renderer_);
    DrawLetterbox(view.viewport);
    if (first > 0) {
        SDL_RenderCopy(renderer_, cache_, nullptr, &view.viewport);
        stats_.drawn += cacheDrawn_;
        stats_.cached = cacheDrawn_;
    }
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UseFrameTarget(view);
    DrawRange(first, items_.size(), view);
    if (toasts) DrawToast(*toasts, view);
    EndRender();
}

size_t SceneRenderer::UseCachedLayer() {
    // The still bottom of the stack comes from the cached layer, made again when it changed.
    // Drawn straight into a window that keeps its picture (or may), frames are mostly small
    // boxes: there the layer would cost its memory for little.
    if (straightFrame_) return 0;
    const int settled = StablePrefix();
    if (!CacheHolds(settled)) {
        cacheHashes_.clear();
        if (settled >= 2) MakeCache(settled);
    }
    return cacheHashes_.size();
}

void SceneRenderer::EndRender() {
    SDL_RenderSetClipRect(renderer_, nullptr);
    art_->UploadFinished(kUploadBudgetMs);
    art_->EndFrame();
    text_->EndFrame();
    // Objects not drawn for a while let go of their resolved art.
    if (frames_ % 600 == 0)
        std::erase_if(resolved_, [this](const auto& entry) { return frames_ - entry.second.seen > 600; });
}

void SceneRenderer::DrawLetterbox(const SDL_Rect& vp) {
    int w = 0, h = 0;
    if (frameTarget_) {
        SDL_QueryTexture(frameTarget_, nullptr, nullptr, &w, &h);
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

void SceneRenderer::DrawRange(size_t from, size_t to, const View& view) {
    auto maskOf = [this](size_t i) {
        const Item& item = items_[i];
        if (item.kind != Item::Sprite) return engine::MaskInteraction::None;
        return item.object->GetSprite()->mask;
    };
    // Two orders are cut by the same masks when every mask acts on both or on neither.
    auto sameMasks = [this](int a, int b) {
        for (const SceneObject* m : masks_)
            if (m->GetSpriteMask()->Affects(a) != m->GetSpriteMask()->Affects(b)) return false;
        return true;
    };
    for (size_t i = from; i < to;) {
        const auto kind = maskOf(i);
        if (kind == engine::MaskInteraction::None) {
            DrawItem(items_[i], view, now_);
            ++i;
            continue;
        }
        // A run is drawn through one set of masks: neighbours of the same kind that the same masks
        // act on. Orders inside one range share their masks, so runs seldom split.
        const size_t start = i;
        const int first = items_[i].order;
        int runOrder = first;
        while (i < to && maskOf(i) == kind && (items_[i].order == runOrder || sameMasks(items_[i].order, first))) {
            runOrder = items_[i].order;
            ++i;
        }
        acting_.clear();
        for (SceneObject* m : masks_)
            if (m->GetSpriteMask()->Affects(first)) acting_.push_back(m);
        const bool inside = kind == engine::MaskInteraction::VisibleInsideMask;
        if (acting_.empty()) {
            // Nothing to cut: outside sprites are whole, inside sprites have nothing to show.
            if (!inside)
                for (size_t k = start; k < i; ++k) DrawItem(items_[k], view, now_);
            continue;
        }
        DrawMaskedRun(start, i, inside, acting_, view, now_);
    }
}

void SceneRenderer::Prewarm(engine::World& world, const View& view) {
    // Rasterised on the art cache's thread while the scene begins (under its loading screen);
    // what this frame shows is made at once when it is drawn.
    auto warm = [&](const std::string& art, float scaleX, float scaleY) {
        if (art.empty()) return;
        auto natural = art_->NaturalSize(art);
        if (!natural) return;
        const float grow = RasterFactor(std::max(std::fabs(scaleX), std::fabs(scaleY)));
        art_->Prepare(art, static_cast<int>(std::ceil(natural->x * view.ppu * grow)),
                      static_cast<int>(std::ceil(natural->y * view.ppu * grow)));
    };
    world.ScanObjects([&](SceneObject& o) {
        const Vec3 scale = o.WorldScale();
        if (auto* s = o.GetSprite()) warm(s->art, scale.x, scale.y);
        if (auto* m = o.GetSpriteMask()) warm(m->art, scale.x, scale.y);
        if (auto* i = o.GetUiImage(); i && !i->art.empty()) {
            const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
            art_->Prepare(i->art, static_cast<int>(std::ceil(std::fabs(i->size.x) * view.ppu * grow)),
                          static_cast<int>(std::ceil(std::fabs(i->size.y) * view.ppu * grow)));
        }
    });
}

bool SceneRenderer::HidesView(const Item& item) {
    SceneObject& o = *item.object;
    if (std::fmod(o.Rotation(), 360.0f) != 0) return false;
    for (const SceneObject* p = o.Parent(); p; p = p->Parent())
        if (p->GetScrollView()) return false;  // clipped to the view's box
    const View& view = *view_;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const std::string* art = nullptr;
    Vec2 size;
    int width = 0, height = 0;
    if (item.kind == Item::Image) {
        const engine::UiImage& img = *o.GetUiImage();
        if (img.art.empty() || img.fillAmount < 1 || img.color.a < 1) return false;
        art = &img.art;
        size = {img.size.x * scale.x, img.size.y * scale.y};
        if (!NaturalSize(img.art, item.art)) return false;
        const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
        width = static_cast<int>(std::ceil(std::fabs(img.size.x) * view.ppu * grow));
        height = static_cast<int>(std::ceil(std::fabs(img.size.y) * view.ppu * grow));
    } else if (item.kind == Item::Sprite) {
        const engine::Sprite& s = *o.GetSprite();
        if (s.mask != engine::MaskInteraction::None || s.color.a < 1) return false;
        art = &s.art;
        const auto natural = NaturalSize(s.art, item.art);
        if (!natural) return false;
        size = {natural->x * scale.x, natural->y * scale.y};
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
    if (at.x - hw > vp.x + kSlack || at.x + hw < vp.x + vp.w - kSlack || at.y - hh > vp.y + kSlack ||
        at.y + hh < vp.y + vp.h - kSlack)
        return false;
    if (!ArtTexture(*art, width, height, item.art)) return false;
    return ArtCache::Opaque(item.art->entry);
}

void SceneRenderer::DropHidden() {
    // Under the topmost opaque picture that fills the view (a loading screen, a backdrop),
    // nothing shows: it is neither drawn nor rasterised.
    for (size_t i = items_.size(); i-- > 1;)
        if (HidesView(items_[i])) {
            items_.erase(items_.begin(), items_.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}

void SceneRenderer::DrawItem(const Item& item, const View& view, double now) {
    // Drawing one changed box again, a picture that lies wholly outside it is not drawn.
    if (frameClip_.w > 0) {
        const Damage::Box& b = item.box;
        if (b.x >= frameClip_.x + frameClip_.w || frameClip_.x >= b.x + b.w || b.y >= frameClip_.y + frameClip_.h ||
            frameClip_.y >= b.y + b.h)
            return;
    }
    auto draw = [&] {
        switch (item.kind) {
            case Item::Sprite: DrawSprite(*item.object, *item.object->GetSprite(), item.art, view); break;
            case Item::Image: DrawImage(*item.object, item.art, view); break;
            case Item::Text: DrawText(*item.object, view); break;
            case Item::Particles: DrawParticles(*item.object, item.art, view, now); break;
        }
    };
    // What lies under a scroll view's content shows only inside the (nearest) view's box. Done
    // here so that masked runs, drawn into their own target, are clipped as well.
    for (const SceneObject* p = item.object->Parent(); p; p = p->Parent()) {
        const engine::ScrollView* sv = p->GetScrollView();
        if (!sv) continue;
        const Vec3 c = p->Position(), s = p->WorldScale();
        const float hw = sv->size.x * std::fabs(s.x) / 2, hh = sv->size.y * std::fabs(s.y) / 2;
        const SDL_FPoint a = view.Screen({c.x - hw, c.y + hh}), b = view.Screen({c.x + hw, c.y - hh});
        const SDL_Rect box{static_cast<int>(std::floor(a.x)), static_cast<int>(std::floor(a.y)),
                           static_cast<int>(std::ceil(b.x - a.x)), static_cast<int>(std::ceil(b.y - a.y))};
        SDL_Rect before{}, clip = box;
        const bool hadClip = SDL_RenderIsClipEnabled(renderer_);
        if (hadClip) {
            SDL_RenderGetClipRect(renderer_, &before);
            if (!SDL_IntersectRect(&box, &before, &clip)) return;
        }
        if (clip.w <= 0 || clip.h <= 0) return;
        SDL_RenderSetClipRect(renderer_, &clip);
        draw();
        SDL_RenderSetClipRect(renderer_, hadClip ? &before : nullptr);
        return;
    }
    draw();
}

std::optional<Vec2> SceneRenderer::NaturalSize(const std::string& art, ResolvedArt* resolved) {
    if (!resolved) return art_->NaturalSize(art);
    ResolvedArt& r = *resolved;
    r.seen = frames_;
    if (r.art == art && r.generation >= 0) return r.natural;
    auto natural = art_->NaturalSize(art);
    if (!natural) return natural;
    r.art = art;
    r.natural = *natural;
    r.entry = nullptr;
    r.generation = 0;
    return natural;
}

SDL_Texture* SceneRenderer::ArtTexture(const std::string& art, int width, int height, ResolvedArt* resolved) {
    if (!resolved) return art_->Texture(art, width, height);
    ResolvedArt& r = *resolved;
    if (r.entry && r.generation == art_->Generation() && r.width == width && r.height == height && r.art == art)
        return art_->Again(r.entry);
    const void* entry = nullptr;
    SDL_Texture* texture = art_->Texture(art, width, height, &entry);
    if (r.art == art && texture) {
        r.width = width;
        r.height = height;
        r.entry = entry;
        r.generation = art_->Generation();
    }
    return texture;
}

void SceneRenderer::DrawPicture(const std::string& art, Vec2 centre, Vec2 size, float rotation, const Color& color,
                                bool flipX, bool flipY, const View& view, int blendMode, ResolvedArt* resolved) {
    const float w = std::fabs(size.x) * view.ppu, h = std::fabs(size.y) * view.ppu;
    if (w < 0.5f || h < 0.5f || color.a <= 0) return;
    auto natural = NaturalSize(art, resolved);
    if (!natural) return;
    const float grow = RasterFactor(std::max(std::fabs(size.x) / natural->x, std::fabs(size.y) / natural->y));
    SDL_Texture* texture = ArtTexture(art, static_cast<int>(std::ceil(natural->x * view.ppu * grow)),
                                      static_cast<int>(std::ceil(natural->y * view.ppu * grow)), resolved);
    if (!texture) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    SDL_SetTextureBlendMode(texture, static_cast<SDL_BlendMode>(blendMode));
    const SDL_FPoint at = view.Screen(centre);
    const SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    if (flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // An upright, unflipped picture goes the plain way, which the renderer batches best.
    if (flip == SDL_FLIP_NONE && rotation == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.drawn;
}

void SceneRenderer::DrawSprite(SceneObject& o, const engine::Sprite& s, ResolvedArt* resolved, const View& view) {
    auto natural = NaturalSize(s.art, resolved);
    if (!natural) return;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    DrawPicture(s.art, {p.x, p.y}, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), s.color, s.flipX,
                s.flipY, view, SDL_BLENDMODE_BLEND, resolved);
}

void SceneRenderer::DrawMask(SceneObject& o, const View& view, int blendMode) {
    const engine::SpriteMask& m = *o.GetSpriteMask();
    const std::string& art = !m.art.empty() ? m.art : (o.GetSprite() ? o.GetSprite()->art : m.art);
    auto natural = art_->NaturalSize(art);
    if (!natural) return;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    DrawPicture(art, {p.x, p.y}, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), Color{}, false, false,
                view, blendMode);
}

void SceneRenderer::DrawImage(SceneObject& o, ResolvedArt* resolved, const View& view) {
    const engine::UiImage& img = *o.GetUiImage();
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const Vec2 size{img.size.x * scale.x, img.size.y * scale.y};
    const float fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    const float w = std::fabs(size.x) * view.ppu, h = std::fabs(size.y) * view.ppu;
    if (fill <= 0 || w < 0.5f || h < 0.5f || img.color.a <= 0) return;
    const float rotation = o.Rotation();
    const SDL_Color c = ToSdl(img.color);
    SDL_Texture* texture = nullptr;
    int tw = 1, th = 1;
    if (!img.art.empty()) {
        // Made at the image's own size, so that a pulsing button does not re-rasterise.
        const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
        if (NaturalSize(img.art, resolved))
            texture = ArtTexture(img.art, static_cast<int>(std::ceil(std::fabs(img.size.x) * view.ppu * grow)),
                                 static_cast<int>(std::ceil(std::fabs(img.size.y) * view.ppu * grow)), resolved);
        if (!texture) return;
        SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    }
    const SDL_FPoint at = view.Screen({p.x, p.y});

    if (img.fill == engine::FillMethod::Radial && fill < 1.0f) {
        // A pie from the top, clockwise: the centre and the box's edge points along the sweep,
        // with the corners the sweep passes so that the edges stay straight.
        const float hw = std::fabs(size.x) / 2, hh = std::fabs(size.y) / 2;
        auto edge = [&](float degrees) {
            const float r = engine::Radians(degrees);
            const float dx = std::cos(r), dy = std::sin(r);
            const float t = std::min(std::fabs(dx) > 1e-6f ? std::fabs(hw / dx) : 1e9f,
                                     std::fabs(dy) > 1e-6f ? std::fabs(hh / dy) : 1e9f);
            return Vec2{dx * t, dy * t};
        };
        // At most the start, four corners and the end: no list is allocated.
        std::array<float, 6> angles{90.0f};
        size_t count = 1;
        const float end = 90.0f - fill * 360.0f;
        const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
        for (float cr : corners) {
            float d = cr * 180.0f / engine::kPi;
            while (d > 90.0f) d -= 360.0f;
            while (d <= 90.0f - 360.0f) d += 360.0f;
            if (d < 90.0f && d > end) angles[count++] = d;
        }
        std::sort(angles.begin() + 1, angles.begin() + count, std::greater<float>());
        angles[count++] = end;
        auto vertex = [&](Vec2 local) {
            const Vec2 r = Rotate(local, rotation);
            const SDL_FPoint s{at.x + r.x * view.ppu, at.y - r.y * view.ppu};
            float u = (local.x + hw) / (2 * hw), v = (hh - local.y) / (2 * hh);
            if (size.x < 0) u = 1 - u;
            if (size.y < 0) v = 1 - v;
            return SDL_Vertex{s, c, {u, v}};
        };
        std::array<SDL_Vertex, 15> vertices;
        size_t used = 0;
        const SDL_Vertex centre = vertex({0, 0});
        for (size_t i = 1; i < count; ++i) {
            vertices[used++] = centre;
            vertices[used++] = vertex(edge(angles[i - 1]));
            vertices[used++] = vertex(edge(angles[i]));
        }
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(used), nullptr, 0);
        ++stats_.drawn;
        return;
    }

    // Horizontal fills from the left, vertical from the bottom; the part keeps the place it
    // has in the whole picture, also when the picture is turned.
    SDL_Rect src{0, 0, tw, th};
    SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
    SDL_FPoint pivot{w / 2, h / 2};
    if (fill < 1.0f && img.fill == engine::FillMethod::Horizontal) {
        src.w = std::max(1, static_cast<int>(std::lround(tw * fill)));
        dst.w = w * fill;
    } else if (fill < 1.0f && img.fill == engine::FillMethod::Vertical) {
        src.h = std::max(1, static_cast<int>(std::lround(th * fill)));
        src.y = th - src.h;
        dst.h = h * fill;
        dst.y = at.y + h / 2 - dst.h;
        pivot.y = h / 2 - (h - dst.h);
    }
    int flip = SDL_FLIP_NONE;
    if (size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (size.y < 0) flip |= SDL_FLIP_VERTICAL;
    if (texture) {
        SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(texture, c.a);
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_RenderCopyExF(renderer_, texture, &src, &dst, -rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
    } else if (std::fmod(rotation, 360.0f) == 0) {
        // An image without a picture is a plain coloured box.
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
    } else {
        const Vec2 corners[4] = {{-size.x / 2, size.y / 2}, {size.x / 2, size.y / 2}, {size.x / 2, -size.y / 2},
                                 {-size.x / 2, -size.y / 2}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 r = Rotate(corners[i], rotation);
            v[i] = {{at.x + r.x * view.ppu, at.y - r.y * view.ppu}, c, {0, 0}};
        }
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
    }
    ++stats_.drawn;
}

struct SceneRenderer::PlacedText {
    SDL_Texture* texture = nullptr;
    SDL_FRect dst{};
    SDL_FPoint pivot{};  // from dst's top left: the object's place, which it turns about
};

bool SceneRenderer::PlaceText(SceneObject& o, const View& view, PlacedText& placed) {
    const engine::UiText& t = *o.GetUiText();
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const float pixelHeight = t.size * std::fabs(scale.y) * view.ppu;
    if (pixelHeight < 2 || t.color.a <= 0) return false;
    const int align = t.align == engine::TextAlign::Left ? 0 : t.align == engine::TextAlign::Right ? 2 : 1;
    // The picture is made at a whole pixel size; stretch it to the exact one.
    const float k = pixelHeight / std::max(1.0f, std::round(pixelHeight));
    const float across = std::fabs(scale.x) / std::max(1e-6f, std::fabs(scale.y));
    const int boxPixels = t.maxWidth > 0 ? std::max(1, static_cast<int>(t.maxWidth * std::fabs(scale.x) * view.ppu / (k * across)))
                                         : 0;
    const TextCache::Picture pic = text_->Get(t.text, static_cast<int>(std::lround(pixelHeight)), align, boxPixels);
    if (!pic.texture) return false;
    const float w = pic.width * k * across, h = pic.height * k;
    const SDL_FPoint at = view.Screen({p.x, p.y});
    const float left = align == 0 ? at.x : align == 2 ? at.x - w : at.x - w / 2;
    placed = {pic.texture, {left, at.y - h / 2, w, h}, {at.x - left, h / 2}};
    return true;
}

SDL_Rect SceneRenderer::TextBox(SceneObject& o) {
    PlacedText placed;
    if (!PlaceText(o, *view_, placed)) return {};
    // The corners turned about the pivot as DrawText turns them (clockwise on screen by minus
    // the rotation); a margin for smoothing.
    const SDL_FRect& d = placed.dst;
    const float r = -engine::Radians(o.Rotation()), c = std::cos(r), s = std::sin(r);
    const float px = d.x + placed.pivot.x, py = d.y + placed.pivot.y;
    float x0 = px, y0 = py, x1 = px, y1 = py;
    for (const SDL_FPoint corner : {SDL_FPoint{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}}) {
        const float dx = corner.x - px, dy = corner.y - py;
        const float x = px + dx * c - dy * s, y = py + dx * s + dy * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

void SceneRenderer::DrawText(SceneObject& o, const View& view) {
    PlacedText placed;
    if (!PlaceText(o, view, placed)) return;
    const SDL_Color c = ToSdl(o.GetUiText()->color);
    SDL_SetTextureColorMod(placed.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(placed.texture, c.a);
    SDL_RenderCopyExF(renderer_, placed.texture, nullptr, &placed.dst, -o.Rotation(), &placed.pivot, SDL_FLIP_NONE);
    ++stats_.drawn;
}

void SceneRenderer::DrawParticles(SceneObject& o, ResolvedArt* resolved, const View& view, double now) {
    const engine::ParticleEffect& e = *o.GetParticleEffect();
    if (e.lifetime <= 0) return;
    const Vec3 origin = o.Position(), scale = o.WorldScale();
    const float k = (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
    const float elapsed = static_cast<float>(now - e.startedAt);
    // The same object and play give the same particles in every frame: no flicker.
    const uint64_t seed = NameSeed(o.Name()) ^ Mix(static_cast<uint64_t>(e.timesPlayed));
    auto natural = NaturalSize(e.art, resolved);
    if (!natural) return;
    const float longest = std::max(natural->x, natural->y);
    for (int i = 0; i < e.count; ++i) {
        float t = elapsed;
        if (e.loop) {
            t -= Random01(seed, i, 2) * e.lifetime;  // staggered births keep a steady stream
            if (t < 0) continue;
            t = std::fmod(t, e.lifetime);
        } else if (t > e.lifetime) {
            continue;
        }
        const float life = t / e.lifetime;
        const float angle = Random01(seed, i, 0) * 2 * engine::kPi;
        const float speed = e.speed * (0.45f + 0.55f * Random01(seed, i, 1)) * k;
        const Vec2 at{origin.x + std::cos(angle) * speed * t, origin.y + std::sin(angle) * speed * t + 0.5f * e.gravity * k * t * t};
        const float size = e.size * k * (1.0f - 0.4f * life) * (0.7f + 0.6f * Random01(seed, i, 3));
        Color c = e.color;
        c.a *= 1.0f - life * life;
        const float spin = Random01(seed, i, 4) * 360.0f + t * 180.0f;
        DrawPicture(e.art, at, {natural->x / longest * size, natural->y / longest * size}, spin, c, false, false, view,
                    SDL_BLENDMODE_BLEND, resolved);
    }
}


bool SceneRenderer::MaskReach(const std::vector<SceneObject*>& masks, const View& local, SDL_Rect& reach) {
    bool any = false;
    for (SceneObject* m : masks) {
        const engine::SpriteMask& sm = *m->GetSpriteMask();
        const std::string& art = !sm.art.empty() ? sm.art : (m->GetSprite() ? m->GetSprite()->art : sm.art);
        auto natural = art_->NaturalSize(art);
        if (!natural) continue;
        const Vec3 p = m->Position(), scale = m->WorldScale();
        Grow(reach, any, Covered(local.Screen({p.x, p.y}), {natural->x * scale.x, natural->y * scale.y}, m->Rotation(),
                                 local.ppu));
    }
    const SDL_Rect whole{0, 0, local.viewport.w, local.viewport.h};
    return any && SDL_IntersectRect(&reach, &whole, &reach) == SDL_TRUE;
}

bool SceneRenderer::RunBox(size_t from, size_t to, bool inside, const std::vector<SceneObject*>& masks,
                           const View& local, SDL_Rect& box) {
    bool any = false;
    for (size_t i = from; i < to; ++i) {
        SceneObject& o = *items_[i].object;
        auto natural = art_->NaturalSize(o.GetSprite()->art);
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

void SceneRenderer::ClearBox(SDL_Texture* target, const SDL_Rect& box) {
    SwitchTarget(renderer_, target, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderFillRect(renderer_, &box);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

// The masks' coverage where they reach, drawn and read back once a frame for each set of masks:
// runs of one frame cut by the same masks (a cake, then its toppings) share it; two are kept, for
// the runs of a second set of masks in between.
const SceneRenderer::CpuMasks& SceneRenderer::CpuCoverage(const std::vector<SceneObject*>& masks,
                                                          const View& local) {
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
        View at = local;
        at.offsetX += static_cast<float>(reach.x);
        at.offsetY += static_cast<float>(reach.y);
        const SDL_Rect inTarget{0, 0, reach.w, reach.h};
        ClearBox(maskTarget_, inTarget);
        for (SceneObject* m : masks) DrawMask(*m, at, SDL_BLENDMODE_BLEND);
        SDL_RenderReadPixels(renderer_, &inTarget, SDL_PIXELFORMAT_ARGB8888, c.pixels.data(), reach.w * 4);
    }
    return c;
}

void SceneRenderer::DrawMaskedRun(size_t from, size_t to, bool inside, const std::vector<SceneObject*>& masks,
                                  const View& view, double now) {
    const SDL_Rect& vp = view.viewport;
    View local = view;
    local.offsetX = static_cast<float>(vp.x);
    local.offsetY = static_cast<float>(vp.y);
    // Everything below happens inside the box the run covers: the targets are as large as the
    // box, and what lies at its top left on screen lies at their top left.
    SDL_Rect box{};
    if (!RunBox(from, to, inside, masks, local, box)) return;
    // Drawing one changed box of the view again: the run's work stays inside it.
    const SDL_Rect redrawn{frameClip_.x - vp.x, frameClip_.y - vp.y, frameClip_.w, frameClip_.h};
    if (frameClip_.w > 0 && !SDL_IntersectRect(&box, &redrawn, &box)) return;
    if (!EnsureTargets(box.w, box.h)) {
        if (!inside)
            for (size_t i = from; i < to; ++i) DrawItem(items_[i], view, now);
        return;
    }
    ++stats_.maskedRuns;
    const SDL_Rect onScreen{box.x + vp.x, box.y + vp.y, box.w, box.h};
    const SDL_Rect inTarget{0, 0, box.w, box.h};
    View at = local;
    at.offsetX += static_cast<float>(box.x);
    at.offsetY += static_cast<float>(box.y);
    const bool gpu = GpuMasks();

    if (gpu && inside) {
        // Where any mask is first, so that the run's target is switched to once.
        ClearBox(maskTarget_, inTarget);
        for (SceneObject* m : masks) DrawMask(*m, at, SDL_BLENDMODE_BLEND);
    }
    // The masks' coverage before the run's target is switched to, on the CPU path.
    const CpuMasks* coverage = gpu ? nullptr : &CpuCoverage(masks, local);
    // The run on its own, over transparency. What blending leaves there is premultiplied.
    ClearBox(content_, inTarget);
    for (size_t i = from; i < to; ++i) DrawItem(items_[i], at, now);

    if (gpu) {
        if (inside) {
            // The run's alpha (and colour, premultiplied) times the masks' coverage.
            SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(keepMode_));
            SDL_RenderCopy(renderer_, maskTarget_, &inTarget, &inTarget);
        } else {
            for (SceneObject* m : masks) DrawMask(*m, at, cutMode_);
        }
        UseFrameTarget(view);
        SDL_SetTextureBlendMode(content_, static_cast<SDL_BlendMode>(premultipliedMode_));
        SDL_RenderCopy(renderer_, content_, &inTarget, &onScreen);
        return;
    }

    // CPU: read the run back, mask its pixels with the coverage (none beyond the masks' reach),
    // and lay the result over.
    const size_t n = static_cast<size_t>(box.w) * box.h;
    contentPixels_.resize(n);
    SDL_RenderReadPixels(renderer_, &inTarget, SDL_PIXELFORMAT_ARGB8888, contentPixels_.data(), box.w * 4);
    const Damage::Box& reach = coverage->reach;
    for (int y = 0; y < box.h; ++y) {
        const int ry = box.y + y - reach.y;
        for (int x = 0; x < box.w; ++x) {
            uint32_t& px = contentPixels_[static_cast<size_t>(y) * box.w + x];
            const int rx = box.x + x - reach.x;
            const bool reached = ry >= 0 && ry < reach.h && rx >= 0 && rx < reach.w;
            const uint32_t cover =
                reached ? coverage->pixels[static_cast<size_t>(ry) * reach.w + rx] >> 24 : 0;
            const uint32_t keep = inside ? cover : 255 - cover;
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
    if (!EnsureUpload()) return;
    SDL_UpdateTexture(upload_, &inTarget, contentPixels_.data(), box.w * 4);
    UseFrameTarget(view);
    SDL_RenderCopy(renderer_, upload_, &inTarget, &onScreen);
}

void SceneRenderer::DrawToast(const SdlToasts& toasts, const View& view) {
    std::string text;
    float opacity = 0;
    if (!toasts.Current(text, opacity)) return;
    const float ppu = view.ppu;
    const float letter = 0.42f * ppu;
    TextCache::Picture pic = text_->Get(text, static_cast<int>(std::lround(letter)), 1);
    if (!pic.texture) return;
    // Long texts are shrunk to fit the screen rather than cut.
    const float maxWidth = (engine::Camera::kWidth - 1.6f) * ppu;
    const float k = pic.width > maxWidth ? maxWidth / pic.width : 1.0f;
    const float tw = pic.width * k, th = pic.height * k;
    const float padX = 0.4f * ppu, padY = 0.18f * ppu;
    const float bw = tw + 2 * padX, bh = th + 2 * padY;
    const SDL_FPoint centre = view.Screen({0, -3.9f});
    const float radius = std::min(bh / 2, 0.3f * ppu);
    const SDL_Color box{46, 30, 22, static_cast<Uint8>(std::lround(225 * opacity))};
    // A rounded box as a fan around its centre.
    constexpr int kSteps = 8;
    std::array<SDL_Vertex, 4 * (kSteps + 1)> rim;
    size_t r = 0;
    const float cx[4] = {centre.x + bw / 2 - radius, centre.x - bw / 2 + radius, centre.x - bw / 2 + radius,
                         centre.x + bw / 2 - radius};
    const float cy[4] = {centre.y - bh / 2 + radius, centre.y - bh / 2 + radius, centre.y + bh / 2 - radius,
                         centre.y + bh / 2 - radius};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= kSteps; ++s) {
            const float a = engine::Radians(corner * 90.0f + s * 90.0f / kSteps);
            rim[r++] = {{cx[corner] + std::cos(a) * radius, cy[corner] - std::sin(a) * radius}, box, {0, 0}};
        }
    std::array<SDL_Vertex, 3 * 4 * (kSteps + 1)> fan;
    const SDL_Vertex middle{centre, box, {0, 0}};
    for (size_t i = 0; i < rim.size(); ++i) {
        fan[3 * i] = middle;
        fan[3 * i + 1] = rim[i];
        fan[3 * i + 2] = rim[(i + 1) % rim.size()];
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    const SDL_FRect dst{centre.x - tw / 2, centre.y - th / 2, tw, th};
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, static_cast<Uint8>(std::lround(255 * opacity)));
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &dst);
    ++stats_.drawn;
}

}  // namespace platform::sdl
