#pragma once

struct SDL_Renderer;
struct SDL_Texture;

namespace platform::sdl {

// The window's picture kept in a texture of the window's size, for windows that do not keep
// it themselves from one frame to the next (see WindowKeeping): frames draw only what changed
// into it and then lay it over the window whole.
class WindowCopy {
public:
    explicit WindowCopy(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~WindowCopy();
    WindowCopy(const WindowCopy&) = delete;
    WindowCopy& operator=(const WindowCopy&) = delete;

    // Made (again) at the window's size; false when it cannot be.
    bool Ensure();
    SDL_Texture* Texture() const { return texture_; }
    // Whether it holds the last frame drawn (it was drawn whole since it was made).
    bool Valid() const { return valid_; }
    void SetValid() { valid_ = true; }
    // Copies it into the window.
    void LayOver();
    void Drop();

private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool valid_ = false;
};

}  // namespace platform::sdl
