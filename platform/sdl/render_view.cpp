#include "platform/sdl/render_view.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform::sdl {
using engine::Vec2;

namespace {
Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }
}  // namespace

SDL_Color ToSdl(const engine::Color& c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// A texture many times the size it is drawn at costs far more to sample and looks worse.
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

Vec2 Rotate(Vec2 p, float degrees) {
    const float r = engine::Radians(degrees), c = std::cos(r), s = std::sin(r);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

bool OnPixelGrid(SDL_FRect& dst, int w, int h) {
    // Off by less than this, a filtered texel moves by under half a step of its 8-bit value.
    constexpr float kSlack = 1.0f / 1024;
    const float x = std::round(dst.x), y = std::round(dst.y);
    if (std::fabs(dst.w - w) > kSlack || std::fabs(dst.h - h) > kSlack || std::fabs(dst.x - x) > kSlack ||
        std::fabs(dst.y - y) > kSlack)
        return false;
    dst = {x, y, static_cast<float>(w), static_cast<float>(h)};
    return true;
}

void UseScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode) {
    SDL_ScaleMode now = SDL_ScaleModeLinear;
    if (SDL_GetTextureScaleMode(texture, &now) == 0 && now == mode) return;
    SDL_RenderFlush(renderer);
    SDL_SetTextureScaleMode(texture, mode);
}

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

// Some GL renderers keep the last scissor when the same box is set again on another target,
// though the window's scissor is upside down from a texture's: the clip is taken off first.
void SwitchTarget(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect* clip) {
    SDL_SetRenderTarget(renderer, target);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (clip) SDL_RenderSetClipRect(renderer, clip);
}

void UseFrameTarget(SDL_Renderer* renderer, const RenderFrame& frame, const RenderView& view) {
    const SDL_Rect clip{frame.clip.x, frame.clip.y, frame.clip.w, frame.clip.h};
    SwitchTarget(renderer, frame.target, frame.clip.w > 0 ? &clip : &view.viewport);
}

}  // namespace platform::sdl
