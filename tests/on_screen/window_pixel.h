#pragma once

struct SDL_Window;

namespace sdl_test {

// The colour the X server shows at (x, y) of a window (not what its renderer holds back), as
// 0xRRGGBB; -1 when it cannot be read.
long ShownPixel(SDL_Window* window, int x, int y);

}  // namespace sdl_test
