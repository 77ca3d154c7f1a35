// What the window shows as frames are presented: always a whole frame, the last one once
// nothing new follows, and the top picture on top however many are drawn.
#include <SDL2/SDL.h>

#include "tests/sdl/screen_fixture.h"
#include "tests/on_screen/window_pixel.h"

namespace {
using namespace sdl_test;

class PresentedFrames : public ::testing::TestWithParam<RenderMode> {};

INSTANTIATE_TEST_SUITE_P(Renderers, PresentedFrames,
                         ::testing::Values(RenderMode{"gpu", false, false}, RenderMode{"software", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The pixel the X server shows at the window's centre.
Rgb OnScreen(Screen& s) {
    int w = 0, h = 0;
    SDL_GetWindowSize(s.Window().Window(), &w, &h);
    const long p = ShownPixel(s.Window().Window(), w / 2, h / 2);
    if (p < 0) return {-1, -1, -1};
    return {static_cast<int>((p >> 16) & 0xFF), static_cast<int>((p >> 8) & 0xFF), static_cast<int>(p & 0xFF)};
}

// One frame as the game's loop makes it: drawn if it changed, then presented.
void Frame(Screen& s) {
    if (s.Renderer().DrawIfChanged(s.World(), &s.Toasts())) s.Renderer().Present();
}

TEST_P(PresentedFrames, TheWindowShowsWholeFramesTheLastOneOnceNothingChangesAndATapAtOnce) {
    Screen s(GetParam());
    engine::SceneObject& square = s.Sprite("Square", "square", {0, 0}, {20, 20}, 0, {1, 0, 0, 1});
    // A run of frames, past those that find out whether the window keeps its picture.
    for (int i = 0; i < 6; ++i) {
        s.Renderer().DrawEvenIfSame();
        Frame(s);
    }
    square.RequireSprite().color = {0, 0, 1, 1};
    Frame(s);  // while frames follow one another
    const Rgb shown = OnScreen(s);
    EXPECT_TRUE(shown == kRed || shown == kBlue) << "a frame shown half drawn: " << shown;
    Frame(s);  // nothing new
    EXPECT_EQ(OnScreen(s), kBlue) << "the last frame drawn never reached the window";
    EXPECT_FALSE(s.Renderer().FramePending());
    // A change on a still screen (a tap) is not kept for the frame after.
    square.RequireSprite().color = {0, 1, 0, 1};
    Frame(s);
    EXPECT_EQ(OnScreen(s), kGreen);
}

TEST_P(PresentedFrames, ThousandsOfPicturesKeepTheirOrder) {
    // More pictures than are handed to the driver at once: the last drawn is on top.
    Screen s(GetParam());
    const int count = 3 * platform::sdl::FramePresenter::kPicturesAtOnce + 1;
    for (int i = 0; i < count; ++i)
        s.Sprite("Square", "square", {0, 0}, {20, 20}, 0, i + 1 == count ? engine::Color{0, 0, 1, 1} : engine::Color{1, 0, 0, 1});
    Frame(s);
    Frame(s);
    EXPECT_EQ(OnScreen(s), kBlue);
    EXPECT_EQ(s.At(s.Shot(), {0, 0}), kBlue);
}

}  // namespace
