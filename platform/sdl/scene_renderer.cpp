#include "platform/sdl/scene_renderer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
const SDL_Color kLetterbox{46, 30, 22, 255};
const SDL_Color kBackdrop{0xFF, 0xF4, 0xE3, 255};

Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

SDL_Color ToSdl(const Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Rasterising per drawn size would re-rasterise on every frame of a scale tween; instead
// grown objects get a texture two or four times the natural size.
float RasterFactor(float scale) {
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

SDL_BlendMode Compose(SDL_BlendFactor srcColor, SDL_BlendFactor dstColor, SDL_BlendFactor srcAlpha,
                      SDL_BlendFactor dstAlpha) {
    return SDL_ComposeCustomBlendMode(srcColor, dstColor, SDL_BLENDOPERATION_ADD, srcAlpha, dstAlpha,
                                      SDL_BLENDOPERATION_ADD);
}
}  // namespace

struct SceneRenderer::Item {
    enum Kind { Sprite, Image, Text, Particles } kind;
    int order;
    float z;
    size_t index;
    SceneObject* object;
};

struct SceneRenderer::View {
    engine::Camera camera;
    SDL_Rect viewport;
    float offsetX = 0, offsetY = 0;  // subtracted: drawing into a viewport-sized target
    float ppu = 100;

    SDL_FPoint Screen(Vec2 world) const {
        const Vec2 s = camera.WorldToScreen(world);
        return {s.x - offsetX, s.y - offsetY};
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, std::string assetsRoot)
    : renderer_(renderer),
      art_(std::make_unique<ArtCache>(renderer, std::move(assetsRoot))),
      text_(std::make_unique<TextCache>(renderer)) {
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
    for (SDL_Texture** t : {&content_, &maskTarget_, &upload_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    targetW_ = targetH_ = 0;
}

bool SceneRenderer::EnsureTargets(int width, int height) {
    if (content_ && width == targetW_ && height == targetH_) return true;
    for (SDL_Texture** t : {&content_, &maskTarget_, &upload_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
    content_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    maskTarget_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    upload_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    if (!content_ || !maskTarget_ || !upload_) {
        engine::Log::Error(std::string("renderer: no mask targets: ") + SDL_GetError());
        targetW_ = targetH_ = 0;
        return false;
    }
    targetW_ = width;
    targetH_ = height;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    // Blend modes beyond the standard ones are a renderer's option; the software one has none.
    gpuMasks_ = SDL_SetTextureBlendMode(content_, static_cast<SDL_BlendMode>(premultipliedMode_)) == 0 &&
                SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(keepMode_)) == 0 &&
                SDL_SetTextureBlendMode(upload_, static_cast<SDL_BlendMode>(cutMode_)) == 0;
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    return true;
}

void SceneRenderer::Collect(engine::World& world, std::vector<Item>& items, std::vector<SceneObject*>& masks) const {
    size_t index = 0;
    world.ForEachObject([&](SceneObject& o) {
        ++index;
        if (o.Destroyed() || !o.ActiveInHierarchy()) return;
        const float z = o.Position().z;
        if (auto* s = o.GetSprite(); s && s->visible && !s->art.empty())
            items.push_back({Item::Sprite, s->order, z, index, &o});
        if (auto* i = o.GetUiImage()) items.push_back({Item::Image, i->order, z, index, &o});
        if (auto* t = o.GetUiText(); t && !t->text.empty()) items.push_back({Item::Text, t->order, z, index, &o});
        if (auto* p = o.GetParticleEffect(); p && p->playing && p->count > 0)
            items.push_back({Item::Particles, p->order, z, index, &o});
        if (auto* m = o.GetSpriteMask(); m && m->enabled) masks.push_back(&o);
    });
    // Higher order on top; at equal order the nearer object (smaller z: the camera looks along
    // +z) is on top; then later in the scene on top.
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;
        return a.index < b.index;
    });
}

void SceneRenderer::UseFrameTarget(const View& view) {
    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, &view.viewport);
}

void SceneRenderer::Draw(engine::World& world, const SdlToasts* toasts, SDL_Texture* target) {
    stats_ = {};
    for (CpuMasks& c : cpuMasks_) c.masks.clear();  // masks move between frames
    frameTarget_ = target;
    View view;
    view.camera = world.GetInput().GetCamera();
    view.viewport = {view.camera.ViewportX(), view.camera.ViewportY(), view.camera.ViewportWidth(),
                     view.camera.ViewportHeight()};
    view.ppu = view.camera.Scale();

    SDL_SetRenderTarget(renderer_, frameTarget_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, kLetterbox.r, kLetterbox.g, kLetterbox.b, 255);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawColor(renderer_, kBackdrop.r, kBackdrop.g, kBackdrop.b, 255);
    SDL_RenderFillRect(renderer_, &view.viewport);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    UseFrameTarget(view);

    // A new scene (or window size) rasterises all its pictures at once, hidden ones too, so
    // that a picture appearing later in the scene does not cost a frame.
    if (world.CurrentScene() != warmedScene_ || view.ppu != warmedScale_) {
        art_->NewScene();
        Prewarm(world, view);
        warmedScene_ = world.CurrentScene();
        warmedScale_ = view.ppu;
    }

    std::vector<Item> items;
    std::vector<SceneObject*> masks;
    Collect(world, items, masks);
    const double now = world.Time();

    auto maskOf = [](const Item& item) {
        if (item.kind != Item::Sprite) return engine::MaskInteraction::None;
        return item.object->GetSprite()->mask;
    };
    // A run is drawn through one set of masks: neighbours of the same kind that the same masks
    // act on. Orders inside one range share their masks, so runs seldom split.
    auto masksOf = [&](const Item& item) {
        std::vector<SceneObject*> acting;
        for (SceneObject* m : masks)
            if (m->GetSpriteMask()->Affects(item.order)) acting.push_back(m);
        return acting;
    };
    for (size_t i = 0; i < items.size();) {
        const auto kind = maskOf(items[i]);
        if (kind == engine::MaskInteraction::None) {
            DrawItem(items[i], view, now);
            ++i;
            continue;
        }
        const std::vector<SceneObject*> acting = masksOf(items[i]);
        std::vector<const Item*> run;
        int runOrder = items[i].order;
        while (i < items.size() && maskOf(items[i]) == kind &&
               (items[i].order == runOrder || masksOf(items[i]) == acting)) {
            runOrder = items[i].order;
            run.push_back(&items[i++]);
        }
        const bool inside = kind == engine::MaskInteraction::VisibleInsideMask;
        if (acting.empty()) {
            // Nothing to cut: outside sprites are whole, inside sprites have nothing to show.
            if (!inside)
                for (const Item* item : run) DrawItem(*item, view, now);
            continue;
        }
        DrawMaskedRun(run, inside, acting, view, now);
    }
    if (toasts) DrawToast(*toasts, view);
    SDL_RenderSetClipRect(renderer_, nullptr);
    art_->EndFrame();
    text_->EndFrame();
}

void SceneRenderer::Prewarm(engine::World& world, const View& view) {
    auto warm = [&](const std::string& art, float scaleX, float scaleY) {
        if (art.empty()) return;
        auto natural = art_->NaturalSize(art);
        if (!natural) return;
        const float grow = RasterFactor(std::max(std::fabs(scaleX), std::fabs(scaleY)));
        art_->Texture(art, static_cast<int>(std::ceil(natural->x * view.ppu * grow)),
                      static_cast<int>(std::ceil(natural->y * view.ppu * grow)));
    };
    world.ForEachObject([&](SceneObject& o) {
        const Vec3 scale = o.WorldScale();
        if (auto* s = o.GetSprite()) warm(s->art, scale.x, scale.y);
        if (auto* m = o.GetSpriteMask()) warm(m->art, scale.x, scale.y);
        if (auto* i = o.GetUiImage(); i && !i->art.empty()) {
            const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
            art_->Texture(i->art, static_cast<int>(std::ceil(std::fabs(i->size.x) * view.ppu * grow)),
                          static_cast<int>(std::ceil(std::fabs(i->size.y) * view.ppu * grow)));
        }
    });
}

void SceneRenderer::DrawItem(const Item& item, const View& view, double now) {
    auto draw = [&] {
        switch (item.kind) {
            case Item::Sprite: DrawSprite(*item.object, *item.object->GetSprite(), view); break;
            case Item::Image: DrawImage(*item.object, view); break;
            case Item::Text: DrawText(*item.object, view); break;
            case Item::Particles: DrawParticles(*item.object, view, now); break;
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

void SceneRenderer::DrawPicture(const std::string& art, Vec2 centre, Vec2 size, float rotation, const Color& color,
                                bool flipX, bool flipY, const View& view, int blendMode) {
    const float w = std::fabs(size.x) * view.ppu, h = std::fabs(size.y) * view.ppu;
    if (w < 0.5f || h < 0.5f || color.a <= 0) return;
    auto natural = art_->NaturalSize(art);
    if (!natural) return;
    const float grow = RasterFactor(std::max(std::fabs(size.x) / natural->x, std::fabs(size.y) / natural->y));
    SDL_Texture* texture = art_->Texture(art, static_cast<int>(std::ceil(natural->x * view.ppu * grow)),
                                         static_cast<int>(std::ceil(natural->y * view.ppu * grow)));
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
    SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++stats_.drawn;
}

void SceneRenderer::DrawSprite(SceneObject& o, const engine::Sprite& s, const View& view) {
    auto natural = art_->NaturalSize(s.art);
    if (!natural) return;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    DrawPicture(s.art, {p.x, p.y}, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), s.color, s.flipX,
                s.flipY, view, SDL_BLENDMODE_BLEND);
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

void SceneRenderer::DrawImage(SceneObject& o, const View& view) {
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
        texture = art_->Texture(img.art, static_cast<int>(std::ceil(std::fabs(img.size.x) * view.ppu * grow)),
                                static_cast<int>(std::ceil(std::fabs(img.size.y) * view.ppu * grow)));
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
        std::vector<float> angles{90.0f};
        const float end = 90.0f - fill * 360.0f;
        const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
        std::vector<float> passed;
        for (float cr : corners) {
            float d = cr * 180.0f / engine::kPi;
            while (d > 90.0f) d -= 360.0f;
            while (d <= 90.0f - 360.0f) d += 360.0f;
            if (d < 90.0f && d > end) passed.push_back(d);
        }
        std::sort(passed.begin(), passed.end(), std::greater<float>());
        angles.insert(angles.end(), passed.begin(), passed.end());
        angles.push_back(end);
        auto vertex = [&](Vec2 local) {
            const Vec2 r = Rotate(local, rotation);
            const SDL_FPoint s{at.x + r.x * view.ppu, at.y - r.y * view.ppu};
            float u = (local.x + hw) / (2 * hw), v = (hh - local.y) / (2 * hh);
            if (size.x < 0) u = 1 - u;
            if (size.y < 0) v = 1 - v;
            return SDL_Vertex{s, c, {u, v}};
        };
        std::vector<SDL_Vertex> vertices;
        const SDL_Vertex centre = vertex({0, 0});
        for (size_t i = 1; i < angles.size(); ++i) {
            vertices.push_back(centre);
            vertices.push_back(vertex(edge(angles[i - 1])));
            vertices.push_back(vertex(edge(angles[i])));
        }
        if (texture) {
            SDL_SetTextureColorMod(texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(texture, 255);
        }
        SDL_RenderGeometry(renderer_, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0);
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

void SceneRenderer::DrawText(SceneObject& o, const View& view) {
    const engine::UiText& t = *o.GetUiText();
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const float pixelHeight = t.size * std::fabs(scale.y) * view.ppu;
    if (pixelHeight < 2 || t.color.a <= 0) return;
    const int align = t.align == engine::TextAlign::Left ? 0 : t.align == engine::TextAlign::Right ? 2 : 1;
    // The picture is made at a whole pixel size; stretch it to the exact one.
    const float k = pixelHeight / std::max(1.0f, std::round(pixelHeight));
    const float across = std::fabs(scale.x) / std::max(1e-6f, std::fabs(scale.y));
    const int boxPixels = t.maxWidth > 0 ? std::max(1, static_cast<int>(t.maxWidth * std::fabs(scale.x) * view.ppu / (k * across)))
                                         : 0;
    const TextCache::Picture pic = text_->Get(t.text, static_cast<int>(std::lround(pixelHeight)), align, boxPixels);
    if (!pic.texture) return;
    const float w = pic.width * k * (std::fabs(scale.x) / std::max(1e-6f, std::fabs(scale.y))), h = pic.height * k;
    const SDL_FPoint at = view.Screen({p.x, p.y});
    const float left = align == 0 ? at.x : align == 2 ? at.x - w : at.x - w / 2;
    const SDL_FRect dst{left, at.y - h / 2, w, h};
    const SDL_FPoint pivot{at.x - left, h / 2};
    const SDL_Color c = ToSdl(t.color);
    SDL_SetTextureColorMod(pic.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(pic.texture, c.a);
    SDL_RenderCopyExF(renderer_, pic.texture, nullptr, &dst, -o.Rotation(), &pivot, SDL_FLIP_NONE);
    ++stats_.drawn;
}

void SceneRenderer::DrawParticles(SceneObject& o, const View& view, double now) {
    const engine::ParticleEffect& e = *o.GetParticleEffect();
    if (e.lifetime <= 0) return;
    const Vec3 origin = o.Position(), scale = o.WorldScale();
    const float k = (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
    const float elapsed = static_cast<float>(now - e.startedAt);
    // The same object and play give the same particles in every frame: no flicker.
    const uint64_t seed = NameSeed(o.Name()) ^ Mix(static_cast<uint64_t>(e.timesPlayed));
    auto natural = art_->NaturalSize(e.art);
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
                    SDL_BLENDMODE_BLEND);
    }
}

void SceneRenderer::DrawMaskedRun(const std::vector<const Item*>& run, bool inside,
                                  const std::vector<SceneObject*>& masks, const View& view, double now) {
    const SDL_Rect& vp = view.viewport;
    if (!EnsureTargets(vp.w, vp.h)) {
        if (!inside)
            for (const Item* item : run) DrawItem(*item, view, now);
        return;
    }
    ++stats_.maskedRuns;
    View local = view;
    local.offsetX = static_cast<float>(vp.x);
    local.offsetY = static_cast<float>(vp.y);

    // The run on its own, over transparency. What blending leaves there is premultiplied.
    SDL_SetRenderTarget(renderer_, content_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    for (const Item* item : run) DrawItem(*item, local, now);

    if (GpuMasks()) {
        if (inside) {
            // Where any mask is, then the run's alpha (and colour, premultiplied) times that.
            SDL_SetRenderTarget(renderer_, maskTarget_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            for (SceneObject* m : masks) DrawMask(*m, local, SDL_BLENDMODE_BLEND);
            SDL_SetRenderTarget(renderer_, content_);
            SDL_SetTextureBlendMode(maskTarget_, static_cast<SDL_BlendMode>(keepMode_));
            SDL_RenderCopy(renderer_, maskTarget_, nullptr, nullptr);
        } else {
            for (SceneObject* m : masks) DrawMask(*m, local, cutMode_);
        }
        UseFrameTarget(view);
        SDL_SetTextureBlendMode(content_, static_cast<SDL_BlendMode>(premultipliedMode_));
        SDL_RenderCopy(renderer_, content_, nullptr, &vp);
        return;
    }

    // CPU: read the run and the masks back where the masks reach, mask those pixels, and lay the
    // result over. Beyond the masks' reach an outside run is drawn as it is, an inside run not at all.
    SDL_Rect box;
    MaskReach(masks, local, vp.w, vp.h, box);
    if (!inside) {
        // Around the reach the run is drawn straight onto the frame, a strip at a time.
        UseFrameTarget(view);
        const SDL_Rect around[4] = {{0, 0, vp.w, box.y},
                                    {0, box.y + box.h, vp.w, vp.h - box.y - box.h},
                                    {0, box.y, box.x, box.h},
                                    {box.x + box.w, box.y, vp.w - box.x - box.w, box.h}};
        for (const SDL_Rect& r : around) {
            if (r.w <= 0 || r.h <= 0) continue;
            const SDL_Rect strip{vp.x + r.x, vp.y + r.y, r.w, r.h};
            SDL_RenderSetClipRect(renderer_, &strip);
            for (const Item* item : run) DrawItem(*item, view, now);
        }
        UseFrameTarget(view);
    }
    if (box.w <= 0 || box.h <= 0) return;
    const size_t n = static_cast<size_t>(box.w) * box.h;
    contentPixels_.resize(n);
    SDL_SetRenderTarget(renderer_, content_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, contentPixels_.data(), box.w * 4);
    // Runs of one frame cut by the same masks (a cake, then its toppings) share one read-back;
    // two are kept, for the runs of a second set of masks in between.
    CpuMasks* drawn = nullptr;
    for (CpuMasks& c : cpuMasks_)
        if (c.masks == masks && c.pixels.size() == n) drawn = &c;
    if (!drawn) {
        drawn = &cpuMasks_[nextCpuMasks_];
        nextCpuMasks_ = 1 - nextCpuMasks_;
        drawn->pixels.resize(n);
        SDL_SetRenderTarget(renderer_, maskTarget_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        for (SceneObject* m : masks) DrawMask(*m, local, SDL_BLENDMODE_BLEND);
        SDL_RenderReadPixels(renderer_, &box, SDL_PIXELFORMAT_ARGB8888, drawn->pixels.data(), box.w * 4);
        drawn->masks = masks;
    }
    const std::vector<uint32_t>& maskPixels = drawn->pixels;
    for (size_t i = 0; i < n; ++i) {
        const uint32_t px = contentPixels_[i];
        const uint32_t coverage = maskPixels[i] >> 24;
        const uint32_t keep = inside ? coverage : 255 - coverage;
        const uint32_t a = ((px >> 24) * keep + 127) / 255;
        if (a == 0) {
            contentPixels_[i] = 0;
            continue;
        }
        // Scaling a premultiplied pixel keeps its colour; the upload wants straight alpha.
        const uint32_t pa = px >> 24;
        auto straight = [&](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + pa / 2) / pa); };
        contentPixels_[i] = (a << 24) | (straight((px >> 16) & 255) << 16) | (straight((px >> 8) & 255) << 8) |
                            straight(px & 255);
    }
    const SDL_Rect part{0, 0, box.w, box.h};
    SDL_UpdateTexture(upload_, &part, contentPixels_.data(), box.w * 4);
    UseFrameTarget(view);
    const SDL_Rect dst{vp.x + box.x, vp.y + box.y, box.w, box.h};
    SDL_RenderCopy(renderer_, upload_, &part, &dst);
}

// The pixels of the viewport (from its top left) that any of the masks can cover.
void SceneRenderer::MaskReach(const std::vector<SceneObject*>& masks, const View& view, int width, int height,
                              SDL_Rect& reach) {
    float x0 = static_cast<float>(width), y0 = static_cast<float>(height), x1 = 0, y1 = 0;
    for (SceneObject* o : masks) {
        const engine::SpriteMask& m = *o->GetSpriteMask();
        const std::string& art = !m.art.empty() ? m.art : (o->GetSprite() ? o->GetSprite()->art : m.art);
        auto natural = art_->NaturalSize(art);
        if (!natural) continue;
        const Vec3 p = o->Position(), scale = o->WorldScale();
        const float w = std::fabs(natural->x * scale.x) * view.ppu, h = std::fabs(natural->y * scale.y) * view.ppu;
        const float turn = o->Rotation() * 3.14159265f / 180.0f;
        const float c = std::fabs(std::cos(turn)), s = std::fabs(std::sin(turn));
        const float hw = (w * c + h * s) / 2 + 2, hh = (w * s + h * c) / 2 + 2;  // and a little for filtering
        const SDL_FPoint at = view.Screen({p.x, p.y});
        x0 = std::min(x0, at.x - hw);
        y0 = std::min(y0, at.y - hh);
        x1 = std::max(x1, at.x + hw);
        y1 = std::max(y1, at.y + hh);
    }
    const int left = std::max(0, static_cast<int>(std::floor(x0))), top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(width, static_cast<int>(std::ceil(x1))), bottom = std::min(height, static_cast<int>(std::ceil(y1)));
    reach = right <= left || bottom <= top ? SDL_Rect{0, 0, 0, 0} : SDL_Rect{left, top, right - left, bottom - top};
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
    std::vector<SDL_Vertex> rim;
    const float cx[4] = {centre.x + bw / 2 - radius, centre.x - bw / 2 + radius, centre.x - bw / 2 + radius,
                         centre.x + bw / 2 - radius};
    const float cy[4] = {centre.y - bh / 2 + radius, centre.y - bh / 2 + radius, centre.y + bh / 2 - radius,
                         centre.y + bh / 2 - radius};
    constexpr int kSteps = 8;
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= kSteps; ++s) {
            const float a = engine::Radians(corner * 90.0f + s * 90.0f / kSteps);
            rim.push_back({{cx[corner] + std::cos(a) * radius, cy[corner] - std::sin(a) * radius}, box, {0, 0}});
        }
    std::vector<SDL_Vertex> fan;
    const SDL_Vertex middle{centre, box, {0, 0}};
    for (size_t i = 0; i < rim.size(); ++i) {
        fan.push_back(middle);
        fan.push_back(rim[i]);
        fan.push_back(rim[(i + 1) % rim.size()]);
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
    const SDL_FRect dst{centre.x - tw / 2, centre.y - th / 2, tw, th};
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, static_cast<Uint8>(std::lround(255 * opacity)));
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &dst);
    ++stats_.drawn;
}

}  // namespace platform::sdl
