#pragma once

namespace platform::sdl {

// Tunes the C library's allocator for a game that makes and lets go of many large pictures:
// large blocks are returned to the system when freed, not kept in the heap, and the threads
// that rasterise share a couple of arenas. Call once, before the window is made.
void TuneAllocator();

}  // namespace platform::sdl
