// The desktop game as the app and the tools build it: services, window, frame.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/error.h"
#include "engine/world.h"
#include "engine/scene_library.h"
#include "platform/device.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/desktop_game.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/services.h"
#include "platform/stored_settings.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/scene_test.h"

namespace {
namespace fs = std::filesystem;
using platform::sdl::DesktopGame;
using platform::sdl::DesktopOptions;

// Tests that build a game start from these options, and some then replace assetsRoot or set
// fallbackScene before handing them over. The window's 300 by 200 is what the capture test expects
// its picture to measure, so change both together.
DesktopOptions Options(const std::string& data, bool headless) {
    DesktopOptions o;
    o.assetsRoot = sdl_test::kAssets;
    o.dataFolder = data;
    o.headless = headless;
    o.sound = false;
    o.window.width = 300;
    o.window.height = 200;
    o.window.vsync = false;
    return o;
}

TEST(DesktopGame, HeadlessRunMakesEveryServiceAndTheDataFolder) {
    // Declared before either game, so it is destroyed after them: the folder has to outlast the
    // first game for the second one to read what was stored.
    cake_test::TempDir folder;
    const std::string data = (folder.Path() / "data").string();
    cake_test::LogCapture log;
    {
        // The inner block ends this game's life before the checks below it, which look at what is
        // left once its destructor has run.
        DesktopGame game(Options(data, true));
        EXPECT_TRUE(game.Headless());
        const platform::Services& s = platform::CurrentServices();
        EXPECT_TRUE(s.settings && s.web && s.mailer && s.files && s.device && s.share && s.toasts && s.capture && s.build);
        EXPECT_TRUE(fs::exists(fs::path(data) / "settings.db"));
        // Read back at the end by a second game on the same folder; the fallback there is 0, so a
        // lost value could not pass for this 2.
        platform::Settings().SetInt("ratePopupCount", 2);
        EXPECT_EQ(platform::ThisDevice().Kind(), platform::PlatformKind::Desktop);
        game.Open(game.Scenes().First());
        EXPECT_EQ(game.World().CurrentScene(), "Squares");
        for (int i = 0; i < 10; ++i) {
            // Each round pumps, steps and presents once, and the frame count must come to 10
            // afterwards: one Step is one frame, even without a window.
            ASSERT_TRUE(game.PumpEvents());
            game.Step(1.0f / 60);
            game.Present();
        }
        EXPECT_EQ(game.World().FrameCount(), 10);
        EXPECT_TRUE(platform::Capture().CaptureScreen().pixels.empty()) << "no screen without a window";
        // Quit does not end anything on the spot; the request shows when the next PumpEvents
        // returns false, which is the caller's sign to leave its loop.
        platform::ThisDevice().Quit();
        EXPECT_FALSE(game.PumpEvents()) << "a quit ends the loop";
    }
    EXPECT_EQ(platform::CurrentServices().device, nullptr) << "no service outlives the game";
    EXPECT_TRUE(log.Contains("no password file")) << "without a password no report is sent, and it says so";
    DesktopGame again(Options(data, true));
    EXPECT_EQ(platform::Settings().GetInt("ratePopupCount", 0), 2) << "stored settings live in the data folder";
}

TEST(DesktopGame, ADataFolderThatCannotBeMadeMeansSettingsInMemoryAndOneLine) {
    cake_test::TempDir folder;
    // A folder cannot be made below a plain file, so creating plain/data must fail. The stream is
    // a temporary and closes at the end of this statement, before the game starts.
    std::ofstream(folder.Path() / "plain") << "a file where a folder should be";
    const std::string data = (folder.Path() / "plain" / "data").string();
    cake_test::LogCapture log;
    DesktopGame game(Options(data, true));
    const auto errors = log.Texts(engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << ::testing::PrintToString(errors);
    EXPECT_NE(errors[0].find(data), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("nothing is kept there"), std::string::npos) << errors[0];
    platform::Settings().SetInt("privacy", 1);
    EXPECT_EQ(platform::Settings().GetInt("privacy", 0), 1) << "the consent lasts for this run";
    game.Open(game.Scenes().First());
    game.Step(1.0f / 60);
    EXPECT_EQ(game.World().FrameCount(), 1);
}

TEST(DesktopGame, DataFolderFollowsXdgDataHome) {
    cake_test::TempDir folder;
    const char* old = std::getenv("XDG_DATA_HOME");
    // Copied before setenv, which may invalidate the text getenv pointed to. After that, old
    // serves only to tell an unset variable from an empty one.
    const std::string saved = old ? old : "";
    setenv("XDG_DATA_HOME", folder.Path().c_str(), 1);
    const std::string data = DesktopGame::DefaultDataFolder();
    // Put back before the checks, so a failing one cannot leave the changed variable to later
    // tests in this process.
    if (old) setenv("XDG_DATA_HOME", saved.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(data, (folder.Path() / "SweetKitchen" / "CakeMaker").string());
    EXPECT_TRUE(fs::is_directory(data));
}

TEST(DesktopGame, WindowedFrameDrawsTheSceneAndTheCaptureReadsIt) {
    // Comes before the game makes its window, because SDL settles on a video driver when its video
    // part starts.
    sdl_test::UseX11();
    cake_test::TempDir folder;
    DesktopGame game(Options(folder.Path().string(), false));
    ASSERT_FALSE(game.Headless());
    game.Open("Masked Square");
    ASSERT_TRUE(game.PumpEvents());
    game.Step(1.0f / 60);
    game.Present();
    const platform::RgbImage image = platform::Capture().CaptureScreen();
    ASSERT_EQ(image.width, 300);
    ASSERT_EQ(image.height, 200);
    // Takes a point in world units and finds its pixel through the game's own camera, so the
    // checks do not depend on the window's size.
    auto at = [&](engine::Vec2 w) {
        const engine::Vec2 p = game.World().GetInput().GetCamera().WorldToScreen(w);
        return sdl_test::Screen::Pixel(image, int(p.x), int(p.y));
    };
    EXPECT_TRUE(sdl_test::Near(at({-3, 0}), sdl_test::kRed));
    EXPECT_TRUE(sdl_test::Near(at({3, 0}), sdl_test::kCream)) << "the scene file's mask cuts its sprite";
    // A toast from the game is drawn over the scene.
    platform::ToastMessages().ShowLong("Please wait");
    game.Step(1.0f);
    // No Present is called between the toast and this capture, yet the picture must already
    // differ. Whole pixel buffers are compared, so one changed pixel is enough.
    const platform::RgbImage withToast = platform::Capture().CaptureScreen();
    EXPECT_NE(withToast.pixels, image.pixels);
}

TEST(DesktopGame, ASceneEnteredFromAnotherIsShownOnceItsPicturesAreMadeSoItsFirstFrameMakesNone) {
    sdl_test::UseX11();
    cake_test::TempDir folder;
    DesktopOptions options = Options(folder.Path().string(), false);
    options.assetsRoot = CAKE_SOURCE_ASSETS;
    DesktopGame game(options);
    game.Open("Splash");
    game.Step(1.0f / 60);
    game.Present(true);
    platform::sdl::ArtCache& art = game.Renderer()->Art();
    engine::World& world = game.World();
    // The switch is not immediate: Splash stays the current scene, with Main reported as coming,
    // until a later Step makes the change.
    world.LoadScene("Main");
    int shownBefore = 0;
    while (true) {
        // The rasteriser's threads finish what was asked of them before each frame.
        art.FinishPrepared();
        game.Step(1.0f / 60);
        // Leaves before Present, so the menu has not been drawn when its textures are counted
        // below. Expected run: the first Step stays in Splash and shows it once, the second enters
        // Main, giving shownBefore 1. The limit of 10 stops a switch that never comes from hanging
        // the test.
        if (world.CurrentScene() != "Splash" || shownBefore == 10) break;
        EXPECT_EQ(world.SceneComing(), "Main");
        game.Present(true);
        ++shownBefore;
    }
    ASSERT_EQ(world.CurrentScene(), "Main");
    EXPECT_EQ(shownBefore, 1) << "the splash is drawn while the menu's pictures are made, no longer";
    // Taken between entering Main and first drawing it; a texture made during that Present would
    // raise the count.
    const long made = art.TexturesMade();
    game.Present(true);
    EXPECT_GT(game.Renderer()->LastFrame().drawn, 10) << "the menu is drawn";
    EXPECT_EQ(art.TexturesMade(), made) << "every picture of the menu's first frame was ready";
}

// A copy of the game's assets in which one scene file can be broken.
class AssetCopy {
public:
    // The target folder does not exist yet; the recursive copy creates it. As a member, temp_ is
    // already built when this body runs.
    AssetCopy() { fs::copy(CAKE_SOURCE_ASSETS, Root(), fs::copy_options::recursive); }
    std::string Root() const { return (temp_.Path() / "assets").string(); }
    fs::path Scene(const std::string& file) const { return temp_.Path() / "assets" / "scenes" / file; }
    // Gives object 3 of the file the name of object 0, and returns that name.
    std::string DuplicateAName(const std::string& file) const {
        // The file needs at least four objects, since indexing past the end of a JSON array here
        // would add nulls. The input stream is gone after this statement, before the same file is
        // truncated for writing.
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(Scene(file)));
        doc["objects"][3]["name"] = doc["objects"][0]["name"];
        std::ofstream(Scene(file), std::ios::trunc) << doc.dump(1);
        return doc["objects"][0]["name"].get<std::string>();
    }

private:
    cake_test::TempDir temp_{"cake-assets"};
};

TEST(DesktopGame, ABrokenSceneFileIsFoundAtStartWithFileJsonPathAndFault) {
    AssetCopy assets;
    const std::string twice = assets.DuplicateAName("baking.json");
    cake_test::TempDir data;
    DesktopOptions options = Options(data.Path().string(), true);
    options.assetsRoot = assets.Root();
    DesktopGame game(options);
    // Caught by hand because the whole message is compared. FAIL returns from the test, so the
    // last check runs only after the expected error.
    try {
        game.CheckScenes();
        FAIL() << "the broken scene went unnoticed";
    } catch (const engine::EngineError& e) {
        EXPECT_EQ(e.what(), "baking.json: /objects/3/name: object \"" + twice + "\": a second object has this name");
    }
    EXPECT_EQ(game.World().CurrentScene(), "") << "nothing was opened by the check";
}

TEST(DesktopGame, ASceneThatFailsWhilePlayingTakesTheChildBackToMain) {
    AssetCopy assets;
    cake_test::TempDir data;
    DesktopOptions options = Options(data.Path().string(), true);
    options.assetsRoot = assets.Root();
    options.fallbackScene = "Main";
    DesktopGame game(options);
    // Must run while the copy is still whole: this check throws on a broken scene, and the test is
    // about a file that breaks later.
    game.CheckScenes();
    game.Open("Main");
    std::ofstream(assets.Scene("selection.json"), std::ios::trunc) << "{\"objects\": [";  // gone bad since
    cake_test::LogCapture log;
    game.World().LoadScene("Selection_Scene");
    // One Step covers both the failed load and the return to the fallback scene.
    game.Step(1.0f / 60);
    EXPECT_EQ(game.World().CurrentScene(), "Main");
    EXPECT_TRUE(log.Contains("selection.json: not valid JSON")) << "the loader's line is in the log";
    // Further frames show that the game stays in Main and does not try the failed scene again.
    for (int i = 0; i < 10; ++i) game.Step(1.0f / 60);
    EXPECT_EQ(game.World().CurrentScene(), "Main");

    // When the menu itself is what fails there is nowhere to go: the game ends with the line.
    assets.DuplicateAName("main.json");
    game.World().LoadScene("Main");
    // The error comes out of Step, not LoadScene, because that is where the requested scene is
    // loaded. Here the failing scene is the fallback itself.
    EXPECT_THROW(game.Step(1.0f / 60), engine::EngineError);
}

}  // namespace
