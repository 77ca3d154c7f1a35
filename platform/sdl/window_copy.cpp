/*
 * Manages one render-target texture as large as the renderer's output. Ensure comes before drawing
 * into it and before LayOver, which uses the texture unchecked.
 */
#include "platform/sdl/window_copy.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

WindowCopy::~WindowCopy() { Drop(); }

void WindowCopy::Drop() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    width_ = height_ = 0;
    valid_ = false;
}

bool WindowCopy::Ensure() {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    // At an unchanged size the picture and valid_ both survive; a new texture has no earlier frame
    // in it, so valid_ is cleared below.
    if (texture_ && w == width_ && h == height_) return true;
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = w > 0 && h > 0 ? SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h)
                              : nullptr;
    width_ = texture_ ? w : 0;
    height_ = texture_ ? h : 0;
    // Laid over pixel for pixel: the nearest texel is exact and far cheaper to sample.
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
    valid_ = false;
    return texture_ != nullptr;
}

void WindowCopy::LayOver() {
    SDL_SetRenderTarget(renderer_, nullptr);
    // Cleared after the switch, since returning to the window brings back the window's own clip.
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
}

}  // namespace platform::sdl
