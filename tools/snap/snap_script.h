#pragma once
// The scripted pointer of the snapshot tool, kept apart so that it can be tested.
//
//   [at T] tap X Y                 press and release at a world point
//   [at T] drag X1 Y1 X2 Y2 [for D]  press, move there over D seconds (0.5), release
//   [at T] press X Y | move X Y | release | back
//
// T is game time in seconds since the scene opened. An action without "at" follows the
// end of the one before (the first one starts at 0).
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace snap {

struct PointerEvent {
    enum Kind { Down, Move, Up, Back } kind;
    double time;
    float x = 0, y = 0;
};

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTapHold = 3 * kFrame;

namespace detail {
inline bool Number(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end && *end == '\0' && std::isfinite(out);
}
}  // namespace detail

// Parses the actions; on a mistake returns false with `error` naming the word.
inline bool ParseScript(const std::vector<std::string>& words, std::vector<PointerEvent>& out, std::string& error) {
    double cursor = 0;  // where an action without "at" starts
    size_t i = 0;
    auto need = [&](int count, std::vector<double>& values, const std::string& what) {
        values.clear();
        for (int k = 0; k < count; ++k) {
            double v;
            if (i >= words.size() || !detail::Number(words[i], v)) {
                error = what + ": expected " + std::to_string(count) + " numbers" +
                        (i < words.size() ? ", found \"" + words[i] + "\"" : ", found the end");
                return false;
            }
            values.push_back(v);
            ++i;
        }
        return true;
    };
    std::vector<double> v;
    while (i < words.size()) {
        double at = cursor;
        if (words[i] == "at") {
            ++i;
            if (!need(1, v, "at")) return false;
            if (v[0] < 0) {
                error = "at: a time cannot be negative";
                return false;
            }
            at = v[0];
        }
        if (i >= words.size()) {
            error = "at: an action must follow the time";
            return false;
        }
        const std::string action = words[i++];
        float x = 0, y = 0;
        if (action == "tap") {
            if (!need(2, v, action)) return false;
            x = static_cast<float>(v[0]), y = static_cast<float>(v[1]);
            out.push_back({PointerEvent::Down, at, x, y});
            out.push_back({PointerEvent::Up, at + kTapHold, x, y});
            cursor = at + kTapHold;
        } else if (action == "drag") {
            if (!need(4, v, action)) return false;
            const float x1 = static_cast<float>(v[0]), y1 = static_cast<float>(v[1]);
            const float x2 = static_cast<float>(v[2]), y2 = static_cast<float>(v[3]);
            double duration = 0.5;
            if (i < words.size() && words[i] == "for") {
                ++i;
                if (!need(1, v, "for")) return false;
                duration = std::max(v[0], kFrame);
            }
            out.push_back({PointerEvent::Down, at, x1, y1});
            const int steps = std::max(1, static_cast<int>(std::lround(duration / kFrame)));
            for (int s = 1; s <= steps; ++s) {
                const float k = static_cast<float>(s) / steps;
                out.push_back({PointerEvent::Move, at + s * duration / steps, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k});
            }
            out.push_back({PointerEvent::Up, at + duration + kFrame, x2, y2});
            cursor = at + duration + kFrame;
        } else if (action == "press" || action == "move") {
            if (!need(2, v, action)) return false;
            out.push_back({action == "press" ? PointerEvent::Down : PointerEvent::Move, at, static_cast<float>(v[0]),
                           static_cast<float>(v[1])});
            cursor = at;
        } else if (action == "release" || action == "back") {
            // A release stays where the pointer last was.
            float lx = 0, ly = 0;
            for (auto it = out.rbegin(); it != out.rend(); ++it)
                if (it->kind != PointerEvent::Back) {
                    lx = it->x, ly = it->y;
                    break;
                }
            out.push_back({action == "release" ? PointerEvent::Up : PointerEvent::Back, at, lx, ly});
            cursor = at;
        } else {
            error = "unknown action \"" + action + "\" (tap, drag, press, move, release, back)";
            return false;
        }
    }
    // Events in time order; a stable sort keeps a press before its moves at equal times.
    std::vector<PointerEvent> sorted;
    for (const auto& e : out) {
        auto pos = sorted.end();
        while (pos != sorted.begin() && (pos - 1)->time > e.time) --pos;
        sorted.insert(pos, e);
    }
    out.swap(sorted);
    return true;
}

}  // namespace snap
