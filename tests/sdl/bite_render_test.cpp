// Bites on the decorated cake of the real topping scene, drawn by the renderer under the
// virtual display: a bite cuts the cake, its colour layer, its cream and a placed topping
// down to the backdrop, and leaves everything beside it as it was.
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/admob_intilization.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/sdl_window.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/scene_test.h"

namespace {

using cake_test::SceneTest;
using engine::Vec2;
using sdl_test::Near;
using sdl_test::Rgb;

class EatenCake : public ::testing::TestWithParam<sdl_test::RenderMode> {};

INSTANTIATE_TEST_SUITE_P(Renderers, EatenCake,
                         ::testing::Values(sdl_test::RenderMode{"gpu", false, false},
                                           sdl_test::RenderMode{"gpu_cpu_masks", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Shots {
    Shots(SceneTest& t, sdl_test::RenderMode mode) : t(t), window(Options(mode)), renderer(window.Renderer(), CAKE_SOURCE_ASSETS),
                                                     capture(window.Renderer(), renderer, t.World(), nullptr) {
        renderer.ForceCpuMasks(mode.cpuMasks);
    }
    static platform::sdl::WindowOptions Options(sdl_test::RenderMode mode) {
        sdl_test::UseX11();
        platform::sdl::WindowOptions o;
        o.title = "eaten cake";
        o.width = 600;
        o.height = 400;
        o.vsync = false;
        o.software = mode.software;
        return o;
    }
    platform::RgbImage Take() {
        window.UpdateCamera(t.World().GetInput().GetCamera());
        return capture.CaptureScreen();
    }
    // A picture with these objects switched off, and on again after.
    platform::RgbImage Without(const std::vector<std::string>& names) {
        for (const auto& n : names) t.Get(n).SetActive(false);
        auto shot = Take();
        for (const auto& n : names) t.Get(n).SetActive(true);
        return shot;
    }
    Rgb At(const platform::RgbImage& image, Vec2 world) {
        const Vec2 s = t.World().GetInput().GetCamera().WorldToScreen(world);
        return sdl_test::Screen::Pixel(image, static_cast<int>(s.x), static_cast<int>(s.y));
    }
    bool Differs(const platform::RgbImage& a, const platform::RgbImage& b, Vec2 at) {
        return !Near(At(a, at), At(b, at), 12);
    }

    SceneTest& t;
    platform::sdl::SdlWindow window;
    platform::sdl::SceneRenderer renderer;
    platform::sdl::SdlScreenCapture capture;
};

float Distance(Vec2 a, Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

const char* const kCakeNames[] = {"", "Round", "Square", "Star"};  // by GameManager::cake

}  // namespace

TEST_P(EatenCake, ABiteCutsCakeLayerCreamAndToppingAndNothingBesideIt) {
    Topping_Cake_Collider::LastItem = {};
    AdmobIntilization::_instance = {};
    GameManager::Instance().cake = 1;
    GameManager::Instance().cone = 0;
    SceneTest t{nullptr};
    t.Open("Toping_Scene 1");
    t.Advance(0.5f);
    t.DragTo("Topping_Strawberry", {-1.3f, -0.9f});
    t.Get("Back_Ground_Topping").SendMessage("Next_Btn");
    t.Advance(6.0f);  // the overlay has come and gone
    const std::string topping = t.Get("Cake_Position").Children().at(0)->Name();
    // The hands that show what to do move about; keep them out of the pictures.
    t.Get("Tap-to-Eat-Text").SetActive(false);
    t.Get("Drag_Hint").SetActive(false);

    Shots s(t, GetParam());
    const auto whole = s.Take();
    const auto backdrop = s.Without({"Round_Cake", "Cream_Layers", "Cake_Position"});
    // Each part, a place where it is what shows.
    struct Part {
        const char* what;
        std::vector<std::string> hide;
        std::vector<Vec2> candidates;
        Vec2 bite{};
    };
    // The topping comes last: the first bite is what switches the toppings' boxes off.
    std::vector<Part> parts = {
        {"the cream", {"After_Active_Layer_1"}, {{0.4f, -0.5f}, {0.6f, -0.7f}, {0.2f, -0.4f}}},
        {"the colour layer", {"Round_Cake_Layer_1"}, {}},
        {"the cake", {"Round_Cake_Sprite"}, {{1.8f, -2.4f}, {1.9f, -2.2f}, {1.7f, -2.6f}}},
        {"the topping", {"Cake_Position"}, {{-1.3f, -0.9f}, {-1.3f, -0.8f}, {-1.2f, -1.0f}}},
    };
    // The layer's icing drips over the side at the front: find one.
    for (float x = 0.0f; x <= 1.0f; x += 0.1f)
        for (float y = -1.6f; y >= -2.2f; y -= 0.05f) parts[1].candidates.push_back({x, y});
    for (auto& p : parts) {
        const auto without = s.Without(p.hide);
        bool found = false;
        for (Vec2 c : p.candidates) {
            bool clear = true;
            for (const auto& q : parts)
                if (&q != &p && q.bite.x != 0 && Distance(q.bite, c) < 1.1f) clear = false;
            if (clear && s.Differs(whole, without, c) && s.Differs(whole, backdrop, c)) {
                p.bite = c;
                found = true;
                break;
            }
        }
        ASSERT_TRUE(found) << p.what << " shows nowhere it was looked for";
    }

    for (const auto& p : parts) t.TapAt(p.bite);
    ASSERT_EQ(t.Get("Round_Cake_Sprite").RequireBehaviour<Topping_Cake_Collider>().count_bite, 4);
    t.Advance(1.2f);  // the bursts are over
    const auto eaten = s.Take();
    for (const auto& p : parts)
        EXPECT_TRUE(Near(s.At(eaten, p.bite), s.At(backdrop, p.bite), 6)) << p.what << " is bitten through";
    // Beside the marks everything is as it was: on the cake, its cream and the topping's edge.
    // A bite near the cake's edge took the edge too, with marks of its own there.
    std::vector<Vec2> marks;
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (o.Name() == "Bite_Mark" && o.Position().y > -10) marks.push_back({o.Position().x, o.Position().y});
    });
    EXPECT_GT(marks.size(), parts.size()) << "the bite low on the cake's side took its bottom edge";
    int checked = 0;
    for (float x = -2.4f; x <= 2.4f; x += 0.3f)
        for (float y = -2.8f; y <= 0.2f; y += 0.3f) {
            bool away = true;
            for (Vec2 m : marks) away = away && Distance(m, {x, y}) > 0.75f;
            if (!away) continue;
            ++checked;
            EXPECT_TRUE(Near(s.At(eaten, {x, y}), s.At(whole, {x, y}), 6)) << "at " << x << ", " << y;
        }
    EXPECT_GT(checked, 60);
    EXPECT_FALSE(topping.empty());
    Topping_Cake_Collider::LastItem = {};
    Topping_Main::menu_BarStatic = {};
}

// However the 25 bites fell, nothing of the cake is left standing after them: no strip of
// outline at its sides, no tip of cream above it, no topping, no bottom edge; the plate stays.
// The cake is decorated as a child leaves it: a topping on it and its cream finished.
struct Eaten {
    int cake;
    const char* how;
    std::vector<Vec2> bites;
};
void PrintTo(const Eaten& e, std::ostream* out) { *out << kCakeNames[e.cake] << " " << e.how; }

std::vector<Vec2> DemoRoundBites() {  // rows across the top, as the demo round bites
    std::vector<Vec2> out;
    for (float y : {-0.4f, -0.85f, -1.3f, -1.75f, -2.2f})
        for (float x : {-2.0f, -1.2f, -0.4f, 0.4f, 1.2f, 2.0f})
            if (out.size() < 25) out.push_back({x, y});
    return out;
}

// The topping scene at eating time, the cake of this kind decorated, and pictures of it.
struct DecoratedCake {
    explicit DecoratedCake(int kind) : t(nullptr), cake(std::string(kCakeNames[kind]) + "_Cake") {
        Topping_Cake_Collider::LastItem = {};
        AdmobIntilization::_instance = {};
        GameManager::Instance().cake = kind;  // after the fresh game the test opened
        GameManager::Instance().cone = 0;
        t.Open("Toping_Scene 1");
        t.Advance(0.5f);
        t.DragTo("Topping_Cherry", {1.6f, -0.6f});
        t.Get("Back_Ground_Topping").SendMessage("Next_Btn");
        t.Advance(6.0f);
        t.Get("Cone_Layer_White_After").RequireSprite().color.a = 1.0f;  // as when the cream is finished
        t.Get("Tap-to-Eat-Text").SetActive(false);
        t.Get("Drag_Hint").SetActive(false);
        s.emplace(t, sdl_test::RenderMode{"gpu", false, false});
    }
    ~DecoratedCake() {
        Topping_Cake_Collider::LastItem = {};
        Topping_Main::menu_BarStatic = {};
    }
    Topping_Cake_Collider& Collider() { return t.Get(cake + "_Sprite").RequireBehaviour<Topping_Cake_Collider>(); }
    // How many points of the screen at or above `fromY` differ from the table without the cake
    // (its picture, colour layers, cream and toppings); the first few go into `where`.
    int Shown(float fromY = -5.0f, std::string* where = nullptr) {
        const auto shot = s->Take();
        const auto backdrop = s->Without({cake + "_Sprite", "Cream_Layers", "Cake_Position"});
        int n = 0;
        for (float x = -7.45f; x < 7.5f; x += 0.1f)
            for (float y = fromY + 0.05f; y < 5.0f; y += 0.1f)
                if (!Near(s->At(shot, {x, y}), s->At(backdrop, {x, y}), 12) && n++ < 6 && where)
                    *where += " (" + std::to_string(x) + ", " + std::to_string(y) + ")";
        return n;
    }

    SceneTest t;
    std::string cake;
    std::optional<Shots> s;
};

class EatenCakeKind : public ::testing::TestWithParam<Eaten> {};

INSTANTIATE_TEST_SUITE_P(
    Cakes, EatenCakeKind,
    ::testing::Values(Eaten{1, "rows", DemoRoundBites()}, Eaten{2, "rows", DemoRoundBites()},
                      Eaten{3, "rows", DemoRoundBites()},
                      Eaten{1, "one_spot", std::vector<Vec2>(25, Vec2{0.5f, -1.2f})},
                      Eaten{3, "the_rim", {{-2.4f, -1.4f}, {2.4f, -1.4f}, {0.0f, 0.1f}, {-2.0f, -0.2f}, {2.0f, -0.2f},
                                           {0.0f, -2.9f}, {-1.5f, -2.7f}, {1.5f, -2.7f}, {-2.3f, -2.3f}, {2.3f, -2.3f},
                                           {-1.0f, 0.0f}, {1.0f, 0.0f}, {-2.4f, -0.8f}, {2.4f, -0.8f}, {0.0f, -1.4f},
                                           {-0.8f, -2.0f}, {0.8f, -2.0f}, {-0.8f, -0.7f}, {0.8f, -0.7f}, {-1.6f, -1.4f},
                                           {1.6f, -1.4f}, {0.0f, -0.6f}, {0.0f, -2.2f}, {-1.2f, -2.9f}, {1.2f, -2.9f}}}),
    [](const auto& info) { return std::string(kCakeNames[info.param.cake]) + "_" + info.param.how; });

TEST_P(EatenCakeKind, After25BitesNothingOfTheCakeIsLeft) {
    const Eaten& e = GetParam();
    ASSERT_EQ(e.bites.size(), 25u);
    DecoratedCake d(e.cake);
    const int before = d.Shown();
    ASSERT_GT(before, 1000) << "the decorated cake shows before the bites";

    for (size_t i = 0; i + 1 < e.bites.size(); ++i) d.t.TapAt(e.bites[i]);
    d.t.Advance(1.2f);
    EXPECT_GT(d.Shown(), before / 10) << "24 bites leave some of it";
    d.t.TapAt(e.bites.back());
    ASSERT_EQ(d.Collider().count_bite, 25);
    d.t.Advance(1.2f);  // the bursts are over
    std::string where;
    EXPECT_EQ(d.Shown(-5.0f, &where), 0) << "cake left standing at" << where;
    const auto eaten = d.s->Take();
    int plate = 0;
    const auto noPlate = d.s->Without({d.cake + "_Plate"});
    for (float x = -3.0f; x <= 3.0f; x += 0.1f) plate += !Near(d.s->At(eaten, {x, -3.5f}), d.s->At(noPlate, {x, -3.5f}), 12);
    EXPECT_GT(plate, 20) << "the plate is left";
    d.t.TapAt({0.0f, -1.4f});
    EXPECT_EQ(d.Collider().count_bite, 26) << "bites go on on the empty plate";
}

// Bites near the cake's edge go through it: the demo round's two top rows leave nothing
// standing above what they ate, no strip of outline at the sides, no tip of cream on top.
class BittenRim : public ::testing::TestWithParam<int> {};

INSTANTIATE_TEST_SUITE_P(Cakes, BittenRim, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return std::string(kCakeNames[info.param]); });

TEST_P(BittenRim, TheTopRowsTakeTheOutlineAndTheCreamTipWithThem) {
    DecoratedCake d(GetParam());
    ASSERT_GT(d.Shown(-1.1f), 300) << "the top of the cake shows before";
    const std::vector<Vec2> rows = DemoRoundBites();
    for (size_t i = 0; i < 12; ++i) d.t.TapAt(rows[i]);  // y -0.4 and -0.85, all across
    d.t.Advance(1.2f);
    std::string where;
    EXPECT_EQ(d.Shown(-1.1f, &where), 0) << "left standing at" << where;
    EXPECT_GT(d.Shown(), 300) << "the rest of the cake is there";
}
