#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

struct RenderFrame;
struct RenderView;
class DrawStack;
class FrameChanges;
class ItemDrawer;

// What has not changed for a few frames at the bottom of the stack (backdrops, still
// sprites), drawn once into a texture of the view's size and laid down in one copy. It is
// made again only when something in it moves, changes or animates.
class CachedLayer {
public:
    CachedLayer(SDL_Renderer* renderer, RenderFrame& frame) : renderer_(renderer), frame_(frame) {}
    ~CachedLayer();
    CachedLayer(const CachedLayer&) = delete;
    CachedLayer& operator=(const CachedLayer&) = delete;

    // The number of items at the bottom of the stack the layer holds this frame (0: none),
    // after making it again if what it held changed.
    size_t Use(const DrawStack& stack, const FrameChanges& changes, const RenderView& view, ItemDrawer& items);
    SDL_Texture* Texture() const { return texture_; }
    // Pictures the layer holds (counted as drawn when it is laid down).
    int Drawn() const { return drawn_; }
    void Drop();

    // Frames a picture must stay the same before it joins the layer.
    static constexpr int kSettleFrames = 3;

private:
    int StablePrefix(const DrawStack& stack, const FrameChanges& changes) const;
    bool Holds(const DrawStack& stack, int count, const RenderView& view) const;
    bool EnsureTexture(const RenderView& view);
    void Make(const DrawStack& stack, int count, const RenderView& view, ItemDrawer& items);

    SDL_Renderer* renderer_;
    RenderFrame& frame_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<uint64_t> hashes_;  // of the items it holds
    int drawn_ = 0;
};

}  // namespace platform::sdl
