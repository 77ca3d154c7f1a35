#pragma once

namespace platform {

// Whether this build may start threads of its own. A page served without cross-origin
// isolation cannot, so the browser build does the same work on the frame loop, a small
// piece a frame.
#ifdef CAKE_NO_THREADS
inline constexpr bool kOwnThreads = false;
#else
inline constexpr bool kOwnThreads = true;
#endif

}  // namespace platform
