/*
 * Draws particle effects without storing any particles: each frame works out every particle afresh
 * from the effect's settings, the time since its start and numbers hashed from the object's name
 * and play count. Draw hands each living particle to PictureDrawer as a tinted, turned picture,
 * while Reach gives a pixel box that bounds the same motion. The two repeat the same limits, so a
 * change to speed, gravity or size in one needs its match in the other.
 */
#include "platform/sdl/particle_drawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scene_object.h"
#include "platform/sdl/picture_drawer.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"

namespace platform::sdl {
using engine::Color;
using engine::Vec2;
using engine::Vec3;

namespace {
uint64_t Mix(uint64_t x) {
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Keeps the top 24 bits of the hash and divides by 2^24, so the result lies in [0, 1) and fits a
// float exactly. Particles share no input only while salts stay below 16.
float Random01(uint64_t seed, int particle, int salt) {
    return static_cast<float>(Mix(seed ^ Mix(static_cast<uint64_t>(particle) * 16 + salt)) >> 40) / 16777216.0f;
}

uint64_t NameSeed(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
    return h;
}
}  // namespace

void ParticleDrawer::Draw(engine::SceneObject& o, ResolvedArt* resolved, const RenderView& view, double now) {
    const engine::ParticleEffect& e = *o.GetParticleEffect();
    // Both the fmod and the life fraction below divide by the lifetime.
    if (e.lifetime <= 0) return;
    const Vec3 origin = o.Position(), scale = o.WorldScale();
    const float k = (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
    const float elapsed = static_cast<float>(now - e.startedAt);
    // The same object and play give the same particles in every frame: no flicker.
    const uint64_t seed = NameSeed(o.Name()) ^ Mix(static_cast<uint64_t>(e.timesPlayed));
    auto natural = art_.NaturalSize(e.art, resolved);
    if (!natural) return;
    const float longest = std::max(natural->x, natural->y);
    for (int i = 0; i < e.count; ++i) {
        float t = elapsed;
        if (e.loop) {
            t -= Random01(seed, i, 2) * e.lifetime;  // staggered births keep a steady stream
            if (t < 0) continue;
            // With a lifetime of 2 and a draw of 0.25 the birth is at 0.5 s; at 3 s t is 2.5,
            // wrapped to 0.5.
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
        pictures_.DrawPicture(e.art, at, {natural->x / longest * size, natural->y / longest * size}, spin, c, false,
                              false, view, SDL_BLENDMODE_BLEND, resolved);
    }
}

SDL_Rect ParticleDrawer::Reach(engine::SceneObject& o, const RenderView& view) {
    const engine::ParticleEffect& e = *o.GetParticleEffect();
    const Vec3 p = o.Position(), scale = o.WorldScale();
    const SDL_FPoint at = view.Screen({p.x, p.y});
    const float k = (std::fabs(scale.x) + std::fabs(scale.y)) / 2;
    const float t = e.lifetime;
    // The speed factor stays below 1 and the size factor below 1.3, so this bounds the farthest
    // centre plus its picture at any turn; the 2 pixels absorb the rounding below.
    const float reach = (e.speed * t + 0.5f * std::fabs(e.gravity) * t * t + e.size * 1.3f) * k * view.ppu + 2;
    return {static_cast<int>(std::floor(at.x - reach)), static_cast<int>(std::floor(at.y - reach)),
            static_cast<int>(std::ceil(2 * reach)), static_cast<int>(std::ceil(2 * reach))};
}

}  // namespace platform::sdl
