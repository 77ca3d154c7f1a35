#include "platform/sdl/sdl_capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/log.h"
#include "platform/sdl/scene_renderer.h"

namespace platform::sdl {

SdlScreenCapture::SdlScreenCapture(SDL_Renderer* renderer, SceneRenderer& scene, engine::World& world,
                                   const SdlToasts* toasts)
    : renderer_(renderer), scene_(scene), world_(world), toasts_(toasts) {}

SdlScreenCapture::~SdlScreenCapture() { RenderReset(); }

void SdlScreenCapture::RenderReset() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    width_ = height_ = 0;
}

RgbImage SdlScreenCapture::CaptureScreen() {
    RgbImage image;
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        engine::Log::Error(std::string("capture: no screen to read: ") + SDL_GetError());
        return image;
    }
    if (!target_ || w != width_ || h != height_) {
        RenderReset();
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_) {
            engine::Log::Error(std::string("capture: no texture for the screen: ") + SDL_GetError());
            return image;
        }
        width_ = w;
        height_ = h;
    }
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    scene_.Draw(world_, toasts_, target_);
    SDL_SetRenderTarget(renderer_, target_);
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h * 3);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), w * 3);
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        engine::Log::Error(std::string("capture: cannot read the screen: ") + SDL_GetError());
        return {};
    }
    return image;
}

bool SdlScreenCapture::WritePng(const RgbImage& image, const std::string& path) { return WriteRgbPng(image, path); }

bool WriteRgbPng(const RgbImage& image, const std::string& path) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        engine::Log::Error("capture: no picture to write to " + path);
        return false;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
    if (!surface) {
        engine::Log::Error(std::string("capture: ") + SDL_GetError());
        return false;
    }
    const std::string temporary = path + ".part";
    const bool ok = IMG_SavePNG(surface, temporary.c_str()) == 0;
    SDL_FreeSurface(surface);
    std::error_code ec;
    if (ok) std::filesystem::rename(temporary, path, ec);
    if (!ok || ec) {
        engine::Log::Error("capture: cannot write " + path + ": " + (ok ? ec.message() : std::string(IMG_GetError())));
        std::filesystem::remove(temporary, ec);
        return false;
    }
    return true;
}

}  // namespace platform::sdl
