#pragma once
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <string>

#include "engine/math.h"
#include "engine/components.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SceneObject;
}

namespace platform::sdl {

struct RenderFrame;
struct RenderView;
struct ResolvedArt;
class SceneArt;

// Puts pictures on screen: sprites, masks' pictures, particles' pictures and UI images (with
// their fills). The cost of one sprite is the cost of DrawPicture.
class PictureDrawer {
public:
    PictureDrawer(SDL_Renderer* renderer, SceneArt& art, RenderFrame& frame);

    void DrawSprite(engine::SceneObject& o, const engine::Sprite& s, ResolvedArt* resolved, const RenderView& view);
    // The picture of the object's sprite mask, with `blendMode` (an SDL_BlendMode).
    void DrawMask(engine::SceneObject& o, const RenderView& view, int blendMode);
    void DrawImage(engine::SceneObject& o, ResolvedArt* resolved, const RenderView& view);
    // `art` centred on `centre`, `size` world units (a negative side flips it), turned by
    // `rotation` degrees anticlockwise. Through `resolved`, art is looked up only when it changes.
    void DrawPicture(const std::string& art, engine::Vec2 centre, engine::Vec2 size, float rotation,
                     const engine::Color& color, bool flipX, bool flipY, const RenderView& view, int blendMode,
                     ResolvedArt* resolved = nullptr);

private:
    // A UI image where it lands on screen.
    struct PlacedImage {
        SDL_Texture* texture = nullptr;  // none: a plain coloured box
        int tw = 1, th = 1;              // the texture's size
        SDL_FPoint at{};                 // its centre
        engine::Vec2 size;               // world units, signed
        float w = 0, h = 0;              // pixels
        float rotation = 0;
        float fill = 1;
        SDL_Color color{};
    };
    bool PlaceImage(engine::SceneObject& o, ResolvedArt* resolved, const RenderView& view, PlacedImage& placed);
    void DrawRadial(const PlacedImage& image, const RenderView& view);
    void DrawPart(const PlacedImage& image, engine::FillMethod method, const RenderView& view);
    void DrawBox(const PlacedImage& image, const SDL_FRect& dst, const RenderView& view);

    // Whether `dst` may be drawn with nearest sampling for the same pixels (moved onto whole ones).
    bool SamplesExactly(SDL_Texture* texture, SDL_FRect& dst) const;

    SDL_Renderer* renderer_;
    SceneArt& art_;
    RenderFrame& frame_;
    bool filters_;  // a GPU renderer (the software one copies an unscaled picture unfiltered anyway)
};

}  // namespace platform::sdl
