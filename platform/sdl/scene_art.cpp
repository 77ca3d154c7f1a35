#include "platform/sdl/scene_art.h"

#include <algorithm>
#include <cmath>

#include "engine/camera.h"
#include "engine/scene_graph.h"
#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

SceneArt::SceneArt(SDL_Renderer* renderer, std::string assetsRoot)
    : art_(std::make_unique<ArtCache>(renderer, std::move(assetsRoot))), text_(std::make_unique<TextCache>(renderer)) {}

SceneArt::~SceneArt() = default;

void SceneArt::BeginFrame(engine::World& world, float ppu, long frame) {
    frame_ = frame;
    // So that a picture appearing later in the scene does not cost a frame.
    if (world.CurrentScene() != warmedScene_ || ppu != warmedScale_) {
        art_->NewScene();
        Prewarm(world, ppu);
        art_->LetGoOfOtherScenes();
        warmedScene_ = world.CurrentScene();
        warmedScale_ = ppu;
    }
    // The game's first frame does not wait for big pictures: they come a few frames later.
    art_->SetStandIns(frame == 1);
}

namespace {
// A hidden picture larger than this (in pixels) is made when it shows, not ahead.
constexpr int kMadeAheadPixels = 256 * 256;

// Whether an object shows a picture over the whole view that is not a flat veil (a loading
// screen).
bool ScreenSized(const SceneObject& o, ArtCache& art) {
    const Vec3 scale = o.WorldScale();
    const std::string* picture = nullptr;
    Vec2 size;
    if (auto* i = o.GetUiImage(); i && !i->art.empty()) {
        picture = &i->art;
        size = i->size;
    } else if (auto* s = o.GetSprite(); s && !s->art.empty()) {
        picture = &s->art;
        const auto natural = art.NaturalSize(s->art);
        if (!natural) return false;
        size = *natural;
    } else {
        return false;
    }
    return !art.Flat(*picture) && std::fabs(size.x * scale.x) >= engine::Camera::kWidth &&
           std::fabs(size.y * scale.y) >= engine::Camera::kHeight;
}

// A hidden panel's large pictures wait until it shows (a panel the child may never open
// holds nothing), but not those of a loading screen, hidden or not, nor of what lies on it:
// it comes up at a scene change, when a frame can least afford making them.
bool MadeWhenShown(const SceneObject& o, int width, int height, ArtCache& art) {
    if (o.ActiveInHierarchy() || static_cast<long>(width) * height <= kMadeAheadPixels) return false;
    for (const SceneObject* at = &o; at; at = at->Parent())
        if (ScreenSized(*at, art)) return false;
    return true;
}
}  // namespace

void SceneArt::Prewarm(engine::World& world, float ppu) {
    // Rasterised on the art cache's threads while the scene begins (under its loading screen);
    // what this frame shows is made at once when it is drawn.
    world.ScanObjects([&](SceneObject& o) { PrepareArtOf(o, ppu); });
}

void SceneArt::PrepareArtOf(const SceneObject& o, float ppu) {
    const Vec3 scale = o.WorldScale();
    const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
    auto prepare = [&](const std::string& art, Vec2 size) {
        const int width = static_cast<int>(std::ceil(std::fabs(size.x) * ppu * grow));
        const int height = static_cast<int>(std::ceil(std::fabs(size.y) * ppu * grow));
        if (!MadeWhenShown(o, width, height, *art_)) art_->Prepare(art, width, height);
    };
    auto warm = [&](const std::string& art) {
        if (art.empty()) return;
        if (auto natural = art_->NaturalSize(art)) prepare(art, *natural);
    };
    if (auto* s = o.GetSprite()) warm(s->art);
    if (auto* m = o.GetSpriteMask()) warm(m->art);
    if (auto* i = o.GetUiImage(); i && !i->art.empty()) prepare(i->art, i->size);
}

void SceneArt::Begin(std::span<const std::shared_ptr<SceneObject>> roots) {
    // Before any frame is drawn the scale is not known; the scene's first frame prepares it.
    if (warmedScale_ <= 0) return;
    for (const auto& r : roots)
        engine::SceneGraph::ScanSubtree(*r, [this](const SceneObject& o) { PrepareArtOf(o, warmedScale_); });
}

bool SceneArt::Ready() { return !art_->Preparing(); }

void SceneArt::EndFrame() {
    art_->UploadFinished(kUploadBudgetMs);
    art_->EndFrame();
    text_->EndFrame();
}

void SceneArt::ForgetIdle() {
    if (frame_ % 600 == 0)
        std::erase_if(resolved_, [this](const auto& entry) { return frame_ - entry.second.seen > 600; });
}

void SceneArt::Reset() {
    art_->Reset();
    text_->Reset();
    resolved_.clear();
}

std::optional<Vec2> SceneArt::NaturalSize(const std::string& art, ResolvedArt* resolved) {
    if (!resolved) return art_->NaturalSize(art);
    ResolvedArt& r = *resolved;
    r.seen = frame_;
    if (r.art == art && r.generation >= 0) return r.natural;
    auto natural = art_->NaturalSize(art);
    if (!natural) return natural;
    r.art = art;
    r.natural = *natural;
    r.entry = nullptr;
    r.generation = 0;
    return natural;
}

SDL_Texture* SceneArt::Texture(const std::string& art, int width, int height, ResolvedArt* resolved) {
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

bool SceneArt::Opaque(const ResolvedArt& resolved) { return ArtCache::Opaque(resolved.entry); }

long SceneArt::Version(const ResolvedArt& resolved) const {
    if (!resolved.entry || resolved.generation != art_->Generation()) return 0;
    return ArtCache::Version(resolved.entry);
}

long SceneArt::Replacements() const { return art_->Replacements(); }

}  // namespace platform::sdl
