#pragma once
#include <SDL2/SDL_rect.h>

#include "platform/sdl/particle_drawer.h"
#include "platform/sdl/picture_drawer.h"
#include "platform/sdl/text_drawer.h"

namespace engine {
class SceneObject;
}

namespace platform::sdl {

struct RenderFrame;
struct RenderView;
struct StackItem;
class SceneArt;

// Draws one item of the stack with the drawer of its kind, skipped when it lies wholly
// outside the box being drawn again and clipped to the scroll view it shows through.
class ItemDrawer {
public:
    ItemDrawer(SDL_Renderer* renderer, SceneArt& art, RenderFrame& frame);

    void Draw(const StackItem& item, const RenderView& view);
    // The pixels the item may cover in `view`.
    SDL_Rect Box(const StackItem& item, const RenderView& view);

    SceneArt& Art() { return art_; }
    PictureDrawer& Pictures() { return pictures_; }
    TextDrawer& Texts() { return texts_; }

private:
    void DrawUnclipped(const StackItem& item, const RenderView& view);
    void DrawInScroll(const engine::SceneObject& scroll, const StackItem& item, const RenderView& view);

    SDL_Renderer* renderer_;
    SceneArt& art_;
    RenderFrame& frame_;
    PictureDrawer pictures_;
    TextDrawer texts_;
    ParticleDrawer particles_;
};

}  // namespace platform::sdl
