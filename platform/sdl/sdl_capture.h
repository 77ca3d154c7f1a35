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
    std::optional<std::vector<uint8_t>> EncodePng(const RgbImage& image) override;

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

// A 24-bit RGB PNG (colour type 2) made in memory; nullopt, with an error line, when it fails.
std::optional<std::vector<uint8_t>> EncodeRgbPng(const RgbImage& image);
// Encodes and writes a PNG, replacing the file only once the new one is whole on disk.
bool WriteRgbPng(const RgbImage& image, const std::string& path);

}  // namespace platform::sdl
