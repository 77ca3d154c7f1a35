#pragma once

struct SDL_Renderer;

namespace platform::sdl {

// Presents drawn frames. Where GL draws on the CPU, showing a frame waits until its pixels are
// done; so while frames follow one another, a frame is handed to the driver as soon as it is
// drawn and shown just before the next one is drawn, and the world's next step and the next
// frame's gathering run while the driver's threads fill in its pixels. The first frame after
// one that drew nothing (the game's first, a tap on a still screen) is shown at once: nothing
// would run beside it. Elsewhere (a GPU queues frames on its own, a browser shows the canvas
// when the frame returns, the software renderer) every frame is shown at once.
class FramePresenter {
public:
    explicit FramePresenter(SDL_Renderer* renderer);

    // A picture was drawn. On GL on the CPU every few thousand are handed to the driver
    // together, so that its threads fill in pixels while the rest are still being sent.
    void Drew();
    // A frame was drawn into the window.
    void Submit();
    // A frame drew nothing: the next one drawn is shown at once.
    void Skipped() { following_ = false; }
    // Shows the frame submitted last, if it is not shown yet. Before anything else is drawn
    // into the window (or read from it), and when no new frame follows.
    void ShowPending();
    bool Pending() const { return pending_; }

    // Pictures handed over at once (a plain program drawing 10,000 sprites was fastest with
    // 2,500: fewer and the threads wait for the first, more and each costs its own setup).
    static constexpr int kPicturesAtOnce = 2500;

private:
    SDL_Renderer* renderer_;
    void (*flush_)() = nullptr;
    bool pending_ = false;
    bool following_ = false;  // the last frame drew too
    int queued_ = 0;
};

}  // namespace platform::sdl
