#pragma once
#include <string>

#include "platform/screen_capture.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {
class World;
}

namespace platform::sdl {

class SceneRenderer;
class SdlToasts;

// What the screen shows, read back. The capture draws the world as it is at that moment
// into a texture of the window's size and reads that, so it does not depend on what the
// back buffer holds after a present, and shows changes made earlier in the same frame.
class SdlScreenCapture : public ScreenCapture {
public:
    SdlScreenCapture(SDL_Renderer* renderer, SceneRenderer& scene, engine::World& world, const SdlToasts* toasts);
    ~SdlScreenCapture() override;
    SdlScreenCapture(const SdlScreenCapture&) = delete;
    SdlScreenCapture& operator=(const SdlScreenCapture&) = delete;

    RgbImage CaptureScreen() override;
    bool WritePng(const RgbImage& image, const std::string& path) override;

    // After a render reset the texture is made again.
    void RenderReset();

private:
    SDL_Renderer* renderer_;
    SceneRenderer& scene_;
    engine::World& world_;
    const SdlToasts* toasts_;
    SDL_Texture* target_ = nullptr;
    int width_ = 0, height_ = 0;
};

// Writes a 24-bit RGB PNG (colour type 2), replacing the file only once the new one is whole.
bool WriteRgbPng(const RgbImage& image, const std::string& path);

}  // namespace platform::sdl
