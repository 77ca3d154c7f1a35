// snap "<scene name>" <seconds> <out.png> [options] [actions]
//
// Opens a scene in a window with the game's own platform services, plays it for that much
// game time in frames of 1/60 s as fast as the machine allows, applying the scripted pointer
// (see snap_script.h), and writes what the screen shows as a PNG. The frames before the last
// are stepped without being drawn, unless --frame-times asks what drawing them costs.
//
// Options: --size WxH (window, default 1200x800), --assets DIR (default: the source tree's),
//          --software (CPU renderer), --sound, --frame-times (prints the real time each
//          frame took to step and draw: median and worst, and when the slowest frames came
//          and what they drew), --frame-times-from T (the same,
//          for the frames from game time T on), --cake N (the cake chosen earlier in the game:
//          1 round, 2 square, 3 star), --autoplay (the demo round's script plays the scene,
//          with its hand drawn, instead of or besides the actions), --after SCENE (that scene
//          plays for a second, drawn, before the scene is opened from it, as in the game: the
//          start of the process is then not in the scene's frames; building the scene and
//          making its pictures are then in its first frames), --data-dir DIR (the saved settings, default the player's).
//          With frame times, every scene change (the first scene's opening included) prints
//          the worst frame of the change's first second.
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "platform/sdl/desktop_game.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_window.h"
#include "platform/device.h"
#include "platform/screen_capture.h"
#include "platform/services.h"
#include "scenes/autoplay/autoplay_driver.h"
#include "shell/game_manager.h"
#include "tools/snap/snap_script.h"

