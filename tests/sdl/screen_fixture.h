/*
 * Gives a test a real SDL window with a scene built in code, and reads colours back from it by
 * world position. A test makes a Screen for a RenderMode, adds objects, takes a Shot and compares
 * points of it through At or Pixel with Near. The window, the renderer and the capture work on one
 * world, so a change made through a returned object shows in the next Shot. The camera links both
 * ends: Shot fits it to the window, and At uses it to turn a world point into a pixel.
 */
#pragma once
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "engine/scene_object.h"
#include "engine/world.h"
#include "platform/screen_capture.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_toasts.h"
#include "platform/sdl/sdl_window.h"

namespace sdl_test {

inline const std::string kAssets = CAKE_TEST_FIXTURES "/sdl";

// The channels are ints and not bytes, so that differences can be negative and -1 can stand for a
// point off the picture.
struct Rgb {
    int r, g, b;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};
inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Colours the fixture pictures and the renderer use.
constexpr Rgb kCream{255, 244, 227};  // the view's backdrop where nothing is drawn
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kYellow{255, 255, 0};
constexpr Rgb kMagenta{255, 0, 255};
constexpr Rgb kWhite{255, 255, 255};

// The virtual display is an X server; without this SDL would first look for Wayland.
inline void UseX11() { setenv("SDL_VIDEODRIVER", "x11", 0); }

// A window with the scene renderer over a world built in code.
struct RenderMode {
    const char* name;
    bool software;  // the CPU renderer
    bool cpuMasks;  // masks through read-back even on the GPU renderer
};

// Makes gtest show the mode's name in its output in place of the struct's bytes.
inline void PrintTo(const RenderMode& mode, std::ostream* out) { *out << mode.name; }

class Screen {
public:
    explicit Screen(RenderMode mode = {"gpu", false, false}, int width = 300, int height = 200)
        : window_(Options(mode, width, height)),
          renderer_(window_.Renderer(), kAssets),
          capture_(window_.Renderer(), renderer_, world_, &toasts_) {
        renderer_.ForceCpuMasks(mode.cpuMasks);
        // The camera is fitted here as well as in Shot, so that a test can read the viewport
        // before its first picture.
        window_.UpdateCamera(world_.GetInput().GetCamera());
    }

    engine::World& World() { return world_; }
    platform::sdl::SdlWindow& Window() { return window_; }
    platform::sdl::SceneRenderer& Renderer() { return renderer_; }
    platform::sdl::SdlToasts& Toasts() { return toasts_; }
    platform::sdl::SdlScreenCapture& Capture() { return capture_; }

    // A sprite object in the open scene.
    engine::SceneObject& Sprite(const std::string& name, const std::string& art, engine::Vec2 at,
                                engine::Vec2 scale = {1, 1}, int order = 0, engine::Color color = {}) {
        auto o = world_.NewObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        // The fixture pictures square and quads are 2 x 2 units at scale 1, so the scale is half
        // the drawn size: {7.5, 5} covers 15 x 10 units.
        o->SetLocalScale({scale.x, scale.y, 1});
        auto& s = o->AddSprite();
        s.art = art;
        s.order = order;
        s.color = color;
        world_.AddToScene(o);
        return *o;
    }
    engine::SceneObject& Mask(const std::string& name, const std::string& art, engine::Vec2 at,
                              engine::Vec2 scale = {1, 1}, float rotation = 0) {
        auto o = world_.NewObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        o->SetLocalScale({scale.x, scale.y, 1});
        o->SetLocalRotation(rotation);
        o->AddSpriteMask().art = art;
        world_.AddToScene(o);
        return *o;
    }
    engine::SceneObject& Empty(const std::string& name, engine::Vec2 at = {}) {
        auto o = world_.NewObject(name);
        o->SetLocalPosition({at.x, at.y, 0});
        world_.AddToScene(o);
        return *o;
    }

    platform::RgbImage Shot() {
        // Fitted again before each capture, so that the positions At works out belong to the
        // picture just taken.
        window_.UpdateCamera(world_.GetInput().GetCamera());
        return capture_.CaptureScreen();
    }
    // The pixel under a world point.
    Rgb At(const platform::RgbImage& image, engine::Vec2 world) const {
        // The const_cast is there because GetInput is not const; the camera is only read.
        const engine::Vec2 s = const_cast<engine::World&>(world_).GetInput().GetCamera().WorldToScreen(world);
        return Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static Rgb Pixel(const platform::RgbImage& image, int x, int y) {
        // -1 in all channels is near none of the colours named above, so a probe off the picture
        // fails and does not read out of bounds.
        if (x < 0 || y < 0 || x >= image.width || y >= image.height) return {-1, -1, -1};
        // Rows are packed with 3 bytes a pixel: in a picture 300 wide, (10, 2) starts at byte (2 *
        // 300 + 10) * 3 = 1830.
        const uint8_t* p = &image.pixels[(static_cast<size_t>(y) * image.width + x) * 3];
        return {p[0], p[1], p[2]};
    }

private:
    static platform::sdl::WindowOptions Options(RenderMode mode, int width, int height) {
        // Has to happen before SDL opens its video driver; this function builds the argument of
        // window_, the first member made. A driver already set in the environment is kept.
        UseX11();
        platform::sdl::WindowOptions o;
        o.title = "render test";
        o.width = width;
        o.height = height;
        o.vsync = false;
        o.software = mode.software;
        return o;
    }
    // The order of the members matters: renderer_ needs the window's SDL renderer, and capture_
    // takes the renderer, the world and the toasts. They are destroyed in reverse, so the window
    // goes last.
    platform::sdl::SdlWindow window_;
    engine::World world_;
    platform::sdl::SdlToasts toasts_;
    platform::sdl::SceneRenderer renderer_;
    platform::sdl::SdlScreenCapture capture_;
};

// Colours equal within a few steps of filtering and rounding.
inline ::testing::AssertionResult Near(const Rgb& actual, const Rgb& expected, int tolerance = 3) {
    // The channels are compared one by one: with a tolerance of 3, (252, 3, 0) is near red and
    // (251, 0, 0) is not.
    if (std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
        std::abs(actual.b - expected.b) <= tolerance)
        return ::testing::AssertionSuccess();
    std::ostringstream out;
    out << "pixel " << actual << " is not near " << expected;
    return ::testing::AssertionFailure() << out.str();
}

}  // namespace sdl_test
