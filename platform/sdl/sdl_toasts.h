#pragma once
#include <deque>
#include <string>

#include "platform/share.h"

namespace platform::sdl {

// Toasts drawn by the game over everything: one at a time, in the order they were asked
// for; a long toast stays 3.5 s (fading in and out at its ends).
class SdlToasts : public Toasts {
public:
    static constexpr float kLongSeconds = 3.5f;
    static constexpr float kFadeSeconds = 0.25f;

    void ShowLong(const std::string& text) override;
    // Advances the clock of the toast on screen.
    void Advance(float seconds);

    // The toast to draw now and its opacity 0..1; false when none is up.
    bool Current(std::string& text, float& opacity) const;
    size_t Waiting() const { return queue_.size(); }

private:
    struct Toast {
        std::string text;
        float age = 0;
    };
    std::deque<Toast> queue_;
};

}  // namespace platform::sdl
