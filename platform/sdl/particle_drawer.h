#pragma once
#include <SDL2/SDL_rect.h>

namespace engine {
class SceneObject;
}

namespace platform::sdl {

struct RenderView;
struct ResolvedArt;
class PictureDrawer;
class SceneArt;

// Particle effects: where each particle of a burst or stream is at a time, drawn as its
// picture. The same object and play give the same particles in every frame.
class ParticleDrawer {
public:
    ParticleDrawer(PictureDrawer& pictures, SceneArt& art) : pictures_(pictures), art_(art) {}

    void Draw(engine::SceneObject& o, ResolvedArt* resolved, const RenderView& view, double now);
    // The pixels any particle of the effect can reach in its lifetime.
    static SDL_Rect Reach(engine::SceneObject& o, const RenderView& view);

private:
    PictureDrawer& pictures_;
    SceneArt& art_;
};

}  // namespace platform::sdl
