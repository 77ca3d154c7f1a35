// sprite_bench [sprites] [seconds]
//
// Thousands of small pictures bouncing around the screen, drawn by the game's own renderer
// in a 1200x800 window without vsync: the same load as the reference sprite program, so that
// bench/compare.sh can put the two side by side. Prints the mean frame time at the end.
#include <SDL2/SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/desktop_game.h"
#include "platform/sdl/scene_renderer.h"

namespace {
struct Mover {
    engine::SceneObject* object;
    float vx, vy;
};
}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    platform::sdl::DesktopOptions options;
    options.assetsRoot = CAKE_SOURCE_ASSETS;
    options.sound = false;
    // Kept apart from a player's settings.
    options.dataFolder = (std::filesystem::temp_directory_path() / "cake_sprite_bench").string();
    options.window.vsync = false;
    int status = 0;
    try {
        platform::sdl::DesktopGame game(options);
        engine::World& world = game.World();
        const auto natural = game.Renderer()->Art().NaturalSize("cupcake");
        // About 32 pixels across, as the reference program's sprite.
        const float side = 32.0f / world.GetInput().GetCamera().Scale();
        const float scale = natural ? side / std::max(natural->x, natural->y) : 1.0f;
        const float halfW = engine::Camera::kWidth / 2, halfH = engine::Camera::kHeight / 2;
        std::mt19937 random(7);
        std::uniform_real_distribution<float> across(-halfW, halfW), down(-halfH, halfH), speed(-3.0f, 3.0f);
        std::vector<Mover> movers;
        for (int i = 0; i < count; ++i) {
            auto o = world.NewObject("sprite");
            o->AddSprite().art = "cupcake";
            o->SetLocalScale({scale, scale, 1});
            o->SetLocalPosition({across(random), down(random), 0});
            movers.push_back({o.get(), speed(random), speed(random)});
            world.AddToScene(o);
        }
        const float dt = 1.0f / 60.0f;
        long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        while (elapsed < seconds && game.PumpEvents()) {
            for (Mover& m : movers) {
                engine::Vec3 p = m.object->LocalPosition();
                p.x += m.vx * dt;
                p.y += m.vy * dt;
                if (p.x < -halfW || p.x > halfW) m.vx = -m.vx;
                if (p.y < -halfH || p.y > halfH) m.vy = -m.vy;
                m.object->SetLocalPosition(p);
            }
            game.Step(dt);
            game.Present();
            ++frames;
            elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        }
        std::printf("sprite_bench: %d sprites, %ld frames in %.2f s, %.2f ms a frame\n", count, frames, elapsed,
                    frames ? elapsed * 1000.0 / frames : 0.0);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprite_bench: %s\n", e.what());
        status = 1;
    }
    SDL_Quit();
    return status;
}
