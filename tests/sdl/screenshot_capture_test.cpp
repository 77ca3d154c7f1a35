/*
 * Opens a 300 by 200 software-rendered window on a real scene and has GeneralScript save two
 * pictures, the first with a backdrop object passed in and the second without. The first file goes
 * through the pngcheck program for format and size, then the middle pixels of both are compared. A
 * frame is stepped after each TakeScreenShot before the path is read. The script's clock and the
 * capture service refer to locals of the test, so those must live as long as they are in use.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_window.h"
#include "shell/general_script.h"
#include "tests/support/scene_test.h"
#include "tests/support/test_process.h"

namespace {

using cake_test::ProgramRun;
using cake_test::RunProgram;
using cake_test::SceneTest;
using SystemClock = std::chrono::system_clock;

// The colour at a pixel of a PNG file, read back with the image library.
SDL_Color PixelOf(const std::string& path, int x, int y) {
    // Alpha 0 stays when the file cannot be loaded or converted; a pixel that was read has alpha
    // 255.
    SDL_Color c{0, 0, 0, 0};
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return c;
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB24, 0);
    SDL_FreeSurface(loaded);
    if (!rgb) return c;
    // Rows lie pitch bytes apart, which may be more than width times 3. Pixel x 150 starts 450
    // bytes into its row.
    const auto* p = static_cast<const uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
    c = {p[0], p[1], p[2], 255};
    SDL_FreeSurface(rgb);
    return c;
}

TEST(ScreenshotCapture, IsAValidRgbPngOfTheScreenWithTheShownObjectOnIt) {
    SceneTest t{nullptr};
    platform::sdl::WindowOptions options;
    options.width = 300;
    options.height = 200;
    options.vsync = false;
    options.software = true;
    platform::sdl::SdlWindow window(options);
    window.UpdateCamera(t.World().GetInput().GetCamera());
    platform::sdl::SceneRenderer scene(window.Renderer(), CAKE_SOURCE_ASSETS);
    platform::sdl::SdlScreenCapture capture(window.Renderer(), scene, t.World(), nullptr);
    t.Services().capture = &capture;

    SystemClock::time_point now = SystemClock::from_time_t(1714727107);
    // The lambda refers to now, so adding a second to it further down moves the script's time
    // without setting the clock again.
    GeneralScript::clock = [&now] { return now; };
    auto reports = t.World().NewObject("Reports");
    auto* script = static_cast<GeneralScript*>(
        &reports->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript")));
    t.World().AddToScene(reports);
    // A backdrop over the whole view, only on the picture.
    auto backdrop = t.World().NewObject("Share_Backdrop");
    backdrop->AddSprite().art = "kitchen_backdrop";
    backdrop->SetLocalScale({2, 2, 1});
    backdrop->SetActive(false);
    engine::ObjectHandle shown = t.World().AddToScene(backdrop);
    t.Frame();

    script->TakeScreenShot({}, shown);
    t.Frame();
    const std::string withBackdrop = script->ImageFinalPath();
    ASSERT_FALSE(withBackdrop.empty()) << "nothing saved";
    EXPECT_FALSE(shown->ActiveSelf());

    int width = 0, height = 0;
    window.OutputSize(width, height);
    const ProgramRun check = RunProgram({"pngcheck", withBackdrop});
    EXPECT_EQ(check.status, 0) << check.output;
    EXPECT_NE(check.output.find("(" + std::to_string(width) + "x" + std::to_string(height) + ", 24-bit RGB,"),
              std::string::npos)
        << check.output;

    // The same screen without it: the middle of the picture tells them apart.
    now += std::chrono::seconds(1);
    script->TakeScreenShot();
    t.Frame();
    const std::string without = script->ImageFinalPath();
    ASSERT_NE(without, withBackdrop);
    const SDL_Color a = PixelOf(withBackdrop, width / 2, height / 2);
    const SDL_Color b = PixelOf(without, width / 2, height / 2);
    EXPECT_TRUE(a.r != b.r || a.g != b.g || a.b != b.b) << "the shown object is not on the picture";
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);

    // now goes out of scope at the end of the test, so the static clock must stop referring to it
    // here.
    GeneralScript::clock = [] { return SystemClock::now(); };
    engine::Log::SetListener({});
}

}  // namespace
