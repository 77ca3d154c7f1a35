/*
 * Checks the splash's timed change to the menu, the two behaviours that fill the loading overlay's
 * bar, and the LoadingScreen hider. Scenes run on simulated time: the tests step frames, then read
 * the bar's fill and its percent text through Overlay. LoadingScene comes with the scene and
 * leaves a full bar up; LoadingScene1 is swapped in by a helper before the overlay is shown, and
 * hides the overlay in the frame that finds the bar full.
 */
#include <gtest/gtest.h>

#include "engine/registry.h"
#include "shell/loading_scene.h"
#include "shell/loading_screen.h"
#include "tests/shell/inline_scene.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

TEST(Splash, LoadsTheMenuThreeSecondsAfterItOpensWithNoInput) {
    SceneTest t{"Splash"};
    while (t.World().CurrentScene() == "Splash" && t.Time() < 4.0) t.Frame();
    EXPECT_EQ(t.World().CurrentScene(), "Main");
    // The loop ends in the first frame outside the splash, so the time lies between 3 seconds and
    // one frame more. Its 4 second cap keeps a splash that never leaves from looping for good.
    EXPECT_GE(t.Time(), 3.0);
    EXPECT_LT(t.Time(), 3.0 + SceneTest::kFrame);
}

TEST(LoadingPercentage, IsTheRoundedWholePercentWithoutSign) {
    // The fill times 100 is rounded to the nearest whole: 0.4249 is 42.49 and gives 42, while
    // 0.996 is 99.6 and gives 100 before the bar is full.
    const std::vector<std::pair<float, std::string>> cases = {
        {0.0f, "0"}, {0.004f, "0"}, {0.006f, "1"}, {0.42f, "42"}, {0.4249f, "42"}, {0.5f, "50"},
        {0.996f, "100"}, {1.0f, "100"}};
    for (auto& [fill, text] : cases) EXPECT_EQ(LoadingBarBase::Percentage(fill), text) << fill;
}

namespace {
// The menu's overlay, as every scene has it.
struct Overlay {
    SceneTest& t;
    engine::SceneObject& Root() { return t.Get("Loading"); }
    std::string Text() { return t.Get("Loading_Percent").RequireUiText().text; }
    int Percent() { return std::stoi(Text()); }
    float Fill() { return t.Get("Loading_Bar").RequireUiImage().fillAmount; }
    void Show() { Root().SetActive(true); }
};
}  // namespace

TEST(LoadingOverlay, IsHiddenWhenTheSceneOpens) {
    SceneTest t{"Main"};
    Overlay o{t};
    EXPECT_FALSE(o.Root().ActiveSelf());
    EXPECT_NE(o.Root().GetBehaviour<LoadingScene>(), nullptr);
}

TEST(LoadingOverlay, CountsFromZeroToOneHundredInFiveSecondsAndStaysUp) {
    SceneTest t{"Main"};
    Overlay o{t};
    t.Advance(1.0f);  // the overlay's clock starts when it is shown, not with the scene
    o.Show();
    t.Frame();
    EXPECT_EQ(o.Text(), "0") << "first frame";
    int last = 0;
    // At 60 frames a second, frame 150 is 2.5 s and frame 300 is 5 s. Running to 480 covers three
    // more seconds in which the text must stay at 100.
    for (int frame = 2; frame <= 8 * 60; ++frame) {
        t.Frame();
        const int p = o.Percent();
        ASSERT_GE(p, last) << "frame " << frame;
        ASSERT_LE(p, 100) << "frame " << frame;
        ASSERT_LE(o.Fill(), 1.0f) << "frame " << frame;
        last = p;
        if (frame == 150) {
            EXPECT_NEAR(p, 50, 1) << "after 2.5 s";
        }
        if (frame >= 300) {
            ASSERT_EQ(o.Text(), "100") << "frame " << frame;
        }
    }
    EXPECT_TRUE(o.Root().ActiveInHierarchy()) << "LoadingScene leaves the full bar up";
    EXPECT_TRUE(o.Root().GetBehaviour<LoadingScene>()->barFilled);
}

TEST(LoadingOverlay, ReplacedAfterTwoPointOneSecondsShowsAboutFortyTwo) {
    SceneTest t{"Main"};
    Overlay o{t};
    o.Show();
    t.Advance(2.1f);
    EXPECT_NEAR(o.Percent(), 42, 1);
    t.World().LoadScene("Main");
    t.Frame();
    EXPECT_FALSE(Overlay{t}.Root().ActiveSelf()) << "the next scene brings its own, hidden";
    EXPECT_EQ(Overlay{t}.Text(), "0");
}

