#pragma once
#include <cstdint>

#include "engine/math.h"

union SDL_Event;

namespace engine {
class Input;
}

namespace platform::sdl {

class SdlWindow;

// Turns SDL events into the engine's one pointer and back key. The mouse and the first
// finger down are the pointer; SDL's mouse events made from touches are ignored, so a tap
// counts once. Escape and the Android back key are the back key; F11 toggles full screen.
class InputPump {
public:
    struct Result {
        bool quit = false;
        bool renderReset = false;  // the textures must be made again
        bool redraw = false;       // the window was uncovered or resized: draw it again
    };

    // Takes every pending event. The camera of `input` must have this frame's viewport.
    Result Pump(engine::Input& input, SdlWindow* window);
    // One event (tests feed made-up events here).
    void Handle(const SDL_Event& event, engine::Input& input, SdlWindow* window, Result& result);
    // Sends the last pointer move of the batch (moves are coalesced into one per batch).
    void Flush(engine::Input& input);

    bool Held() const { return held_; }

private:
    engine::Vec2 ToWorld(engine::Input& input, SdlWindow* window, float x, float y, bool normalised) const;

    enum class Source { None, Mouse, Finger };
    Source source_ = Source::None;
    int64_t finger_ = 0;
    bool held_ = false;
    bool movePending_ = false;
    engine::Vec2 lastMove_;
};

}  // namespace platform::sdl
