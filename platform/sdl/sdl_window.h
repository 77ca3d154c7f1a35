#pragma once
#include <string>

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Camera;
}

namespace platform::sdl {

struct WindowOptions {
    std::string title = "Cake Maker Kids";
    int width = 1200;
    int height = 800;
    bool vsync = true;
    // Draw on the CPU even when a GPU renderer exists (tests of that path).
    bool software = false;
};

// SDL's video held: a display connected, for as long as this lives. Throws
// engine::EngineError when no display can be had.
class SdlVideo {
public:
    SdlVideo();
    ~SdlVideo();
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;
};

// The game's window and its SDL_Renderer. Resizable; the picture is letterboxed to the
// camera's aspect. Throws engine::EngineError when no display or renderer can be had.
class SdlWindow {
public:
    explicit SdlWindow(const WindowOptions& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    SDL_Window* Window() const { return window_; }
    SDL_Renderer* Renderer() const { return renderer_; }
    // The renderer's name ("opengl", "software", ...).
    const std::string& RendererName() const { return rendererName_; }
    bool Software() const { return software_; }
    bool Vsync() const { return vsync_; }

    void ToggleFullscreen();
    bool Fullscreen() const;

    // The drawable size in pixels (larger than the window's size on dense screens).
    void OutputSize(int& width, int& height) const;
    // Window coordinates (what mouse events carry) to drawable pixels.
    void WindowToPixels(float x, float y, float& px, float& py) const;
    // Sets the camera's viewport to the letterboxed area of the drawable.
    void UpdateCamera(engine::Camera& camera) const;

private:
    SdlVideo video_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::string rendererName_;
    bool software_ = false;
    bool vsync_ = false;
};

}  // namespace platform::sdl
