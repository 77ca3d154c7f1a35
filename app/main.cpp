// The game on a desktop: finds its assets, makes the platform services, opens the first
// scene and runs the frame loop until the window is closed or the game quits.
#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "command_line.h"
#include "engine/log.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "scenes/autoplay/autoplay_driver.h"
#include "platform/sdl/desktop_game.h"
#include "platform/sdl/frame_pacer.h"
#include "platform/sdl/sdl_window.h"

namespace {
namespace fs = std::filesystem;

// An installed game finds its assets where the install put them beside its binary; a game
// run from the build tree uses the source tree's.
std::string FindAssets() {
    if (char* base = SDL_GetBasePath()) {
        const fs::path installed = fs::path(base) / CAKE_ASSETS_FROM_BINARY;
        SDL_free(base);
        std::error_code ec;
        if (fs::exists(installed / "scenes" / "index.json", ec)) return fs::weakly_canonical(installed, ec).string();
    }
    return CAKE_SOURCE_ASSETS;
}

// One line on how the demo round went; its exit status.
int ReportDemo(const autoplay::Driver& demo, double gameSeconds) {
    std::string scenes;
    for (const std::string& s : demo.Visited()) scenes += (scenes.empty() ? "" : ", ") + s;
    if (!demo.Problem().empty()) {
        std::fprintf(stderr, "cake_game: the demo round stopped: %s\n", demo.Problem().c_str());
        return 1;
    }
    if (!demo.Finished()) {
        std::fprintf(stderr, "cake_game: the demo round was not over after %.1f s of game time (%s)\n", gameSeconds,
                     scenes.c_str());
        return 1;
    }
    std::printf("cake_game: demo round over after %.1f s of game time: %s\n", gameSeconds, scenes.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
    switch (line.action) {
    case CommandLine::Action::Help:
        std::fputs(HelpText(DefaultDataFolderText()).c_str(), stdout);
        return 0;
    case CommandLine::Action::Version:
        std::printf("cake_game %s\n", CAKE_VERSION);
        return 0;
    case CommandLine::Action::Refuse:
        std::fprintf(stderr, "cake_game: %s (cake_game --help lists the options)\n", line.problem.c_str());
        return 2;
    case CommandLine::Action::Play:
        break;
    }
    platform::sdl::DesktopOptions options = line.options;
    // A demo round plays until it is over; an hour of game time is far more than it needs.
    const float headlessSeconds = line.autoplay && !line.secondsGiven ? 3600.0f : line.headlessSeconds;
    if (options.assetsRoot.empty()) options.assetsRoot = FindAssets();
    options.fallbackScene = "Main";

    int status = 0;
    try {
        platform::sdl::DesktopGame game(options);
        engine::Log::Info("game: assets in " + options.assetsRoot + ", data in " + game.DataFolder());
        // A broken install stops here with one line instead of freezing on a later scene.
        game.CheckScenes();
        game.Open(game.Scenes().First());
        std::unique_ptr<autoplay::Driver> demo;
        if (line.autoplay)
            demo = std::make_unique<autoplay::Driver>(
                game.World(), game.Scenes(),
                autoplay::Driver::Options{options.assetsRoot + "/autoplay", line.cake, !game.Headless()});

        if (game.Headless()) {
            // As fast as the machine allows, in frames of 1/60 s.
            const int frames = static_cast<int>(headlessSeconds * 60.0f + 0.5f);
            for (int f = 0; f < frames && game.PumpEvents(); ++f) {
                if (demo) {
                    if (demo->Finished()) break;
                    demo->BeforeFrame();
                }
                game.Step(1.0f / 60.0f);
            }
            engine::Log::Info("game: headless run ended in scene \"" + game.World().CurrentScene() + "\" after " +
                              std::to_string(game.World().FrameCount()) + " frames");
            if (demo) status = ReportDemo(*demo, game.World().Time());
        } else {
            const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
            Uint64 last = SDL_GetPerformanceCounter();
            platform::sdl::FramePacer pacer;
            while (game.PumpEvents()) {
                const Uint64 now = SDL_GetPerformanceCounter();
                const float dt = static_cast<float>((now - last) / frequency);
                last = now;
                if (demo) demo->BeforeFrame();
                game.Step(dt);
                const bool presented = game.Present();
                // 60 frames a second unless the display's vsync already waited for this one.
                const bool minimised = (SDL_GetWindowFlags(game.Window()->Window()) & SDL_WINDOW_MINIMIZED) != 0;
                pacer.Wait(presented && game.Window()->Vsync() && !minimised);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("game: ") + e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
