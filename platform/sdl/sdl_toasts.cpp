/*
 * Queues toasts and ages only the front one, which Current hands out for drawing.
 */
#include "platform/sdl/sdl_toasts.h"

#include <algorithm>

#include "engine/log.h"
#include "platform/shown_text.h"

namespace platform::sdl {

void SdlToasts::ShowLong(const std::string& text) {
    engine::Log::Info("toast: " + text);
    queue_.push_back({text, 0});
}

void SdlToasts::Advance(float seconds) {
    while (!queue_.empty() && seconds > 0) {
        Toast& t = queue_.front();
        const float left = kLongSeconds - t.age;
        if (seconds < left) {
            t.age += seconds;
            return;
        }
        // With 0.5 s left and 2 s passed, the toast goes and the next ages 1.5 s.
        seconds -= left;
        queue_.pop_front();
    }
}

bool SdlToasts::Current(std::string& text, float& opacity) const {
    if (queue_.empty()) return false;
    const Toast& t = queue_.front();
    text = platform::Shown(t.text);
    // The nearer end decides: 0.125 s from either gives 0.5, and from 0.25 s on it is 1.
    opacity = std::clamp(std::min(t.age, kLongSeconds - t.age) / kFadeSeconds, 0.0f, 1.0f);
    // The first frame of a toast already shows a little of it.
    opacity = std::max(opacity, 0.15f);
    return true;
}

}  // namespace platform::sdl
