#pragma once
#include <cstdint>

struct SDL_Renderer;

namespace platform::sdl {

// Finds out whether the window still holds the picture of the last frame when the next one
// is drawn. Where presenting copies the picture out (a software GL, a window surface) only
// what changed needs drawing into the window; where it swaps buffers, what the window holds
// is undefined and the renderer must keep its picture elsewhere and lay it over whole.
// Drivers do not say which they do, so from the second frame on a frame changes the lowest
// bit of one channel of one pixel (a different bit each time, so that an older buffer does
// not match), and the next frame reads the pixel back: the picture counts as kept after a
// few came back, and as lost at the first one that did not. While kept it is checked again now and then; a lost picture
// stays lost until the renderer is reset.
class WindowKeeping {
public:
    enum class State { Probing, Kept, Lost };

    State Current() const { return state_; }
    bool Kept() const { return state_ == State::Kept; }

    // Before drawing a window frame: reads back the pixel the last frame left, if it left
    // one. True when that pixel is on screen and the frame must draw over it.
    bool Check(SDL_Renderer* renderer);
    // After drawing a window frame: leaves a pixel when one is due. (x, y) must be a pixel
    // the frame after will draw over when told to.
    void Leave(SDL_Renderer* renderer, int x, int y);
    // The next frame cannot rely on anything the window showed (a resize, a reset).
    void Reset();

    // Pixels that must come back before the picture counts as kept. One already tells a
    // kept picture from swapped buffers (each pixel differs from the ones before it); the
    // second rules out chance.
    static constexpr int kProbes = 2;
    // Window frames between checks once it is kept.
    static constexpr int kRecheckFrames = 600;

private:
    State state_ = State::Probing;
    int passed_ = 0;
    long frames_ = 0;
    long lastLeft_ = 0;
    bool pending_ = false;
    int x_ = 0, y_ = 0;
    uint32_t expected_ = 0;
    uint32_t sequence_ = 0;
};

}  // namespace platform::sdl
