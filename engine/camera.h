#pragma once
#include "engine/math.h"

namespace engine {

struct PickRay {
    Vec3 origin;
    Vec3 direction;
};

// The orthographic main camera: 10 world units high, width over height 1.5, centred on the
// origin, looking along +z from z = -10. The viewport is the letterboxed area of the window
// in pixels.
class Camera {
public:
    static constexpr float kHeight = 10.0f;
    static constexpr float kAspect = 1.5f;
    static constexpr float kWidth = kHeight * kAspect;

    void SetViewport(int x, int y, int width, int height);
    int ViewportX() const { return vx_; }
    int ViewportY() const { return vy_; }
    int ViewportWidth() const { return vw_; }
    int ViewportHeight() const { return vh_; }
    // Pixels per world unit.
    float Scale() const { return vh_ / kHeight; }

    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToScreen(Vec2 world) const;
    PickRay ScreenPointToRay(Vec2 screen) const;

    // The largest viewport of the camera's aspect inside a window, centred.
    static void Letterbox(int windowWidth, int windowHeight, int& x, int& y, int& w, int& h);

private:
    int vx_ = 0, vy_ = 0, vw_ = 1500, vh_ = 1000;
};

}  // namespace engine
