/*
 * Folds mouse, touch, key and window events into pointer calls on the engine's input and flags for
 * the frame loop. Handle converts positions to world space and sends presses, releases, wheel and
 * back key at once, but holds back moves, keeping only the newest. Pump drains the queue and then
 * flushes that move; code calling Handle directly has to call Flush itself. The source that
 * pressed first owns the pointer until its release, and others are ignored meanwhile.
 */
#include "platform/sdl/sdl_input.h"

#include <SDL2/SDL.h>

#include "engine/input.h"
#include "platform/sdl/sdl_window.h"

namespace platform::sdl {

InputPump::Result InputPump::Pump(engine::Input& input, SdlWindow* window) {
    Result result;
    SDL_Event e;
    while (SDL_PollEvent(&e)) Handle(e, input, window, result);
    Flush(input);
    return result;
}

void InputPump::Flush(engine::Input& input) {
    if (!movePending_) return;
    // Cleared before sending, so the same move is not delivered twice.
    movePending_ = false;
    input.PointerMove(lastMove_);
}

// Brings both kinds of position to drawable pixels, then lets the camera map them. On a 1200 x 800
// drawable, a finger at (0.5, 0.25) becomes pixel (600, 200). Mouse positions without a window are
// taken as pixels already.
engine::Vec2 InputPump::ToWorld(engine::Input& input, SdlWindow* window, float x, float y, bool normalised) const {
    float px = x, py = y;
    if (normalised) {
        // Finger positions are 0..1 across the window.
        int w = 0, h = 0;
        if (window) window->OutputSize(w, h);
        px = x * w;
        py = y * h;
    } else if (window) {
        window->WindowToPixels(x, y, px, py);
    }
    return input.GetCamera().ScreenToWorld({px, py});
}

void InputPump::Handle(const SDL_Event& e, engine::Input& input, SdlWindow* window, Result& result) {
    auto down = [&](Source source, engine::Vec2 at) {
        // A waiting move happened before this press, so it goes out first; sent later, it would
        // drag the pointer back to an older place. The release below flushes for the same reason.
        Flush(input);
        source_ = source;
        held_ = true;
        input.PointerDown(at);
    };
    auto move = [&](engine::Vec2 at) {
        movePending_ = true;
        lastMove_ = at;
    };
    auto up = [&](engine::Vec2 at) {
        Flush(input);
        source_ = Source::None;
        held_ = false;
        input.PointerUp(at);
    };
    switch (e.type) {
        case SDL_QUIT: result.quit = true; break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_CLOSE) result.quit = true;
            // A pointer held when the window loses the focus would stay down for good.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && held_) up(lastMove_);
            // What the window showed may be gone; a frame with nothing new would leave it so.
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED || e.window.event == SDL_WINDOWEVENT_SHOWN ||
                e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
                result.redraw = true;
            break;
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            result.renderReset = true;
            result.redraw = true;
            break;
        case SDL_KEYDOWN:
            // A key held down repeats its event; without this, one long press would go back
            // several times or flicker full screen.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.scancode == SDL_SCANCODE_AC_BACK) input.BackKey();
            else if (e.key.keysym.sym == SDLK_F11 && window) window->ToggleFullscreen();
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Skips presses SDL made from touches, other buttons, and presses while the pointer is
            // already held.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || held_) break;
            down(Source::Mouse, ToWorld(input, window, e.button.x, e.button.y, false));
            break;
        case SDL_MOUSEMOTION:
            // Motion with no button held still passes, so the pointer can hover; only a finger in
            // charge shuts the mouse out.
            if (e.motion.which == SDL_TOUCH_MOUSEID || source_ == Source::Finger) break;
            move(ToWorld(input, window, e.motion.x, e.motion.y, false));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || source_ != Source::Mouse) break;
            up(ToWorld(input, window, e.button.x, e.button.y, false));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            float dy = e.wheel.preciseY;
            // Flipped scrolling arrives with its sign reversed, so it is turned back to give the
            // engine one direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
            input.Wheel(dy);
            break;
        }
        case SDL_FINGERDOWN:
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || held_) break;
            // Remembered so that a second finger's motion or release cannot move or end this
            // press.
            finger_ = e.tfinger.fingerId;
            down(Source::Finger, ToWorld(input, window, e.tfinger.x, e.tfinger.y, true));
            break;
        case SDL_FINGERMOTION:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            move(ToWorld(input, window, e.tfinger.x, e.tfinger.y, true));
            break;
        case SDL_FINGERUP:
            if (source_ != Source::Finger || e.tfinger.fingerId != finger_) break;
            up(ToWorld(input, window, e.tfinger.x, e.tfinger.y, true));
            break;
        default: break;
    }
}

}  // namespace platform::sdl
