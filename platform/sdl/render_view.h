#pragma once
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>
#include <SDL2/SDL_render.h>

#include "engine/camera.h"
#include "engine/math.h"
#include "platform/sdl/damage.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class SceneObject;
}

namespace platform::sdl {

class FramePresenter;

// What every part of the scene renderer shares: where the world lands on screen, what one
// frame draws into, and the small geometry they all use.

inline constexpr SDL_Color kLetterbox{46, 30, 22, 255};
inline constexpr SDL_Color kBackdrop{0xFF, 0xF4, 0xE3, 255};

// The camera's view of the world in pixels of what is drawn into.
struct RenderView {
    engine::Camera camera;
    SDL_Rect viewport;
    float offsetX = 0, offsetY = 0;  // subtracted: drawing into a target (the cached layer, a masked run's)
    float ppu = 100;

    SDL_FPoint Screen(engine::Vec2 world) const {
        const engine::Vec2 s = camera.WorldToScreen(world);
        return {s.x - offsetX, s.y - offsetY};
    }
    // The same view drawn into a target whose top left lies at (x, y) of this one.
    RenderView From(float x, float y) const {
        RenderView at = *this;
        at.offsetX += x;
        at.offsetY += y;
        return at;
    }
};

struct RenderStats {
    int drawn = 0;       // pictures, texts and particles put on screen
    int maskedRuns = 0;  // runs composited through a mask target
    int cached = 0;      // of `drawn`, those laid down from the cached layer
    bool cacheMade = false;  // the cached layer was drawn again this frame
    int boxes = 0;           // boxes drawn again (0: the whole view)
};

// Where the frame being drawn goes, and what it has drawn so far.
struct RenderFrame {
    SDL_Texture* target = nullptr;  // nullptr: the window
    Damage::Box clip;  // the box being drawn again (empty: the whole view)
    long number = 0;   // frames prepared so far
    double now = 0;    // the world's time
    RenderStats stats;
    FramePresenter* presenter = nullptr;  // told of every picture drawn
};

SDL_Color ToSdl(const engine::Color& c);

// Rasterising per drawn size would re-rasterise on every frame of a scale tween; instead
// grown objects get a texture two or four times the natural size, and shrunk ones one of a
// half, a quarter... (never smaller than drawn).
float RasterFactor(float scale);

engine::Vec2 Rotate(engine::Vec2 p, float degrees);

// Whether `dst` lays a w x h texture texel for texel on whole pixels (within a thousandth of a
// pixel); if so `dst` is moved onto them. There linear filtering samples every texel at its
// centre, so nearest sampling gives the same pixels.
bool OnPixelGrid(SDL_FRect& dst, int w, int h);
// Samples `texture` with `mode` from the next draw on. SDL applies a scale mode at once, not in
// draw order, so the draws already queued are made first.
void UseScaleMode(SDL_Renderer* renderer, SDL_Texture* texture, SDL_ScaleMode mode);

// The pixel box a picture of `size` world units turned by `rotation` covers around `at`.
SDL_Rect Covered(SDL_FPoint at, engine::Vec2 size, float rotation, float ppu);
// `box` grown to take in `more` (`more` itself while `any` is false).
void Grow(SDL_Rect& box, bool& any, const SDL_Rect& more);

// Draws into `target` (nullptr: the window) inside `clip` (nullptr: all of it).
void SwitchTarget(SDL_Renderer* renderer, SDL_Texture* target, const SDL_Rect* clip);
// Into the frame's target, inside the box being drawn again or else the view.
void UseFrameTarget(SDL_Renderer* renderer, const RenderFrame& frame, const RenderView& view);

// A key for one of an object's pictures (its sprite, image, text or particles).
inline const void* ArtSlot(const engine::SceneObject& o, int slot) {
    return reinterpret_cast<const char*>(&o) + slot;
}

}  // namespace platform::sdl
