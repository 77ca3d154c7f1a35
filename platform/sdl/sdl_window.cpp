/*
 * Opens the display, the window and its renderer, and converts between window units and drawable
 * pixels. SdlWindow holds an SdlVideo as its first member, so video is up before the window is
 * made and shuts down after it is destroyed. A GPU renderer is tried first unless software is
 * asked for, then the CPU one. Camera and input positions both rest on OutputSize, so they agree
 * on dense screens.
 */
#include "platform/sdl/sdl_window.h"

#include <SDL2/SDL.h>

#include "engine/camera.h"
#include "engine/error.h"
#include "engine/log.h"

namespace platform::sdl {

SdlVideo::SdlVideo() {
    // Mouse and touch are told apart by the input pump; the mouse must not fake fingers.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    // A busy X server can refuse a connection for a moment (its listen queue is full);
    // a missing one refuses every time.
    int tries = 0;
    while (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        // Waits 25, 50, 75 and 100 ms between attempts, so a missing display is reported after
        // about a quarter of a second.
        if (++tries == 5) throw engine::EngineError(std::string("window: no display: ") + SDL_GetError());
        SDL_Delay(25 * tries);
    }
}

SdlVideo::~SdlVideo() { SDL_QuitSubSystem(SDL_INIT_VIDEO); }

SdlWindow::SdlWindow(const WindowOptions& options) {
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                               options.width, options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) throw engine::EngineError(std::string("window: cannot be made: ") + SDL_GetError());
    SDL_SetWindowMinimumSize(window_, 300, 200);
    if (!options.software) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        if (!renderer_) engine::Log::Info(std::string("window: no GPU renderer (") + SDL_GetError() + "), drawing in software");
    }
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) {
        // The text is copied before the window is destroyed, as that call may change SDL's error.
        // The window is released by hand because a constructor that throws never reaches its
        // destructor; video_ is still cleaned up.
        std::string error = SDL_GetError();
        SDL_DestroyWindow(window_);
        throw engine::EngineError("window: no renderer: " + error);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    rendererName_ = info.name ? info.name : "";
    // Read back from the renderer, since the one obtained may differ from the one requested.
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0 || rendererName_ == "software";
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlWindow::~SdlWindow() {
    // The renderer draws into the window, so it goes first.
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
}

void SdlWindow::ToggleFullscreen() {
    const bool on = !Fullscreen();
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        engine::Log::Info(std::string("window: full screen refused: ") + SDL_GetError());
}

bool SdlWindow::Fullscreen() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::OutputSize(int& width, int& height) const {
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) SDL_GetWindowSize(window_, &width, &height);
}

void SdlWindow::WindowToPixels(float x, float y, float& px, float& py) const {
    int ww = 0, wh = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    OutputSize(pw, ph);
    // Scales by the ratio of drawable to window: x = 300 in a 1200-wide window with 2400 pixels
    // gives 600. A zero size leaves the value as it is instead of dividing by it.
    px = ww > 0 ? x * pw / ww : x;
    py = wh > 0 ? y * ph / wh : y;
}

void SdlWindow::UpdateCamera(engine::Camera& camera) const {
    int w = 0, h = 0;
    OutputSize(w, h);
    int vx, vy, vw, vh;
    engine::Camera::Letterbox(w, h, vx, vy, vw, vh);
    camera.SetViewport(vx, vy, vw, vh);
}

}  // namespace platform::sdl
