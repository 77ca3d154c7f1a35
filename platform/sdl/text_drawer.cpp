/*
 * Places and draws the texts of scene objects, and a toast in a rounded box. For an object,
 * TextPixelsOf turns its world size into a whole pixel height and stretch factors, and PlaceText
 * fetches the picture from the text cache and works out its rectangle and turning point. DrawText
 * and TextBox both start from PlaceText, so the box reported matches what is drawn. DrawToast goes
 * to the same cache but shrinks a wide picture instead of having it cut to a box.
 */
#include "platform/sdl/text_drawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "engine/camera.h"
#include "engine/scene_object.h"
#include "platform/sdl/render_view.h"
#include "platform/shown_text.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/text_cache.h"

namespace platform::sdl {
using engine::SceneObject;
using engine::Vec3;

// The object must have a UI text, as it is dereferenced unchecked. Size 0.5, scale (2, 1) and 41
// pixels a unit give an exact height of 20.5, a pixelHeight of 21, up 0.976 and across 1.952.
TextPixels TextPixelsOf(const SceneObject& o, float ppu) {
    const engine::UiText& t = *o.GetUiText();
    const Vec3 scale = o.WorldScale();
    const float exact = t.size * std::fabs(scale.y) * ppu;
    TextPixels out;
    // Leaves pixelHeight at 0, which PlaceText takes as nothing to draw.
    if (exact < 2) return out;
    out.pixelHeight = static_cast<int>(std::lround(exact));
    // The picture is made at a whole pixel size; stretch it to the exact one.
    out.up = exact / std::max(1.0f, std::round(exact));
    out.across = out.up * std::fabs(scale.x) / std::max(1e-6f, std::fabs(scale.y));
    // The box is divided by the stretch because the cache cuts lines before stretching: in the
    // example above, a maxWidth of 3.1 is 254.2 pixels on screen and 130 in the picture. It is at
    // least 1, since 0 would mean no box.
    if (t.maxWidth > 0) out.boxPixels = std::max(1, static_cast<int>(t.maxWidth * std::fabs(scale.x) * ppu / out.across));
    return out;
}

bool TextDrawer::PlaceText(SceneObject& o, const RenderView& view, PlacedText& placed) {
    const engine::UiText& t = *o.GetUiText();
    const Vec3 p = o.Position();
    const TextPixels px = TextPixelsOf(o, view.ppu);
    // Tested before the cache is asked, so an invisible text costs no rendering.
    if (px.pixelHeight < 2 || t.color.a <= 0) return false;
    const int align = t.align == engine::TextAlign::Left ? 0 : t.align == engine::TextAlign::Right ? 2 : 1;
    const TextCache::Picture pic = texts_.Get(platform::Shown(t.text), px.pixelHeight, align, px.boxPixels, t.underline);
    if (!pic.texture) return false;
    const float w = pic.width * px.across, h = pic.height * px.up;
    const SDL_FPoint at = view.Screen({p.x, p.y});
    // The object's position is the left end, middle or right end of the text, and always its
    // middle in height. Right-aligned at x 100 and 40 wide, the text starts at 60 and its pivot is
    // 40 from there, so it turns about its right end.
    const float left = align == 0 ? at.x : align == 2 ? at.x - w : at.x - w / 2;
    placed = {pic.texture, {left, at.y - h / 2, w, h}, {at.x - left, h / 2}};
    return true;
}

SDL_Rect TextDrawer::TextBox(SceneObject& o, const RenderView& view) {
    PlacedText placed;
    if (!PlaceText(o, view, placed)) return {};
    // The corners turned about the pivot as DrawText turns them (clockwise on screen by minus
    // the rotation); a margin for smoothing.
    const SDL_FRect& d = placed.dst;
    const float r = -engine::Radians(o.Rotation()), c = std::cos(r), s = std::sin(r);
    const float px = d.x + placed.pivot.x, py = d.y + placed.pivot.y;
    // The pivot lies within the box or on its edge, so starting from it never makes the result
    // larger.
    float x0 = px, y0 = py, x1 = px, y1 = py;
    for (const SDL_FPoint corner : {SDL_FPoint{d.x, d.y}, {d.x + d.w, d.y}, {d.x, d.y + d.h}, {d.x + d.w, d.y + d.h}}) {
        const float dx = corner.x - px, dy = corner.y - py;
        const float x = px + dx * c - dy * s, y = py + dx * s + dy * c;
        x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    const int left = static_cast<int>(std::floor(x0)) - 2, top = static_cast<int>(std::floor(y0)) - 2;
    // Width and height are taken from the widened edges: x from 10.4 to 20.2 gives left 8, right
    // 23 and width 15.
    return {left, top, static_cast<int>(std::ceil(x1)) + 2 - left, static_cast<int>(std::ceil(y1)) + 2 - top};
}

void TextDrawer::DrawText(SceneObject& o, const RenderView& view) {
    PlacedText placed;
    if (!PlaceText(o, view, placed)) return;
    const SDL_Color c = ToSdl(o.GetUiText()->color);
    // Colour and alpha stay set on a texture, and objects showing the same text share one, so both
    // are set before every copy.
    SDL_SetTextureColorMod(placed.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(placed.texture, c.a);
    SDL_RenderCopyExF(renderer_, placed.texture, nullptr, &placed.dst, -o.Rotation(), &placed.pivot, SDL_FLIP_NONE);
    ++frame_.stats.drawn;
}

// The opacity must be within 0 to 1, as its products below are cast to Uint8.
void TextDrawer::DrawToast(const SdlToasts& toasts, const RenderView& view) {
    std::string text;
    float opacity = 0;
    if (!toasts.Current(text, opacity)) return;
    const float ppu = view.ppu;
    const float letter = 0.42f * ppu;
    TextCache::Picture pic = texts_.Get(text, static_cast<int>(std::lround(letter)), 1);
    if (!pic.texture) return;
    // Long texts are shrunk to fit the screen rather than cut.
    const float maxWidth = (engine::Camera::kWidth - 1.6f) * ppu;
    // One factor for both directions keeps the letters' shape: 1000 pixels in a space of 800 gives
    // 0.8. Shorter texts are not enlarged.
    const float k = pic.width > maxWidth ? maxWidth / pic.width : 1.0f;
    const float tw = pic.width * k, th = pic.height * k;
    const float padX = 0.4f * ppu, padY = 0.18f * ppu;
    const float bw = tw + 2 * padX, bh = th + 2 * padY;
    const SDL_FPoint centre = view.Screen({0, -3.9f});
    const float radius = std::min(bh / 2, 0.3f * ppu);
    // Drawn before the text so that it lies behind it. It stays slightly see-through even at full
    // opacity, with an alpha of 225.
    DrawRoundedBox(centre, bw, bh, radius, {46, 30, 22, static_cast<Uint8>(std::lround(225 * opacity))});
    const SDL_FRect dst{centre.x - tw / 2, centre.y - th / 2, tw, th};
    SDL_SetTextureColorMod(pic.texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(pic.texture, static_cast<Uint8>(std::lround(255 * opacity)));
    SDL_RenderCopyF(renderer_, pic.texture, nullptr, &dst);
    ++frame_.stats.drawn;
}

// The radius must be at most half the shorter side, or the corner centres would cross over.
void TextDrawer::DrawRoundedBox(SDL_FPoint centre, float bw, float bh, float radius, SDL_Color color) {
    constexpr int kSteps = 8;
    std::array<SDL_Vertex, 4 * (kSteps + 1)> rim;
    size_t r = 0;
    // Corner centres in the order top right, top left, bottom left, bottom right, matching the
    // angles below, which start at the right and go round anticlockwise.
    const float cx[4] = {centre.x + bw / 2 - radius, centre.x - bw / 2 + radius, centre.x - bw / 2 + radius,
                         centre.x + bw / 2 - radius};
    const float cy[4] = {centre.y - bh / 2 + radius, centre.y - bh / 2 + radius, centre.y + bh / 2 - radius,
                         centre.y + bh / 2 - radius};
    for (int corner = 0; corner < 4; ++corner)
        for (int s = 0; s <= kSteps; ++s) {
            // Each corner takes nine points 11.25 degrees apart. The sine is subtracted because y
            // grows downwards on screen.
            const float a = engine::Radians(corner * 90.0f + s * 90.0f / kSteps);
            rim[r++] = {{cx[corner] + std::cos(a) * radius, cy[corner] - std::sin(a) * radius}, color, {0, 0}};
        }
    std::array<SDL_Vertex, 3 * 4 * (kSteps + 1)> fan;
    const SDL_Vertex middle{centre, color, {0, 0}};
    for (size_t i = 0; i < rim.size(); ++i) {
        fan[3 * i] = middle;
        fan[3 * i + 1] = rim[i];
        // The remainder joins the last rim point, 35, to point 0 and closes the box.
        fan[3 * i + 2] = rim[(i + 1) % rim.size()];
    }
    SDL_RenderGeometry(renderer_, nullptr, fan.data(), static_cast<int>(fan.size()), nullptr, 0);
}

}  // namespace platform::sdl