namespace {
struct SlowFrame {
    double at, ms;
    platform::sdl::SceneRenderer::Stats drawn;
};

// The worst frame of each scene change: the frame that builds the new scene, those that make its
// pictures while the scene before is still shown, and the second after it is shown.
struct SceneChange {
    std::string scene;
    double at = 0, worstMs = 0;
    int framesLeft = 0;
    double shownAt = -1;  // when the scene was first drawn
};
void WatchChanges(std::vector<SceneChange>& changes, const std::string& scene, bool coming, double at, double ms) {
    constexpr int kWatched = 60;
    if (changes.empty() || changes.back().scene != scene) {
        changes.push_back({scene, at, ms, kWatched, coming ? -1 : at});
        return;
    }
    SceneChange& last = changes.back();
    if (!coming && last.shownAt < 0) last.shownAt = at;
    if (last.framesLeft <= 0) return;
    last.worstMs = std::max(last.worstMs, ms);
    if (!coming) --last.framesLeft;
}

// Keeps the five slowest frames, slowest first.
void KeepSlowest(std::vector<SlowFrame>& slowest, const SlowFrame& frame) {
    constexpr size_t kKept = 5;
    auto at = std::find_if(slowest.begin(), slowest.end(), [&](const SlowFrame& f) { return f.ms < frame.ms; });
    if (at == slowest.end() && slowest.size() >= kKept) return;
    slowest.insert(at, frame);
    if (slowest.size() > kKept) slowest.pop_back();
}
int Usage(const char* message) {
    if (message) std::fprintf(stderr, "snap: %s\n", message);
    std::fprintf(stderr,
                 "usage: snap \"<scene name>\" <seconds> <out.png> [--size WxH] [--assets DIR] [--software]\n"
                 "            [--sound] [--frame-times | --frame-times-from T] [--cake N] [--autoplay] [--after SCENE]\n"
                 "            [--data-dir DIR]\n"
                 "            [[at T] tap X Y | [at T] drag X1 Y1 X2 Y2 [for D] |\n"
                 "            [at T] press X Y | [at T] move X Y | [at T] release | [at T] back] ...\n");
    return 2;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage(nullptr);
    const std::string scene = argv[1];
    char* end = nullptr;
    const double seconds = std::strtod(argv[2], &end);
    if (!end || *end || !(seconds >= 0)) return Usage("the seconds must be a number");
    const std::string out = argv[3];

    platform::sdl::DesktopOptions options;
    options.assetsRoot = CAKE_SOURCE_ASSETS;
    options.sound = false;
    options.window.vsync = false;
    bool frameTimes = false;
    bool autoplayOn = false;
    double timesFrom = 0;  // game time from which frames are timed
    std::string after;     // the scene played before this one
    std::vector<std::string> words;
    for (int i = 4; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &options.window.width, &options.window.height) != 2 ||
                options.window.width < 64 || options.window.height < 64)
                return Usage("--size wants WxH, for example 1200x800");
        } else if (a == "--assets" && i + 1 < argc) {
            options.assetsRoot = argv[++i];
        } else if (a == "--software") {
            options.window.software = true;
        } else if (a == "--sound") {
            options.sound = true;
        } else if (a == "--frame-times") {
            frameTimes = true;
        } else if (a == "--autoplay") {
            autoplayOn = true;
        } else if (a == "--frame-times-from" && i + 1 < argc) {
            frameTimes = true;
            timesFrom = std::atof(argv[++i]);
        } else if (a == "--data-dir" && i + 1 < argc) {
            options.dataFolder = argv[++i];
        } else if (a == "--after" && i + 1 < argc) {
            after = argv[++i];
        } else if (a == "--cake" && i + 1 < argc) {
            const int cake = std::atoi(argv[++i]);
            if (cake < 1 || cake > 3) return Usage("--cake wants 1 (round), 2 (square) or 3 (star)");
            GameManager::Instance().cake = cake;
        } else {
            words.push_back(a);
        }
    }
    std::vector<snap::PointerEvent> script;
    std::string error;
    if (!snap::ParseScript(words, script, error)) return Usage(error.c_str());

    int status = 0;
    try {
        platform::sdl::DesktopGame game(options);
        if (!game.Scenes().Has(scene)) {
            std::fprintf(stderr, "snap: there is no scene \"%s\" in %s/scenes/index.json\n", scene.c_str(),
                         options.assetsRoot.c_str());
            SDL_Quit();
            return 1;
        }
        if (!after.empty()) {
            if (!game.Scenes().Has(after)) {
                std::fprintf(stderr, "snap: there is no scene \"%s\" to play before \"%s\"\n", after.c_str(), scene.c_str());
                SDL_Quit();
                return 1;
            }
            game.Open(after);
            for (int f = 0; f < static_cast<int>(std::lround(1.0 / snap::kFrame)) && game.PumpEvents(); ++f) {
                game.Step(static_cast<float>(snap::kFrame));
                game.Present();
            }
        }
        engine::World& world = game.World();
        // Frames not drawn make no textures, so a scene would wait for its pictures in vain:
        // only what is drawn waits for them, as the game's frames are.
        if (!frameTimes) world.SetSceneWarmup(nullptr);
        // Entered from another scene as the game enters it: built in the first frame, shown
        // once its pictures are ready.
        if (after.empty()) game.Open(scene);
        else world.LoadScene(scene);
        std::vector<SceneChange> changes;
        std::unique_ptr<autoplay::Driver> demo;
        if (autoplayOn) {
            const int cake = GameManager::Instance().cake == 0 ? 1 : GameManager::Instance().cake;
            demo = std::make_unique<autoplay::Driver>(
                world, game.Scenes(), autoplay::Driver::Options{options.assetsRoot + "/autoplay", cake, true});
        }
        const double start = world.Time();
        const int frames = static_cast<int>(std::lround(seconds / snap::kFrame));
        size_t next = 0;
        std::vector<double> times;
        std::vector<SlowFrame> slowest;  // the slowest frames after the first, slowest first
        times.reserve(frames);
        for (int f = 0; f < frames; ++f) {
            if (!game.PumpEvents()) break;
            // Scripted events due by the start of this frame.
            const double now = world.Time() - start + 1e-6;
            for (; next < script.size() && script[next].time <= now; ++next) {
                const auto& e = script[next];
                auto& input = world.GetInput();
                switch (e.kind) {
                    case snap::PointerEvent::Down: input.PointerDown({e.x, e.y}); break;
                    case snap::PointerEvent::Move: input.PointerMove({e.x, e.y}); break;
                    case snap::PointerEvent::Up: input.PointerUp({e.x, e.y}); break;
                    case snap::PointerEvent::Back: input.BackKey(); break;
                }
            }
            if (demo) demo->BeforeFrame();
            const auto t0 = std::chrono::steady_clock::now();
            game.Step(static_cast<float>(snap::kFrame));
            // Only the last frame is written (the capture draws it), so frames are drawn only
            // when their cost is what is asked for.
            if (frameTimes) game.Present(true);
            if (now >= timesFrom) {
                times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
                if (frameTimes && times.size() > 1) KeepSlowest(slowest, {now, times.back(), game.Renderer()->LastFrame()});
            }
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
            // The frames that build a scene and make its pictures are the change's.
            const bool coming = !world.SceneComing().empty();
            if (frameTimes) WatchChanges(changes, coming ? world.SceneComing() : world.CurrentScene(), coming, now, ms);
        }
        platform::ScreenCapture& capture = game.Capture();
        const platform::RgbImage image = capture.CaptureScreen();
        if (!platform::sdl::WriteRgbPng(image, out)) {
            status = 1;
        } else {
            std::printf("snap: %s after %.2f s of \"%s\" (now in \"%s\"), %dx%d\n", out.c_str(), world.Time() - start,
                        scene.c_str(), world.CurrentScene().c_str(), image.width, image.height);
        }
        if (frameTimes && !times.empty()) {
            std::vector<double> sorted = times;
            std::sort(sorted.begin(), sorted.end());
            const double median = sorted.size() % 2 ? sorted[sorted.size() / 2]
                                                    : (sorted[sorted.size() / 2 - 1] + sorted[sorted.size() / 2]) / 2;
            const double p99 = sorted[std::min(sorted.size() - 1, (sorted.size() * 99) / 100)];
            double sum = 0;
            for (double t : times) sum += t;
            // The first frame rasterises every picture of the scene; the rest only draw.
            const double worstLater = times.size() > 1 ? *std::max_element(times.begin() + 1, times.end()) : times[0];
            const auto& last = game.Renderer()->LastFrame();
            std::printf("last frame: %d pictures, %d of them from the cached layer, %d masked runs\n", last.drawn,
                        last.cached, last.maskedRuns);
            for (const SlowFrame& f : slowest)
                std::printf("slow frame at %.3f s: %.2f ms, %d pictures (%d from the cached layer), %d masked runs, %s\n", f.at,
                            f.ms, f.drawn.drawn, f.drawn.cached, f.drawn.maskedRuns,
                            f.drawn.boxes ? (std::to_string(f.drawn.boxes) + " boxes").c_str() : "whole view");
            for (const SceneChange& c : changes) {
                std::printf("scene change at %.3f s to \"%s\": worst frame %.2f ms in its first second", c.at,
                            c.scene.c_str(), c.worstMs);
                if (c.shownAt > c.at) std::printf(", shown %.2f s after it was asked for", c.shownAt - c.at);
                std::printf("\n");
            }
            std::printf("frame times: %zu frames, median %.2f ms, p99 %.2f ms, worst %.2f ms (first frame %.2f ms, worst after it "
                        "%.2f ms), mean %.2f ms, renderer %s (%s), %dx%d\n",
                        times.size(), median, p99, sorted.back(), times[0], worstLater, sum / times.size(),
                        game.Window() ? game.Window()->RendererName().c_str() : "none",
                        platform::ThisDevice().Info().graphicsDeviceName.c_str(), options.window.width,
                        options.window.height);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "snap: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
