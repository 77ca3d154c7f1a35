/*
 * Turns sprites, masks and UI images into SDL draw calls, with textures obtained from SceneArt at
 * the size the view needs. Sprites and masks are reduced to a centre, size and turn and go through
 * DrawPicture. A UI image is first measured by PlaceImage, then drawn as a pie by DrawRadial or as
 * a whole or cut rectangle by DrawPart, which passes images without a texture to DrawBox. Tint,
 * blend and scale mode are state kept on the texture, so each path sets what it needs before
 * drawing, and DrawPicture puts normal blending back afterwards.
 */
#include "platform/sdl/picture_drawer.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string_view>

#include "engine/scene_object.h"
#include "platform/sdl/frame_presenter.h"
#include "platform/sdl/render_view.h"
#include "platform/sdl/scene_art.h"

namespace platform::sdl {
using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {
// False for a software renderer, known by flag or by name, and also when the query fails.
// SamplesExactly then answers false for every texture, so no draw here asks for nearest sampling.
bool Filters(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(renderer, &info) == 0 && !(info.flags & SDL_RENDERER_SOFTWARE) &&
           std::string_view(info.name ? info.name : "") != "software";
}
}  // namespace

PictureDrawer::PictureDrawer(SDL_Renderer* renderer, SceneArt& art, RenderFrame& frame)
    : renderer_(renderer), art_(art), frame_(frame), filters_(Filters(renderer)) {}

bool PictureDrawer::SamplesExactly(SDL_Texture* texture, SDL_FRect& dst) const {
    // (A flat picture's texture may be smaller than asked for: its own size counts.)
    int w = 0, h = 0;
    return filters_ && SDL_QueryTexture(texture, nullptr, nullptr, &w, &h) == 0 && OnPixelGrid(dst, w, h);
}

void PictureDrawer::DrawPicture(const std::string& art, Vec2 centre, Vec2 size, float rotation, const Color& color,
                                bool flipX, bool flipY, const RenderView& view, int blendMode, ResolvedArt* resolved) {
    const float w = std::fabs(size.x) * view.ppu, h = std::fabs(size.y) * view.ppu;
    // Besides skipping what can't be seen, this keeps zero sizes out of the raster size worked out
    // below.
    if (w < 0.5f || h < 0.5f || color.a <= 0) return;
    auto natural = art_.NaturalSize(art, resolved);
    if (!natural) return;
    // The larger of the two stretch ratios counts, so a picture stretched along one axis is
    // rasterised for that axis; both sides grow by the same factor, which keeps the natural
    // proportions.
    const float grow = RasterFactor(std::max(std::fabs(size.x) / natural->x, std::fabs(size.y) / natural->y));
    const int tw = static_cast<int>(std::ceil(natural->x * view.ppu * grow));
    const int th = static_cast<int>(std::ceil(natural->y * view.ppu * grow));
    SDL_Texture* texture = art_.Texture(art, tw, th, resolved);
    if (!texture) return;
    const SDL_Color c = ToSdl(color);
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    // A wholly opaque picture blended over anything is the picture itself: copied without
    // reading what lies under it, which costs a CPU-drawn GPU about a third less a pixel.
    const bool covers = blendMode == SDL_BLENDMODE_BLEND && c.a == 255 && resolved && resolved->art == art &&
                        resolved->width == tw && resolved->height == th && SceneArt::Opaque(*resolved);
    // The covers test compares the resolved size with the one just asked for, so an opaque result
    // held for another size doesn't switch blending off.
    SDL_SetTextureBlendMode(texture, covers ? SDL_BLENDMODE_NONE : static_cast<SDL_BlendMode>(blendMode));
    const SDL_FPoint at = view.Screen(centre);
    SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
    int flip = SDL_FLIP_NONE;
    // A negative size mirrors too, so a flip flag together with a negative scale cancels out. The
    // rectangle itself is built from absolute sizes.
    if (flipX != (size.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (flipY != (size.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // Unscaled on whole pixels nearest sampling is exact, and a CPU-drawn GPU does it for less.
    const bool exact = rotation == 0 && SamplesExactly(texture, dst);
    UseScaleMode(renderer_, texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    // An upright, unflipped picture goes the plain way, which the renderer batches best.
    if (flip == SDL_FLIP_NONE && rotation == 0)
        SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
    else
        SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, -rotation, nullptr, static_cast<SDL_RendererFlip>(flip));
    // The texture may be drawn again by code that sets no blend mode, as DrawRadial does, so a
    // mask's mode or the opaque copy must not stay on it.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    ++frame_.stats.drawn;
    if (frame_.presenter) frame_.presenter->Drew();
}

void PictureDrawer::DrawSprite(SceneObject& o, const engine::Sprite& s, ResolvedArt* resolved,
                               const RenderView& view) {
    auto natural = art_.NaturalSize(s.art, resolved);
    if (!natural) return;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    DrawPicture(s.art, {p.x, p.y}, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), s.color, s.flipX,
                s.flipY, view, SDL_BLENDMODE_BLEND, resolved);
}

// The object must have a SpriteMask. The mask's own art wins, else the art of the object's sprite
// is used. Tint and flip flags of that sprite play no part; only the sign of the scale mirrors the
// mask.
void PictureDrawer::DrawMask(SceneObject& o, const RenderView& view, int blendMode) {
    const engine::SpriteMask& m = *o.GetSpriteMask();
    const std::string& art = !m.art.empty() ? m.art : (o.GetSprite() ? o.GetSprite()->art : m.art);
    auto natural = art_.NaturalSize(art);
    if (!natural) return;
    const Vec3 p = o.Position(), scale = o.WorldScale();
    DrawPicture(art, {p.x, p.y}, {natural->x * scale.x, natural->y * scale.y}, o.Rotation(), Color{}, false, false,
                view, blendMode);
}

void PictureDrawer::DrawImage(SceneObject& o, ResolvedArt* resolved, const RenderView& view) {
    PlacedImage image;
    if (!PlaceImage(o, resolved, view, image)) return;
    // A radial fill of 1 is the whole rectangle, so it takes DrawPart, which can also use exact
    // sampling.
    const engine::FillMethod method = o.GetUiImage()->fill;
    if (method == engine::FillMethod::Radial && image.fill < 1.0f)
        DrawRadial(image, view);
    else
        DrawPart(image, method, view);
    ++frame_.stats.drawn;
}

// Fills in the geometry, colour and texture that the draw methods share; false means there is
// nothing to draw and the image may be only partly filled in. The half pixel minimum also keeps
// DrawRadial from dividing by a zero width or height.
bool PictureDrawer::PlaceImage(SceneObject& o, ResolvedArt* resolved, const RenderView& view, PlacedImage& image) {
    const engine::UiImage& img = *o.GetUiImage();
    const Vec3 p = o.Position(), scale = o.WorldScale();
    image.size = {img.size.x * scale.x, img.size.y * scale.y};
    image.fill = std::clamp(img.fillAmount, 0.0f, 1.0f);
    image.w = std::fabs(image.size.x) * view.ppu;
    image.h = std::fabs(image.size.y) * view.ppu;
    if (image.fill <= 0 || image.w < 0.5f || image.h < 0.5f || img.color.a <= 0) return false;
    image.rotation = o.Rotation();
    image.color = ToSdl(img.color);
    if (!img.art.empty()) {
        // Made at the image's own size, so that a pulsing button does not re-rasterise.
        const float grow = RasterFactor(std::max(std::fabs(scale.x), std::fabs(scale.y)));
        if (art_.NaturalSize(img.art, resolved))
            image.texture = art_.Texture(img.art, static_cast<int>(std::ceil(std::fabs(img.size.x) * view.ppu * grow)),
                                         static_cast<int>(std::ceil(std::fabs(img.size.y) * view.ppu * grow)), resolved);
        // Art that yields no texture draws nothing. Only an image with no art named goes on
        // without one, which DrawPart takes as a plain box.
        if (!image.texture) return false;
        // The texture's real size is kept because DrawPart cuts its source rectangle in texels.
        SDL_QueryTexture(image.texture, nullptr, nullptr, &image.tw, &image.th);
    }
    image.at = view.Screen({p.x, p.y});
    return true;
}

void PictureDrawer::DrawRadial(const PlacedImage& image, const RenderView& view) {
    // A pie from the top, clockwise: the centre and the box's edge points along the sweep,
    // with the corners the sweep passes so that the edges stay straight.
    const float hw = std::fabs(image.size.x) / 2, hh = std::fabs(image.size.y) / 2;
    // Follows a ray from the centre to the first side it meets. With half sizes 2 and 1 at 45
    // degrees the sides lie at about 2.83 and 1.41, so the shorter wins and the point is (1, 1). A
    // ray parallel to a side gets a huge distance instead of a division by zero.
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
    // Angles count anticlockwise, so a clockwise sweep runs down from 90: a quarter fill ends at
    // 0, a full one at -270.
    const float end = 90.0f - image.fill * 360.0f;
    const float corners[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    for (float cr : corners) {
        // Brought into the sweep's range above -270 and up to 90, so the top left corner of a
        // square, at 135, becomes -225 and is passed only by fills beyond 7/8.
        float d = cr * 180.0f / engine::kPi;
        while (d > 90.0f) d -= 360.0f;
        while (d <= 90.0f - 360.0f) d += 360.0f;
        if (d < 90.0f && d > end) angles[count++] = d;
    }
    // The start stays first and the end is appended last, being below every corner kept. A square
    // half filled gives 90, 45, -45, -90, which makes three triangles.
    std::sort(angles.begin() + 1, angles.begin() + count, std::greater<float>());
    angles[count++] = end;
    // Only the position is turned; texture coordinates come from the unturned point, so the
    // picture turns with the pie. A negative size mirrors the picture but leaves the sweep
    // clockwise.
    auto vertex = [&](Vec2 local) {
        const Vec2 r = Rotate(local, image.rotation);
        const SDL_FPoint s{image.at.x + r.x * view.ppu, image.at.y - r.y * view.ppu};
        float u = (local.x + hw) / (2 * hw), v = (hh - local.y) / (2 * hh);
        if (image.size.x < 0) u = 1 - u;
        if (image.size.y < 0) v = 1 - v;
        return SDL_Vertex{s, image.color, {u, v}};
    };
    // Six angles at most make five triangles of three vertices each.
    std::array<SDL_Vertex, 15> vertices;
    size_t used = 0;
    const SDL_Vertex centre = vertex({0, 0});
    for (size_t i = 1; i < count; ++i) {
        vertices[used++] = centre;
        vertices[used++] = vertex(edge(angles[i - 1]));
        vertices[used++] = vertex(edge(angles[i]));
    }
    if (image.texture) {
        // The tint travels in the vertices here, so the texture's own modulation is made neutral.
        SDL_SetTextureColorMod(image.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(image.texture, 255);
        UseScaleMode(renderer_, image.texture, SDL_ScaleModeLinear);
    }
    SDL_RenderGeometry(renderer_, image.texture, vertices.data(), static_cast<int>(used), nullptr, 0);
}

void PictureDrawer::DrawPart(const PlacedImage& image, engine::FillMethod method, const RenderView& view) {
    // Horizontal fills from the left, vertical from the bottom; the part keeps the place it
    // has in the whole picture, also when the picture is turned.
    const float w = image.w, h = image.h, fill = image.fill;
    SDL_Rect src{0, 0, image.tw, image.th};
    SDL_FRect dst{image.at.x - w / 2, image.at.y - h / 2, w, h};
    // Relative to the top left of dst, and kept at the centre of the whole image so that a cut
    // part turns about the same point as the full picture.
    SDL_FPoint pivot{w / 2, h / 2};
    if (fill < 1.0f && method == engine::FillMethod::Horizontal) {
        // At least one texel is taken, however small the fill. A 200 texel picture filled to 0.25
        // gives a source 50 wide, laid over a quarter of the width.
        src.w = std::max(1, static_cast<int>(std::lround(image.tw * fill)));
        dst.w = w * fill;
    } else if (fill < 1.0f && method == engine::FillMethod::Vertical) {
        src.h = std::max(1, static_cast<int>(std::lround(image.th * fill)));
        src.y = image.th - src.h;
        dst.h = h * fill;
        dst.y = image.at.y + h / 2 - dst.h;
        // With h 100 and a fill of 0.25, dst starts 25 below the centre, so the pivot is 50 - 75 =
        // -25, above dst and on the image's centre.
        pivot.y = h / 2 - (h - dst.h);
    }
    if (!image.texture) return DrawBox(image, dst, view);
    int flip = SDL_FLIP_NONE;
    if (image.size.x < 0) flip |= SDL_FLIP_HORIZONTAL;
    if (image.size.y < 0) flip |= SDL_FLIP_VERTICAL;
    const SDL_Color& c = image.color;
    SDL_SetTextureColorMod(image.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(image.texture, c.a);
    SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
    // A cut source rules out nearest sampling, since SamplesExactly measures dst against the size
    // of the whole texture.
    const bool exact = image.rotation == 0 && src.w == image.tw && src.h == image.th && SamplesExactly(image.texture, dst);
    UseScaleMode(renderer_, image.texture, exact ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
    SDL_RenderCopyExF(renderer_, image.texture, &src, &dst, -image.rotation, &pivot,
                      static_cast<SDL_RendererFlip>(flip));
}

void PictureDrawer::DrawBox(const PlacedImage& image, const SDL_FRect& dst, const RenderView& view) {
    // An image without a picture is a plain coloured box.
    const SDL_Color& c = image.color;
    // Whole turns such as 360 or -720 count as upright and take the plain fill.
    if (std::fmod(image.rotation, 360.0f) == 0) {
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        SDL_RenderFillRectF(renderer_, &dst);
        return;
    }
    const Vec2 size = image.size;
    const Vec2 corners[4] = {{-size.x / 2, size.y / 2}, {size.x / 2, size.y / 2}, {size.x / 2, -size.y / 2},
                             {-size.x / 2, -size.y / 2}};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        const Vec2 r = Rotate(corners[i], image.rotation);
        // Corners are in world units with y up, so they are scaled to pixels and y is subtracted.
        v[i] = {{image.at.x + r.x * view.ppu, image.at.y - r.y * view.ppu}, c, {0, 0}};
    }
    // Two triangles share the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

}  // namespace platform::sdl
