#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/sdl/damage.h"

namespace engine {
class World;
class SceneObject;
}  // namespace engine

namespace platform::sdl {

struct ResolvedArt;
struct RenderView;
class SceneArt;

// One picture of the stack a frame draws: an object's sprite, UI image, UI text or particles.
struct StackItem {
    enum Kind { Sprite, Image, Text, Particles } kind;
    int order;
    float z;
    size_t index;
    engine::SceneObject* object;
    uint64_t hash = 0;  // what the item shows, where
    // Looked up once a frame (none for texts); valid until the frame ends.
    ResolvedArt* art = nullptr;
    Damage::Box box;  // the pixels it may cover (known when the frame's changes are)
};

// What a frame draws, gathered from the world: every active object's pictures, bottom first,
// and the enabled sprite masks. Kept from one frame to the next so that a frame allocates
// nothing.
class DrawStack {
public:
    // Sorted by sorting order, then nearer z on top, then scene order: the same rule the
    // pointer uses to pick.
    void Collect(engine::World& world, SceneArt& art);
    // Under the topmost opaque picture that fills the view (a loading screen, a backdrop),
    // nothing shows: it is neither drawn nor rasterised.
    void DropHidden(SceneArt& art, const RenderView& view);

    std::vector<StackItem> items;
    std::vector<engine::SceneObject*> masks;

private:
    static bool HidesView(const StackItem& item, SceneArt& art, const RenderView& view);
    size_t collected_ = 0;
};

}  // namespace platform::sdl
