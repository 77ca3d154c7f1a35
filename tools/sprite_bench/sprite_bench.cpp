// sprite_bench [sprites] [seconds] [--smooth]
//
// Thousands of small pictures bouncing around the screen, drawn by the game's own renderer
// in a 1200x800 window without vsync: the same load as the reference sprite program, so that
// bench/compare.sh can put the two side by side. Prints the mean frame time at the end.
// As the reference's: 32x32 pictures drawn at their own size, moving by whole pixels. With
// --smooth: cupcakes drawn smaller than their texture, moving by fractions of a pixel (every
// pixel filtered, as a picture in a tween).
#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/camera.h"
#include "engine/world.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/desktop_game.h"
#include "platform/sdl/scene_renderer.h"

namespace {
struct Mover {
    engine::SceneObject* object;
    float vx, vy;  // units a frame
};

// Where the movers start and how they move: `unit` is one step of position and speed.
struct Layout {
    std::string art;
    float scale;
    float unit;
};

// 160x160 in its view box: 32 pixels at a quarter of its size, which is also the size its
// texture is made at (80 pixels a unit), so every sprite lies texel for texel on the pixels.
Layout WholePixels(float ppu) { return {"btn_home", 0.25f, 1.0f / ppu}; }

Layout Smooth(platform::sdl::DesktopGame& game, float ppu) {
    const auto natural = game.Renderer()->Art().NaturalSize("cupcake");
    // About 32 pixels across, as the reference program's sprite.
    const float side = 32.0f / ppu;
    return {"cupcake", natural ? side / std::max(natural->x, natural->y) : 1.0f, 0};
}
}  // namespace

int main(int argc, char** argv) {
    const int count = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    const double seconds = argc > 2 ? std::atof(argv[2]) : 5.0;
    const bool smooth = argc > 3 && std::string(argv[3]) == "--smooth";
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
        const float ppu = world.GetInput().GetCamera().Scale();
        const Layout layout = smooth ? Smooth(game, ppu) : WholePixels(ppu);
        const float halfW = engine::Camera::kWidth / 2, halfH = engine::Camera::kHeight / 2;
        std::mt19937 random(7);
        std::uniform_int_distribution<int> across(0, 1199), down(0, 799), step(-2, 2);
        std::uniform_real_distribution<float> speed(-3.0f, 3.0f);
        // Whole pixels: a pixel's corner in world units (the sprite's centre lies on one).
        auto pixel = [&](int x, int y) { return engine::Vec3{x / ppu - halfW, halfH - y / ppu, 0}; };
        std::vector<Mover> movers;
        for (int i = 0; i < count; ++i) {
            auto o = world.NewObject("sprite");
            o->AddSprite().art = layout.art;
            o->SetLocalScale({layout.scale, layout.scale, 1});
            o->SetLocalPosition(pixel(across(random), down(random)));
            const float vx = layout.unit ? step(random) * layout.unit : speed(random) / 60;
            const float vy = layout.unit ? step(random) * layout.unit : speed(random) / 60;
            movers.push_back({o.get(), vx, vy});
            world.AddToScene(o);
        }
        const float dt = 1.0f / 60.0f;
        long frames = 0;
        const auto start = std::chrono::steady_clock::now();
        double elapsed = 0;
        while (elapsed < seconds && game.PumpEvents()) {
            for (Mover& m : movers) {
                engine::Vec3 p = m.object->LocalPosition();
                p.x += m.vx;
                p.y += m.vy;
                if (p.x < -halfW || p.x > halfW) m.vx = -m.vx;
                if (p.y < -halfH || p.y > halfH) m.vy = -m.vy;
                if (layout.unit) {
                    // Kept on whole pixels rather than summing rounding errors.
                    const float x = std::round((p.x + halfW) * ppu), y = std::round((halfH - p.y) * ppu);
                    p = pixel(static_cast<int>(x), static_cast<int>(y));
                }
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
