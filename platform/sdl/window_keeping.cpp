#include "platform/sdl/window_keeping.h"

#include <SDL2/SDL.h>

namespace platform::sdl {

namespace {
// One bit of one channel: too small a change to see, and never the same twice in a row.
constexpr uint32_t kFlips[] = {0x000001, 0x000100, 0x010000, 0x000002};

bool ReadPixel(SDL_Renderer* renderer, int x, int y, uint32_t& pixel) {
    const SDL_Rect spot{x, y, 1, 1};
    SDL_SetRenderTarget(renderer, nullptr);
    if (SDL_RenderReadPixels(renderer, &spot, SDL_PIXELFORMAT_ARGB8888, &pixel, 4) != 0) return false;
    pixel |= 0xFF000000u;
    return true;
}
}  // namespace

bool WindowKeeping::Check(SDL_Renderer* renderer) {
    ++frames_;
    if (!pending_) return false;
    pending_ = false;
    uint32_t pixel = 0;
    if (!ReadPixel(renderer, x_, y_, pixel) || pixel != expected_) {
        state_ = State::Lost;
    } else if (state_ == State::Probing && ++passed_ >= kProbes) {
        state_ = State::Kept;
    }
    return true;
}

void WindowKeeping::Leave(SDL_Renderer* renderer, int x, int y) {
    // Not at the very first frame: the read-back waits for all of its drawing, which would
    // hold back the first picture of a start.
    const bool due = (state_ == State::Probing && frames_ > 1) ||
                     (state_ == State::Kept && frames_ - lastLeft_ >= kRecheckFrames);
    if (!due || pending_) return;
    uint32_t drawn = 0;
    if (!ReadPixel(renderer, x, y, drawn)) {
        state_ = State::Lost;
        return;
    }
    expected_ = drawn ^ kFlips[sequence_++ % (sizeof kFlips / sizeof kFlips[0])];
    lastLeft_ = frames_;
    x_ = x;
    y_ = y;
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, (expected_ >> 16) & 0xFF, (expected_ >> 8) & 0xFF, expected_ & 0xFF, 0xFF);
    const SDL_Rect spot{x, y, 1, 1};
    SDL_RenderFillRect(renderer, &spot);
    pending_ = true;
}

void WindowKeeping::Reset() {
    state_ = State::Probing;
    passed_ = 0;
    pending_ = false;
}

}  // namespace platform::sdl
