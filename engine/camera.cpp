/*
 * Converts between window pixels, where y grows downwards, and world units, where y grows upwards.
 */
#include "engine/camera.h"

#include <cmath>

namespace engine {

void Camera::SetViewport(int x, int y, int width, int height) {
    vx_ = x;
    vy_ = y;
    // At least 1, because ScreenToWorld divides by both sizes.
    vw_ = width > 0 ? width : 1;
    vh_ = height > 0 ? height : 1;
}

// In a 1500 x 1000 viewport at 0, 0, pixel (750, 250) has u 0.5 and v 0.25, giving world (0, 2.5).
Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    const float u = (screen.x - vx_) / vw_;
    const float v = (screen.y - vy_) / vh_;
    return {(u - 0.5f) * kWidth, (0.5f - v) * kHeight};
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return {vx_ + (world.x / kWidth + 0.5f) * vw_, vy_ + (0.5f - world.y / kHeight) * vh_};
}

PickRay Camera::ScreenPointToRay(Vec2 screen) const {
    const Vec2 w = ScreenToWorld(screen);
    return {{w.x, w.y, -10.0f}, {0, 0, 1}};
}

void Camera::Letterbox(int windowWidth, int windowHeight, int& x, int& y, int& w, int& h) {
    if (windowWidth <= 0 || windowHeight <= 0) {
        x = y = 0;
        w = h = 1;
        return;
    }
    // A 1920 x 1080 window is wider than 1080 * 1.5 = 1620, so the height is kept and x becomes
    // 150.
    if (windowWidth >= windowHeight * kAspect) {
        h = windowHeight;
        w = static_cast<int>(std::lround(windowHeight * kAspect));
    } else {
        w = windowWidth;
        h = static_cast<int>(std::lround(windowWidth / kAspect));
    }
    x = (windowWidth - w) / 2;
    y = (windowHeight - h) / 2;
}

}  // namespace engine
