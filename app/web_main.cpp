// The game in a browser page: the same game as on the desktop, its frame loop driven by the
// browser's animation frames. `?autoplay&cake=N` plays one round by itself, as --autoplay does;
// `&speed=N` steps the world N times a frame, to watch it fast; `?scene=NAME` opens that scene
// first (a kitchen with the cake of `cake=N`), to measure it.
#include <SDL2/SDL.h>
#include <emscripten.h>

#include <cctype>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>

#include "engine/input.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/scene_library.h"
#include "engine/world.h"
#include "platform/sdl/desktop_game.h"
#include "scenes/autoplay/autoplay_driver.h"
#include "shell/game_manager.h"
#include "shell/grown_ups_gate.h"

extern "C" void cake_page_libraries();

namespace {

EM_JS(char*, cake_page_query, (), { return allocateUTF8(location.search); });
// Saved data lives in memory and is copied to the browser's storage after each frame that wrote.
EM_JS(void, cake_page_persist, (), { if (Module.cakePersist) Module.cakePersist(); });
EM_JS(void, cake_page_drawn, (), { if (Module.cakeDrawn) Module.cakeDrawn(); });
EM_JS(void, cake_page_frame_time, (double ms), { if (Module.cakeFrameTime) Module.cakeFrameTime(ms); });

struct PageOptions {
    bool autoplay = false;
    int cake = 1;
    int speed = 1;  // world steps a frame: a demo round watched fast
    std::string scene;  // opened first instead of the splash (for measuring one scene)
};

// A query value with its %XX escapes and '+' as the characters they stand for.
std::string Unescape(const std::string& text) {
    std::string plain;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') plain += ' ';
        else if (text[i] == '%' && i + 2 < text.size() && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
                 std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
            plain += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else plain += text[i];
    }
    return plain;
}

// `?autoplay&cake=2`: the parameters the page was opened with.
PageOptions ReadQuery() {
    char* raw = cake_page_query();
    const std::string query = raw;
    free(raw);
    PageOptions page;
    size_t at = query.empty() ? std::string::npos : 1;
    while (at != std::string::npos && at < query.size()) {
        const size_t end = query.find('&', at);
        const std::string part = query.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (part == "autoplay" || part.rfind("autoplay=", 0) == 0) page.autoplay = true;
        if (part.size() == 6 && part.rfind("cake=", 0) == 0 && part[5] >= '1' && part[5] <= '3') page.cake = part[5] - '0';
        if (part.size() == 7 && part.rfind("speed=", 0) == 0 && part[6] >= '1' && part[6] <= '8') page.speed = part[6] - '0';
        if (part.rfind("scene=", 0) == 0) page.scene = Unescape(part.substr(6));
        at = end == std::string::npos ? end : end + 1;
    }
    return page;
}

struct Page {
    std::unique_ptr<platform::sdl::DesktopGame> game;
    std::unique_ptr<autoplay::Driver> demo;
    double last = 0;
    int speed = 1;
    bool told = false;
    bool drawn = false;
};

void TellDemo(Page& page) {
    const autoplay::Driver& demo = *page.demo;
    if (page.told || (!demo.Finished() && demo.Problem().empty())) return;
    page.told = true;
    std::string scenes;
    for (const std::string& s : demo.Visited()) scenes += (scenes.empty() ? "" : ", ") + s;
    if (!demo.Problem().empty())
        engine::Log::Error("game: the demo round stopped: " + demo.Problem());
    else
        engine::Log::Info("game: demo round over after " + std::to_string(page.game->World().Time()) +
                          " s of game time: " + scenes);
}

void Frame(void* arg) {
    Page& page = *static_cast<Page*>(arg);
    const double now = emscripten_get_now();
    const float seconds = static_cast<float>((now - page.last) / 1000.0);
    page.last = now;
    try {
        // A page is not closed by the game: a quit leaves the child where it was.
        page.game->PumpEvents();
        for (int step = 0; step < page.speed; ++step) {
            if (page.demo && !page.demo->Finished()) page.demo->BeforeFrame();
            page.game->Step(seconds);
        }
        if (page.game->Present() && !page.drawn) {
            page.drawn = true;
            cake_page_drawn();
        }
        if (page.demo) TellDemo(page);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("game: ") + e.what());
        emscripten_cancel_main_loop();
    }
    cake_page_persist();
    cake_page_frame_time(emscripten_get_now() - now);
}

Page& ThePage() {
    static Page page;
    return page;
}

}  // namespace

// For the browser tests and for people looking at a running page (platform/web/page/page.js
// wraps these as Module.cakeScene and Module.cakeWhere).
extern "C" EMSCRIPTEN_KEEPALIVE const char* cake_page_scene() {
    static std::string scene;
    scene = ThePage().game ? ThePage().game->World().CurrentScene() : "";
    return scene.c_str();
}

// Where an active object is on the canvas, in the drawable's pixels; 0 when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE int cake_page_where(const char* name, float* xy) {
    if (!ThePage().game) return 0;
    engine::World& world = ThePage().game->World();
    const engine::ObjectHandle object = world.Find(name);
    if (!object || !object->ActiveInHierarchy()) return 0;
    const engine::Vec3 at = object->Position();
    const engine::Vec2 screen = world.GetInput().GetCamera().WorldToScreen({at.x, at.y});
    xy[0] = screen.x;
    xy[1] = screen.y;
    return 1;
}

// The answer of the grown-ups' gate that is up (what a grown-up reads off it); -1 when none is.
extern "C" EMSCRIPTEN_KEEPALIVE int cake_page_gate_answer() {
    if (!ThePage().game) return -1;
    const engine::ObjectHandle gate = ThePage().game->World().Find("Grown_Ups_Gate");
    const GrownUpsGate* behaviour = gate && gate->ActiveInHierarchy() ? gate->GetBehaviour<GrownUpsGate>() : nullptr;
    return behaviour ? behaviour->Answer() : -1;
}

int main() {
    cake_page_libraries();
    const PageOptions query = ReadQuery();
    platform::sdl::DesktopOptions options;
    options.assetsRoot = "/assets";
    options.dataFolder = "/data";
    options.fallbackScene = "Main";
    // The browser paces frames itself; the canvas follows the page.
    options.window.vsync = false;
    Page& page = ThePage();
    try {
        page.game = std::make_unique<platform::sdl::DesktopGame>(options);
        engine::Log::Info("game: assets in " + options.assetsRoot + ", data in " + page.game->DataFolder());
        page.game->CheckScenes();
        if (!query.scene.empty() && !page.game->Scenes().Has(query.scene))
            engine::Log::Error("game: there is no scene \"" + query.scene + "\"; starting at the splash");
        const bool chosen = !query.scene.empty() && page.game->Scenes().Has(query.scene);
        // A kitchen opened by itself makes the cake the address names, as if it was chosen.
        if (chosen) GameManager::Instance().cake = query.cake;
        page.game->Open(chosen ? query.scene : page.game->Scenes().First());
        if (query.autoplay)
            page.demo = std::make_unique<autoplay::Driver>(
                page.game->World(), page.game->Scenes(),
                autoplay::Driver::Options{options.assetsRoot + "/autoplay", query.cake, true});
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("game: ") + e.what());
        return 1;
    }
    page.speed = query.speed;
    page.last = emscripten_get_now();
    emscripten_set_main_loop_arg(Frame, &page, 0, 1);
    return 0;
}
