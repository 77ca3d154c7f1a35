#pragma once
#include <SDL2/SDL_rect.h>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SceneObject;
}

namespace platform::sdl {

struct RenderFrame;
struct RenderView;
class SdlToasts;
class TextCache;

// How an object's UI text is made at ppu pixels a unit: its letters' whole pixel height, the
// width of its box in the picture's pixels (0: no box) and how much the picture is stretched
// across and up to its exact size. Not drawn when pixelHeight is below 2.
struct TextPixels {
    int pixelHeight = 0;
    int boxPixels = 0;
    float across = 1;
    float up = 1;
};
TextPixels TextPixelsOf(const engine::SceneObject& o, float ppu);

// Puts texts on screen: objects' UI texts and the toast over everything.
class TextDrawer {
public:
    TextDrawer(SDL_Renderer* renderer, TextCache& texts, RenderFrame& frame)
        : renderer_(renderer), texts_(texts), frame_(frame) {}

    void DrawText(engine::SceneObject& o, const RenderView& view);
    // The pixels the object's text covers (empty when it draws nothing).
    SDL_Rect TextBox(engine::SceneObject& o, const RenderView& view);
    void DrawToast(const SdlToasts& toasts, const RenderView& view);

private:
    struct PlacedText {
        SDL_Texture* texture = nullptr;
        SDL_FRect dst{};
        SDL_FPoint pivot{};  // from dst's top left: the object's place, which it turns about
    };
    bool PlaceText(engine::SceneObject& o, const RenderView& view, PlacedText& placed);
    // A rounded box as a fan around its centre.
    void DrawRoundedBox(SDL_FPoint centre, float width, float height, float radius, SDL_Color color);

    SDL_Renderer* renderer_;
    TextCache& texts_;
    RenderFrame& frame_;
};

}  // namespace platform::sdl