TEST(LoadingOverlay, ALongFrameStillStopsAtAFullBar) {
    SceneTest t{"Main"};
    Overlay o{t};
    o.Show();
    // The bar gains 0.2 a second, so 4.95 s fill it to 0.99. The gap left is smaller than what one
    // frame of kMaxFrame adds, so the next step would overshoot without a stop at 1.
    t.Advance(4.95f);
    ASSERT_LT(o.Fill(), 1.0f);
    ASSERT_GT(o.Fill(), 1.0f - engine::World::kMaxFrame * 0.2f);
    t.World().Step(1.0f);  // a stall; the clock counts at most kMaxFrame of it
    EXPECT_EQ(o.Fill(), 1.0f);
    EXPECT_EQ(o.Text(), "100");
}

namespace {
// Puts LoadingScene1 in place of the overlay's LoadingScene, with the same references.
void UseLoadingScene1(SceneTest& t) {
    engine::SceneObject& root = t.Get("Loading");
    auto* old = root.GetBehaviour<LoadingScene>();
    ASSERT_NE(old, nullptr);
    auto replacement = engine::BehaviourRegistry::Instance().Make("LoadingScene1");
    auto& bar = static_cast<LoadingScene1&>(*replacement);
    // The references are copied while the old behaviour is still attached; after RemoveBehaviour
    // the pointer is not used again.
    bar.Loading = old->Loading;
    bar.LoadingBar = old->LoadingBar;
    bar.percentageText = old->percentageText;
    root.RemoveBehaviour(*old);
    root.AddBehaviour(replacement);
    t.Frame();
}
}  // namespace

TEST(LoadingOverlay, LoadingScene1HidesInTheFrameTheBarIsFirstSeenFullAndShowsFullWhenShownAgain) {
    SceneTest t{"Main"};
    UseLoadingScene1(t);
    Overlay o{t};
    o.Show();
    int frames = 0;
    // The cap of 400 ends the loop if the bar never fills; the expected 300 frames are 5 s at 60 a
    // second.
    while (o.Fill() < 1.0f && frames < 400) {
        t.Frame();
        ++frames;
        ASSERT_TRUE(o.Root().ActiveSelf()) << "hidden before the bar was full, frame " << frames;
    }
    ASSERT_EQ(o.Fill(), 1.0f);
    EXPECT_NEAR(frames, 300, 1);
    t.Frame();  // the first frame that reads a full bar
    EXPECT_FALSE(o.Root().ActiveSelf());
    EXPECT_EQ(o.Text(), "100");
    EXPECT_TRUE(o.Root().GetBehaviour<LoadingScene1>()->barFilled);

    // Shown again in the same scene: no new set-up, a full bar at once, and it stays.
    o.Show();
    t.Frame();
    EXPECT_EQ(o.Text(), "100");
    t.Advance(2.0f);
    EXPECT_TRUE(o.Root().ActiveSelf());
    EXPECT_EQ(o.Fill(), 1.0f);
}

TEST(LoadingScreen, HidesItsObjectTheFirstTimeOnly) {
    SceneTest t{nullptr};
    shell_test::OpenInline(t, "Screens", R"({"objects": [
        {"name": "Shown", "behaviours": [{"class": "LoadingScreen"}]},
        {"name": "Later", "active": false, "behaviours": [{"class": "LoadingScreen"}]}]})");
    EXPECT_FALSE(t.Get("Shown").ActiveSelf()) << "hidden as soon as the scene opens";
    EXPECT_FALSE(t.Get("Later").ActiveSelf());
    // This object was inactive from the start, so its one hiding was still to come, while Shown
    // had used its own on opening.
    t.Get("Later").SetActive(true);
    EXPECT_FALSE(t.Get("Later").ActiveSelf()) << "its first enabling hides it";
    t.Frame();
    t.Get("Shown").SetActive(true);
    t.Get("Later").SetActive(true);
    t.Frame();
    EXPECT_TRUE(t.Get("Shown").ActiveSelf());
    EXPECT_TRUE(t.Get("Later").ActiveSelf());
}

namespace {
class PressCounter : public engine::Behaviour {
public:
    void OnPointerDown() override { ++presses; }
    int presses = 0;
};
}  // namespace

TEST(LoadingOverlay, CatchesTapsMeantForTheSceneUnderneathQuietly) {
    // Starts without a scene because the settings must be stored before Main opens.
    SceneTest t{nullptr};
    // Consent given, so no panel holds the first tap.
    t.settings.SetInt("privacy", 1);
    t.settings.SetInt("PrivacyPolicy", 1);
    t.Open("Main");
    engine::SceneObject& cupcake = t.Get("Cupcake_Left");
    cupcake.AddTriggerBox().size = {1.5f, 1.5f};
    auto counter = std::make_shared<PressCounter>();
    cupcake.AddBehaviour(counter);
    t.Frame();
    t.TapOn("Cupcake_Left");
    // Proves that the cupcake can be tapped at all; without it the unchanged count under the
    // overlay would mean nothing.
    ASSERT_EQ(counter->presses, 1);

    Overlay{t}.Show();
    t.Frame();
    t.TapOn("Cupcake_Left");
    t.TapOn("Play_Btn");
    EXPECT_EQ(counter->presses, 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
}
