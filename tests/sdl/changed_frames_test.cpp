// What a frame draws again: nothing when nothing changed, the still pictures from the cached
// layer (with the same pixels), nothing under an opaque picture that fills the view, and the
// game's first frame not kept waiting by a big picture.
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/sdl/art_cache.h"
#include "tests/sdl/screen_fixture.h"

namespace {
using namespace sdl_test;
using platform::sdl::SceneRenderer;

// Checks how little the renderer draws while the picture stays right. The tests change a scene,
// let the renderer draw, and then read its frame counters or compare pixels with a picture drawn
// whole. Two kinds of reuse are covered: a cached layer for pictures that have been still for some
// frames, and the window's own last picture, which may be drawn over once the renderer has found
// that the window keeps it. Other tests use the art cache directly, for what is prepared, let go
// or replaced. Tests with this fixture run on the GPU and the software renderer.
class ChangedFrames : public ::testing::TestWithParam<RenderMode> {};

INSTANTIATE_TEST_SUITE_P(Renderers, ChangedFrames,
                         ::testing::Values(RenderMode{"gpu", false, false}, RenderMode{"software", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The answer tells whether the frame was drawn at all, which is what the tests below assert.
bool DrawWindow(Screen& s) { return s.Renderer().DrawIfChanged(s.World(), &s.Toasts()); }

// Gives the largest difference in one colour channel, so a single wrong pixel is not averaged
// away. Pictures of different sizes give 256, one more than two bytes can differ, and so fail any
// limit used here.
int LargestDifference(const platform::RgbImage& a, const platform::RgbImage& b) {
    if (a.pixels.size() != b.pixels.size()) return 256;
    int most = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) most = std::max(most, std::abs(a.pixels[i] - b.pixels[i]));
    return most;
}

TEST_P(ChangedFrames, AFrameWithNothingNewIsNotDrawnAndEveryKindOfChangeIs) {
    Screen s(GetParam());
    engine::SceneObject& red = s.Sprite("Red", "square", {0, 0}, {1, 1}, 0, {1, 0, 0, 1});
    EXPECT_TRUE(DrawWindow(s)) << "the first frame";
    EXPECT_FALSE(DrawWindow(s)) << "the first frame leaves no pixel to draw over (its picture is not held back)";
    // The next few drawn find out whether the window keeps its picture.
    for (int i = 0; i <= platform::sdl::WindowKeeping::kProbes; ++i) {
        // Without this the unchanged scene would be skipped and the renderer would get no frames
        // in which to test the window.
        s.Renderer().DrawEvenIfSame();
        DrawWindow(s);
    }
    // Whether the window keeps its picture depends on the machine, so this asks just that the
    // question is settled.
    EXPECT_NE(s.Renderer().Keeping(), platform::sdl::WindowKeeping::State::Probing);
    EXPECT_FALSE(DrawWindow(s)) << "nothing changed";
    // The changes run in this order on one scene and add up. Red stays hidden from the sixth on,
    // so the new object and the toast must cause a drawing by themselves.
    const struct {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"moved", [&] { red.SetLocalPosition({0.5f, 0, 0}); }},
        {"turned", [&] { red.SetLocalRotation(10); }},
        {"grown", [&] { red.SetLocalScale({1.5f, 1.5f, 1}); }},
        {"recoloured", [&] { red.RequireSprite().color = {0, 0, 1, 1}; }},
        {"another picture", [&] { red.RequireSprite().art = "wide"; }},
        {"hidden", [&] { red.RequireSprite().visible = false; }},
        {"a new object", [&] { s.Sprite("Green", "square", {3, 0}, {1, 1}, 0, {0, 1, 0, 1}); }},
        {"a toast", [&] { s.Toasts().ShowLong("Saved"); }},
        {"the toast gone", [&] { s.Toasts().Advance(10); }},
    };
    for (const auto& change : changes) {
        change.make();
        EXPECT_TRUE(DrawWindow(s)) << change.what;
        // The second call shows that the change was taken in by one frame and does not keep the
        // window drawing.
        EXPECT_FALSE(DrawWindow(s)) << change.what << ", then nothing more";
    }
    s.Renderer().Invalidate();
    EXPECT_TRUE(DrawWindow(s)) << "the window was uncovered";
    // The picture itself is not needed; what matters is that taking it makes the next window frame
    // draw, though the scene is the same.
    s.Shot();
    EXPECT_TRUE(DrawWindow(s)) << "a capture drew elsewhere: the window is drawn again";
}

TEST_P(ChangedFrames, StillPicturesComeFromTheCachedLayerWithTheSamePixels) {
    Screen s(GetParam());
    s.Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
    engine::SceneObject& still = s.Sprite("Still", "quads", {-3, 0}, {1, 1}, 1);
    s.Sprite("Ghost", "square", {-2.5f, 0.5f}, {1, 1}, 2, {1, 0, 0, 0.5f});
    engine::SceneObject& mover = s.Sprite("Mover", "square", {3, 0}, {0.5f, 0.5f}, 3, {0, 0, 1, 1});
    const platform::RgbImage fresh = s.Shot();
    EXPECT_EQ(s.Renderer().LastFrame().cached, 0) << "nothing has been still long enough";

    // The mover goes back and forth, so only what lies under it settles.
    for (int i = 0; i <= SceneRenderer::kSettleFrames + 1; ++i) {
        // The mover swaps between x 3.5 and 3.0 in each shot, so it does not settle, while the
        // three pictures below it stay still long enough. Afterwards it returns to 3, where it was
        // in the fresh picture.
        mover.SetLocalPosition({i % 2 ? 3.5f : 3.0f, 0, 0});
        s.Shot();
    }
    mover.SetLocalPosition({3, 0, 0});
    const platform::RgbImage cached = s.Shot();
    EXPECT_EQ(s.Renderer().LastFrame().cached, 3) << "backdrop, still picture and ghost";
    EXPECT_EQ(s.Renderer().LastFrame().drawn, 4);
    // The layer was made in an earlier shot, so this one shows plain reuse: three pictures from
    // the layer and the mover on top.
    EXPECT_FALSE(s.Renderer().LastFrame().cacheMade);
    // One step of difference is allowed for rounding, since the half-transparent ghost is blended
    // into the layer first.
    EXPECT_LE(LargestDifference(fresh, cached), 1) << "the cached layer must look like drawing it all";

    still.SetLocalPosition({-1, 0, 0});
    const platform::RgbImage moved = s.Shot();
    EXPECT_EQ(s.Renderer().LastFrame().cached, 0) << "the layer changed: drawn whole until it settles again";
    // This point lies left of the ghost, whose edge is at x -3.5, so once the still picture has
    // gone the green backdrop is all that shows.
    EXPECT_TRUE(Near(s.At(moved, {-3.8f, -0.8f}), kGreen)) << "not where the still picture was";
    EXPECT_FALSE(Near(s.At(moved, {-0.5f, -0.5f}), kGreen)) << "but where it went";
}

TEST_P(ChangedFrames, OnlyAnOpaqueUprightPictureFillingTheViewHidesWhatIsUnderIt) {
    // The view is 15 by 10 units and the square is 2 units wide at scale 1, so a scale of 7.5 by 5
    // just fills it. At 7 by 4.5 a strip half a unit wide stays open at each side. The turned one,
    // 8 by 6 at 5 degrees, still covers the view's corners (about 7.9 and 5.6 along its own axes),
    // yet the picture under it is drawn: the rule asks for an upright picture.
    const struct {
        const char* name;
        engine::Vec2 scale;
        float rotation;
        float alpha;
        bool hides;
    } cases[] = {
        {"fills the view", {7.5f, 5}, 0, 1, true},
        {"half transparent", {7.5f, 5}, 0, 0.5f, false},
        {"short of the edges", {7, 4.5f}, 0, 1, false},
        {"turned", {8, 6}, 5, 1, false},
    };
    for (const auto& c : cases) {
        // A new screen for each case keeps settled pictures of the last case out of the counts.
        Screen s(GetParam());
        s.Sprite("Under", "square", {0, 0}, {1, 1}, 0, {1, 0, 0, 1});
        s.Sprite("Cover", "square", {0, 0}, c.scale, 1, {0, 1, 0, c.alpha}).SetLocalRotation(c.rotation);
        s.Sprite("Over", "square", {3, 0}, {0.5f, 0.5f}, 2, {0, 0, 1, 1});
        const platform::RgbImage shot = s.Shot();
        // Two drawn means that Under was left out; three means that all were drawn.
        EXPECT_EQ(s.Renderer().LastFrame().drawn, c.hides ? 2 : 3) << c.name;
        EXPECT_TRUE(Near(s.At(shot, {3, 0}), kBlue)) << c.name << ": what is above is drawn";
        if (c.hides) {
            EXPECT_TRUE(Near(s.At(shot, {0, 0}), kGreen)) << c.name;
        }
    }
}

TEST(SceneChange, TheOldScenesPicturesGoOnceTheNewOnesArePreparedExceptThoseItShares) {
    Screen s;
    // A cache of its own, so what the screen's renderer loads does not mix with what is checked
    // here.
    platform::sdl::ArtCache art(s.Window().Renderer(), kAssets);
    ASSERT_NE(art.Texture("quads", 40, 40), nullptr);
    ASSERT_NE(art.Texture("wide", 80, 20), nullptr);
    art.NewScene();
    // Asking for a picture already in the cache marks it as wanted by the new scene. This has to
    // come before LetGoOfOtherScenes, or the shared picture would go with the old ones.
    art.Prepare("quads", 40, 40);  // the next scene shows it too
    art.Prepare("quads", 80, 80);
    art.LetGoOfOtherScenes();
    EXPECT_TRUE(art.Has("quads", 40, 40));
    EXPECT_FALSE(art.Has("wide", 80, 20)) << "not wanted by the new scene";
    // Prepare merely queues the 80 by 80 picture; this call makes it now instead of over later
    // frames.
    art.FinishPrepared();
    EXPECT_TRUE(art.Has("quads", 80, 80));
}

TEST(HiddenPanels, AHiddenPanelsLargePicturesAreMadeWhenItShowsALoadingScreensAhead) {
    Screen s({"gpu", false, false}, 600, 400);  // 40 pixels a world unit
    // Sizes are in world units, so at 40 pixels a unit a size of 8 asks for a picture 320 pixels
    // wide. Without a parent the object stays at the top level.
    auto image = [&](const char* name, const char* art, engine::Vec2 size,
                     engine::SceneObject* parent) -> engine::SceneObject& {
        engine::SceneObject& o = s.Empty(name);
        auto& picture = o.AddUiImage();
        picture.art = art;
        picture.size = size;
        if (parent) o.SetParent(parent);
        return o;
    };
    engine::SceneObject& panel = s.Empty("Panel");
    image("Card", "quads", {8, 8}, &panel);  // 320x320 pixels
    image("Button", "quads", {2, 2}, &panel);
    // The veil has the same size as the loading screen below and differs in its art, so filling
    // the view is not enough to have its page made ahead.
    engine::SceneObject& veil = image("Veil", "square", {15, 10}, nullptr);  // a flat dimming veil over the view
    image("Page", "quads", {7, 7}, &veil);
    engine::SceneObject& loading = image("Loading", "quads", {15, 10}, nullptr);
    image("Promo", "quads", {9, 6}, &loading);
    // Hidden before the first shot, so whatever is in the cache afterwards was made ahead and not
    // because it was drawn.
    for (engine::SceneObject* hidden : {&panel, &veil, &loading}) hidden->SetActive(false);
    s.Shot();
    platform::sdl::ArtCache& art = s.Renderer().Art();
    // With the queue worked off, a picture that is missing was not asked for; it is not merely
    // late.
    art.FinishPrepared();
    EXPECT_FALSE(art.Has("quads", 320, 320)) << "a hidden panel's large picture waits until it shows";
    EXPECT_FALSE(art.Has("quads", 280, 280)) << "a dimming veil over the view is no loading screen";
    EXPECT_TRUE(art.Has("quads", 80, 80)) << "a small one is made ahead";
    EXPECT_TRUE(art.Has("quads", 600, 400)) << "a loading screen is made ahead";
    EXPECT_TRUE(art.Has("quads", 360, 240)) << "and what lies on it";
    panel.SetActive(true);
    const platform::RgbImage shot = s.Shot();
    EXPECT_TRUE(art.Has("quads", 320, 320));
    // The card reaches 4 units from the centre and the button 1, so both points fall on the card
    // beside the button.
    EXPECT_TRUE(Near(s.At(shot, {-2, 2}), kRed)) << "the card is drawn the frame it shows";
    EXPECT_TRUE(Near(s.At(shot, {2, -2}), kMagenta));
}

TEST(FirstFrame, ABigPictureIsFirstAQuickStandInThatTheWholePictureReplaces) {
    Screen s({"gpu", false, false}, 1000, 800);  // a window that shows the pictures whole
    platform::sdl::ArtCache art(s.Window().Renderer(), kAssets);
    art.SetStandIns(true);
    ASSERT_NE(art.Texture("quads", 640, 640), nullptr);
    EXPECT_TRUE(art.StandIn("quads", 640, 640));
    ASSERT_NE(art.Texture("quads", 100, 100), nullptr);
    EXPECT_FALSE(art.StandIn("quads", 100, 100)) << "a small picture is made whole at once";
    const void* entry = nullptr;
    // The entry names the place in the cache, so the test can follow it while the texture in it is
    // replaced.
    art.Texture("quads", 640, 640, &entry);
    const long generation = art.Generation(), version = platform::sdl::ArtCache::Version(entry);
    art.FinishPrepared();
    EXPECT_FALSE(art.StandIn("quads", 640, 640));
    EXPECT_EQ(art.Again(entry), art.Texture("quads", 640, 640)) << "the same entry holds the whole picture";
    EXPECT_GT(platform::sdl::ArtCache::Version(entry), version) << "what was drawn with it is drawn again";
    EXPECT_EQ(art.Generation(), generation) << "no other picture is looked up again";
    art.SetStandIns(false);
    ASSERT_NE(art.Texture("quads", 800, 800), nullptr);
    EXPECT_FALSE(art.StandIn("quads", 800, 800)) << "after the first frame pictures come whole";
}

}  // namespace

namespace {

// Reads back the window itself, where Shot draws the scene anew elsewhere. That is how the tests
// see what partial drawing left on the screen.
platform::RgbImage WindowPixels(Screen& s) {
    int w = 0, h = 0;
    SDL_Renderer* r = s.Window().Renderer();
    SDL_GetRendererOutputSize(r, &w, &h);
    // The width is widened before the multiplication, so the byte count is worked out in size_t
    // and not in int.
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    // SDL reads from the current target, so a texture left bound would be read in place of the
    // window.
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4);
    platform::RgbImage image;
    image.width = w;
    image.height = h;
    image.pixels.resize(static_cast<size_t>(w) * h * 3);
    // Four bytes a pixel become three by dropping alpha: pixel 2 goes from bytes 8 to 10 into
    // bytes 6 to 8.
    for (size_t i = 0; i < static_cast<size_t>(w) * h; ++i)
        for (int c = 0; c < 3; ++c) image.pixels[i * 3 + c] = rgba[i * 4 + c];
    return image;
}

// The same scene on two screens: one drawn again only where it changed, one drawn whole.
TEST_P(ChangedFrames, DrawingOnlyTheChangedBoxesGivesTheWholeFramesPicture) {
    Screen part(GetParam()), whole(GetParam());
    // Pointers into one screen's world, so the same step can be made on both screens. They are
    // valid as long as that screen lives.
    struct Scene {
        engine::SceneObject *mover, *ghost, *goner, *masked, *hole, *title, *label;
    };
    auto text = [](Screen& s, const char* name, engine::Vec2 at, engine::TextAlign align) -> engine::SceneObject& {
        engine::SceneObject& o = s.Empty(name, at);
        auto& t = o.AddUiText();
        t.text = name;
        t.size = 0.6f;
        t.align = align;
        t.order = 5;
        return o;
    };
    // Both screens are built by the same code, so a difference in pixels can come from the way of
    // drawing alone.
    auto build = [&text](Screen& s) {
        s.Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
        s.Sprite("Still", "quads", {-3, 1}, {1, 1}, 1);
        Scene scene;
        scene.ghost = &s.Sprite("Ghost", "square", {-2.5f, 0.5f}, {1, 1}, 2, {1, 0, 0, 0.5f});
        scene.goner = &s.Sprite("Goner", "wide", {2, -3}, {0.5f, 0.5f}, 2, {1, 1, 0, 1});
        scene.masked = &s.Sprite("Masked", "square", {4, 2}, {1, 1}, 3, {1, 0, 1, 1});
        scene.masked->RequireSprite().mask = engine::MaskInteraction::VisibleOutsideMask;
        scene.hole = &s.Mask("Hole", "square", {4.5f, 2.5f}, {0.25f, 0.25f});
        scene.mover = &s.Sprite("Mover", "square", {-5, -2}, {0.5f, 0.5f}, 4, {0, 0, 1, 1});
        scene.title = &text(s, "Title", {0, 3}, engine::TextAlign::Center);
        scene.label = &text(s, "Label", {-6, -3.5f}, engine::TextAlign::Left);
        return scene;
    };
    Scene a = build(part), b = build(whole);
    // The steps add up in this order. The masked picture has order 3: setting the hole's orders to
    // 4 and 4 leaves it out, and lowering the minimum to 3 makes the range 3 to 4 and takes it in
    // again. The label turns about its left end, so its changed box moves to one side and not
    // about its middle.
    const struct {
        const char* what;
        std::function<void(Scene&)> make;
    } steps[] = {
        {"still", [](Scene&) {}},
        {"the mover starts", [](Scene& s) { s.mover->SetLocalPosition({-4, -2, 0}); }},
        {"over the still picture", [](Scene& s) { s.mover->SetLocalPosition({-3, 0.5f, 0}); }},
        {"the ghost fades", [](Scene& s) { s.ghost->RequireSprite().color = {1, 0, 0, 0.2f}; }},
        {"one goes away", [](Scene& s) { s.goner->SetActive(false); }},
        {"into the masked one", [](Scene& s) { s.mover->SetLocalPosition({4.2f, 2.2f, 0}); }},
        {"the masked one turns", [](Scene& s) { s.masked->SetLocalRotation(30); }},
        {"the hole's orders leave the masked one out",
         [](Scene& s) { s.hole->RequireSpriteMask().minOrder = s.hole->RequireSpriteMask().maxOrder = 4; }},
        {"and take it in again", [](Scene& s) { s.hole->RequireSpriteMask().minOrder = 3; }},
        {"the title bobs", [](Scene& s) { s.title->SetLocalPosition({0.3f, 2.6f, 0}); }},
        {"the title says more", [](Scene& s) { s.title->GetUiText()->text = "A longer title"; }},
        {"a text from its left end turns", [](Scene& s) { s.label->SetLocalRotation(25); }},
        {"and turns back the other way", [](Scene& s) { s.label->SetLocalRotation(-40); }},
        {"and goes", [](Scene& s) { s.label->SetActive(false); }},
    };
    bool anyPartial = false;
    for (const auto& step : steps) {
        // The change is made in the first round; the others leave the scene alone, so pictures can
        // settle and move into the cached layer before the pixels are compared.
        for (int frame = 0; frame < SceneRenderer::kSettleFrames + 1; ++frame) {
            if (frame == 0) {
                step.make(a);
                step.make(b);
            }
            part.Window().UpdateCamera(part.World().GetInput().GetCamera());
            part.Renderer().DrawIfChanged(part.World(), &part.Toasts());
        }
        // Without this the test would also pass if the renderer drew the whole window after each
        // change.
        anyPartial = anyPartial || part.Renderer().LastFrame().boxes > 0;
        const platform::RgbImage drawn = WindowPixels(part);
        EXPECT_LE(LargestDifference(drawn, whole.Shot()), 2) << step.what;
    }
    EXPECT_TRUE(anyPartial) << "some frames were drawn in boxes";
    EXPECT_EQ(part.Renderer().Keeping(), platform::sdl::WindowKeeping::State::Kept)
        << "nothing touched the window between frames: drawn straight into it";
}

// A window whose picture is gone by the next frame (buffers swapped, not copied), and one
// that keeps it for a while and then stops: either way every drawn frame shows the whole
// picture, because the renderer finds out and lays its own copy over the window.
TEST_P(ChangedFrames, AWindowThatLosesItsPictureGetsTheWholePictureEveryFrame) {
    using State = platform::sdl::WindowKeeping::State;
    // With 0 the loss falls into the first probes. With kProbes + 5 the window has already been
    // taken as keeping its picture, so a later recheck has to notice.
    const struct {
        const char* name;
        int keptFrames;  // frames before the window starts losing its picture
    } cases[] = {
        {"from the start", 0},
        {"after a while", platform::sdl::WindowKeeping::kProbes + 5},
    };
    for (const auto& c : cases) {
        Screen part(GetParam()), whole(GetParam());
        engine::SceneObject* movers[2];
        for (Screen* s : {&part, &whole}) {
            s->Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
            // Index 0 is the screen under test and index 1 the one drawn whole.
            movers[s == &part ? 0 : 1] = &s->Sprite("Mover", "square", {-5, -2}, {0.5f, 0.5f}, 1, {0, 0, 1, 1});
        }
        SDL_Renderer* r = part.Window().Renderer();
        // Enough frames for the kept part, a full wait until the next recheck, and ten more for
        // the answer to take effect.
        const int frames = c.keptFrames + platform::sdl::WindowKeeping::kRecheckFrames + 10;
        for (int frame = 0; frame < frames; ++frame) {
            // A step of 0.01 in each round gives the renderer something to draw. The mover runs
            // from -5 to -0.01 and starts over after 500 frames.
            for (engine::SceneObject* m : movers) m->SetLocalPosition({-5 + 0.01f * static_cast<float>(frame % 500), -2, 0});
            part.Window().UpdateCamera(part.World().GetInput().GetCamera());
            if (!part.Renderer().DrawIfChanged(part.World(), &part.Toasts())) continue;
            // Until the next check finds out, a window that stopped keeping its picture is
            // drawn into as if it still did.
            const bool known = part.Renderer().Keeping() != State::Kept;
            // Reading the window and drawing the other screen whole is slow, so a sample is
            // compared: each 97th frame and the last one, unless the renderer still takes the
            // window as kept.
            if (known && (frame % 97 == 0 || frame == frames - 1)) {
                EXPECT_LE(LargestDifference(WindowPixels(part), whole.Shot()), 2) << c.name << ", frame " << frame;
            }
            if (frame < c.keptFrames) continue;
            // What a swap leaves behind: anything but the last frame.
            SDL_SetRenderTarget(r, nullptr);
            // Magenta is nowhere in this scene, so a part the next frame fails to cover differs
            // far beyond the limit of 2. The clear comes after the comparison and spoils the
            // window just for the next frame.
            SDL_SetRenderDrawColor(r, 255, 0, 255, 255);
            SDL_RenderClear(r);
        }
        // Matching pixels alone would not show that the renderer had noticed; this asks for its
        // final verdict.
        EXPECT_EQ(part.Renderer().Keeping(), State::Lost) << c.name;
    }
}

}  // namespace
