/*
 * Pictures the game by drawing the scene into an off-screen texture, copies that out as packed RGB
 * bytes and turns them into PNG data. CaptureScreen keeps the texture between calls and replaces
 * it when the output size changes or RenderReset has dropped it. Encoding needs no renderer: it
 * takes an RgbImage and has SDL_image write through a custom stream into a vector. Failures are
 * logged and come back as an empty image, nullopt or false.
 */
#include "platform/sdl/sdl_capture.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "engine/log.h"
#include "platform/local_files.h"
#include "platform/sdl/scene_renderer.h"

namespace platform::sdl {

SdlScreenCapture::SdlScreenCapture(SDL_Renderer* renderer, SceneRenderer& scene, engine::World& world,
                                   const SdlToasts* toasts)
    : renderer_(renderer), scene_(scene), world_(world), toasts_(toasts) {}

// The texture belongs to the renderer, so the renderer has to outlive this object.
SdlScreenCapture::~SdlScreenCapture() { RenderReset(); }

void SdlScreenCapture::RenderReset() {
    if (target_) SDL_DestroyTexture(target_);
    target_ = nullptr;
    // Zero sizes go with a null texture, so if creating the next one fails, a later capture tries
    // again.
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
    // SDL_RenderReadPixels reads the current target, so it is selected here whatever Draw left
    // behind.
    SDL_SetRenderTarget(renderer_, target_);
    image.width = w;
    image.height = h;
    // Three bytes per pixel without row padding, matching the w * 3 pitch below: 1200 x 800 takes
    // 2,880,000 bytes. The cast comes first so that the product is formed in size_t.
    image.pixels.resize(static_cast<size_t>(w) * h * 3);
    const int rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, image.pixels.data(), w * 3);
    // Restored before rc is checked, so a failed read also gives the caller its target back.
    SDL_SetRenderTarget(renderer_, previous);
    if (rc != 0) {
        engine::Log::Error(std::string("capture: cannot read the screen: ") + SDL_GetError());
        return {};
    }
    return image;
}

std::optional<std::vector<uint8_t>> SdlScreenCapture::EncodePng(const RgbImage& image) { return EncodeRgbPng(image); }

namespace {
// An SDL stream that appends whatever is written to a growing buffer.
size_t AppendToBuffer(SDL_RWops* stream, const void* data, size_t size, size_t count) {
    auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
    const auto* bytes = static_cast<const uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size * count);
    // SDL expects the number of objects, not bytes; a smaller number would count as a failed
    // write.
    return count;
}
Sint64 BufferSize(SDL_RWops* stream) {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}
Sint64 NoSeek(SDL_RWops*, Sint64, int) { return SDL_SetError("a PNG in memory is written straight through"); }
size_t NoRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
int CloseBuffer(SDL_RWops* stream) {
    // Frees the stream alone; the vector belongs to EncodeRgbPng, which still returns it after the
    // close.
    SDL_FreeRW(stream);
    return 0;
}
}  // namespace

std::optional<std::vector<uint8_t>> EncodeRgbPng(const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<size_t>(image.width) * image.height * 3) {
        engine::Log::Error("capture: no picture to encode");
        return std::nullopt;
    }
    // The surface borrows the pixels without copying, so the length check above keeps SDL from
    // reading past them, and image must outlive the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.pixels.data()), image.width,
                                                              image.height, 24, image.width * 3, SDL_PIXELFORMAT_RGB24);
    SDL_RWops* stream = surface ? SDL_AllocRW() : nullptr;
    if (!stream) {
        engine::Log::Error(std::string("capture: ") + SDL_GetError());
        SDL_FreeSurface(surface);
        return std::nullopt;
    }
    std::vector<uint8_t> png;
    png.reserve(image.pixels.size() / 4 + 1024);
    stream->type = SDL_RWOPS_UNKNOWN;
    stream->hidden.unknown.data1 = &png;
    stream->size = BufferSize;
    stream->seek = NoSeek;
    stream->read = NoRead;
    stream->write = AppendToBuffer;
    stream->close = CloseBuffer;
    // The final 1 makes SDL_image close the stream, which ends in CloseBuffer; it must not be
    // freed again here.
    const bool ok = IMG_SavePNG_RW(surface, stream, 1) == 0;
    SDL_FreeSurface(surface);
    if (!ok || png.empty()) {
        engine::Log::Error(std::string("capture: the picture could not be encoded: ") + IMG_GetError());
        return std::nullopt;
    }
    return png;
}

bool WriteRgbPng(const RgbImage& image, const std::string& path) {
    const auto png = EncodeRgbPng(image);
    if (!png) return false;
    const std::string error = WriteFileWhole(path, reinterpret_cast<const char*>(png->data()), png->size());
    if (error.empty()) return true;
    engine::Log::Error("capture: cannot write " + path + ": " + error);
    return false;
}

}  // namespace platform::sdl
