/*
 * Checks the cake choice scene from the slide-in to the load of the first kitchen, mostly by time.
 * The Selection fixture waits until the cakes are in place, Choose() taps one and notes the moment
 * of release, and Until() runs to a time counted from that moment. Tests look just before and at
 * an expected moment, which pins it to a narrow window. The chosen cake is read from GameManager,
 * a singleton that outlives scene loads, and sounds are read from the recorded audio history.
 */
#include <string>

#include <gtest/gtest.h>

#include "ads/admob_intilization.h"
#include "scenes/selection/selection_scene.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "tests/support/counting_banner.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

constexpr float kSlideIn = 2.6f;  // 0.1 s wait and 2.5 s of sliding

// The selection scene with the cakes in place, and the time a cake's button is let go.
struct Selection : SceneTest {
    // The extra 0.1 s is a margin, so that no tap lands while the cakes are still sliding.
    Selection() : SceneTest("Selection_Scene") { Advance(kSlideIn + 0.1f); }

    // A tap on the cake's button; the operation runs on the release, which is when its
    // sequence (and the time of this test) starts.
    void Choose(int cake) {
        TapOn("Cake_" + std::to_string(cake) + "_Btn");
        tapped = Time();
    }
    // A second tap whose release comes `seconds` after the first one's.
    void ChooseAlso(int cake, double seconds) {
        // Stops two frames early so that the release, not the press, falls on the wanted time.
        // tapped is left alone, so later Until() calls still count from the first tap.
        Until(seconds - 2 * kFrame);  // a tap is a press frame and a release frame
        TapOn("Cake_" + std::to_string(cake) + "_Btn");
        EXPECT_NEAR(Time(), tapped + seconds, 1e-4);
    }
    // Runs until `seconds` after the tap (the frame at or after it).
    void Until(double seconds) {
        // The target is absolute, so calls do not add up: Until(1.55) followed by Until(1.6)
        // advances only about 0.05 s. Call Choose() first, since tapped is 0 before that.
        FramesUntil(tapped + seconds);
    }
    bool OverlayShown() const { return Get("Loading").ActiveInHierarchy(); }
    int Cake() const { return GameManager::Instance().cake; }
    unsigned long ManagerSource() const { return SoundManager::Instance->Object().Id(); }

    double tapped = 0;
};

}  // namespace

TEST(Selection, TheCakesAndTheTitleSlideInWhenTheSceneOpens) {
    SceneTest t{"Selection_Scene"};
    const engine::Vec3 stored = t.Get("Cake_1_All_Items").Position();
    t.Advance(0.05f);
    EXPECT_EQ(t.Get("Cake_1_All_Items").Position(), stored) << "after a wait of 0.1 s";
    // Guards the checks below: if the stored place were already the origin, arriving there would
    // not show that anything slid.
    EXPECT_NE(stored, (engine::Vec3{0, 0, 0}));
    t.Advance(kSlideIn);
    for (const char* group : {"Cake_1_All_Items", "Cake_2_All_Items", "Cake_3_All_Items"})
        EXPECT_EQ(t.Get(group).Position(), (engine::Vec3{0, 0, 0})) << group;
    EXPECT_FLOAT_EQ(t.Get("Title").Position().y, 2.81f);
    EXPECT_FLOAT_EQ(t.Get("Title").Position().x, 0.0f);
    EXPECT_FALSE(t.Get("Loading").ActiveInHierarchy());
    EXPECT_EQ(GameManager::Instance().cake, 0);
}

TEST(Selection, SquareCakeSetsTwoAndShowsTheOverlayAfterOnePointSixThenLoadsFivePointOneLater) {
    Selection t;
    const float lidY = t.Get("Cap_2_Cake").Position().y;
    t.Choose(2);
    t.Until(0.25);
    EXPECT_GT(t.Get("Cap_2_Cake").Position().y, lidY + 0.5f) << "the lid hops";
    t.Until(1.55);
    EXPECT_EQ(t.Cake(), 0);
    EXPECT_FALSE(t.OverlayShown());
    t.Until(1.6);
    EXPECT_EQ(t.Cake(), 2);
    EXPECT_TRUE(t.OverlayShown());
    // The load is due at 1.6 + 5.1 = 6.7 s, so just before it the old scene must still be there.
    t.Until(6.65);
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
    EXPECT_FLOAT_EQ(t.Get("Cap_2_Cake").Position().y, 6.32f) << "risen out of view";
    t.Until(6.7);
    EXPECT_EQ(t.World().CurrentScene(), "Biscuit_Crush_Scene_1");
    EXPECT_EQ(t.Cake(), 2);
}

// The angle is signed: the round cake's lid and the star's turn by the same amount in opposite
// directions.
struct TurningLid {
    int cake;
    float angle;
};

class SelectionTurningLid : public testing::TestWithParam<TurningLid> {};

TEST_P(SelectionTurningLid, RoundAndStarTakeNinePointSevenSecondsFromTapToLoad) {
    const TurningLid c = GetParam();
    Selection t;
    const std::string lid = "Cap_" + std::to_string(c.cake) + "_Cake";
    t.Choose(c.cake);
    t.Until(2.35);
    // The turn starts 0.1 s after the tap, so its midpoint is 0.1 + 4.5 / 2 = 2.35 s and its end
    // 4.6 s. At 159 / 4.5, about 35 degrees a second, the tolerance of 2 degrees allows for
    // roughly 0.06 s of frame rounding.
    EXPECT_NEAR(t.Get(lid).Rotation(), c.angle / 2, 2.0f) << "linear over 4.5 s";
    t.Until(4.55);
    EXPECT_EQ(t.Cake(), 0);
    EXPECT_FALSE(t.OverlayShown());
    t.Until(4.6);
    EXPECT_FLOAT_EQ(t.Get(lid).Rotation(), c.angle);
    EXPECT_EQ(t.Cake(), c.cake);
    EXPECT_TRUE(t.OverlayShown());
    t.Until(9.65);
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
    t.Until(9.7);
    EXPECT_EQ(t.World().CurrentScene(), "Biscuit_Crush_Scene_1");
    EXPECT_EQ(t.Cake(), c.cake);
}

INSTANTIATE_TEST_SUITE_P(Selection, SelectionTurningLid,
                         testing::Values(TurningLid{1, 159.0f}, TurningLid{3, -159.0f}),
                         [](const auto& info) { return info.param.cake == 1 ? "Round" : "Star"; });

// The first cake tapped is the choice: a second tap opens no other lid and changes nothing.
TEST(Selection, CakeOneThenCakeTwoHalfASecondLaterKeepsTheFirstChoice) {
    Selection t;
    const float lidTwoY = t.Get("Cap_2_Cake").Position().y;
    t.Choose(1);
    t.ChooseAlso(2, 0.5);
    // Had the second tap counted, the square cake would be set 1.6 s after it, at 0.5 + 1.6 = 2.1
    // s. That is the moment to see that nothing happened.
    t.Until(2.1);
    EXPECT_EQ(t.Cake(), 0);
    EXPECT_FALSE(t.OverlayShown());
    EXPECT_FLOAT_EQ(t.Get("Cap_2_Cake").Position().y, lidTwoY) << "the other lid stays shut";
    t.Until(4.6);
    EXPECT_EQ(t.Cake(), 1);
    EXPECT_TRUE(t.OverlayShown());
    t.Until(9.65);
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
    t.Until(9.75);
    EXPECT_EQ(t.World().CurrentScene(), "Biscuit_Crush_Scene_1");
    EXPECT_EQ(GameManager::Instance().cake, 1);
}

// Once a cake is chosen the hint and the other glows stop, and the stars burst over that cake.
class SelectionChoice : public testing::TestWithParam<int> {};

TEST_P(SelectionChoice, StopsTheHintAndBurstsOverTheChosenCake) {
    const int cake = GetParam();
    Selection t;
    ASSERT_TRUE(t.Get("Tap_Hint").ActiveInHierarchy());
    t.Choose(cake);
    t.Until(0.1);
    EXPECT_FALSE(t.Get("Tap_Hint").ActiveInHierarchy());
    // All three glows are checked, and only the chosen cake's may still be lit.
    for (int other = 1; other <= 3; ++other)
        EXPECT_EQ(t.Get("Cake_" + std::to_string(other) + "_Glow").ActiveInHierarchy(), other == cake) << other;
    EXPECT_EQ(t.Get("Star_Particles").RequireParticleEffect().timesPlayed, 1);
    EXPECT_NEAR(t.PositionOf("Star_Particles").x, t.PositionOf("Cake_" + std::to_string(cake)).x, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Selection, SelectionChoice, testing::Values(1, 2, 3));

TEST(Selection, StarCakeWhirrsWhileItsLidTurnsAndThePartSoundIsWhatIsHeardAtTheEnd) {
    Selection t;
    const unsigned long zoom = t.Get("Zoom_Sound").Id();
    const unsigned long dish = t.Get("Dish_Sound").Id();
    t.Choose(3);
    t.Until(0.1);
    EXPECT_EQ(t.audio.NowPlaying(zoom), "zoom");
    EXPECT_EQ(t.audio.NowPlaying(dish), "lid_open");
    EXPECT_EQ(t.Get("Star_Particles").RequireParticleEffect().timesPlayed, 1);
    // Empties the history so that the list gathered below holds only what starts after this point,
    // without the sounds of the tap itself.
    t.audio.Clear();
    t.Until(4.6);
    EXPECT_EQ(t.audio.NowPlaying(zoom), "") << "stopped when the lid is open";
    std::vector<std::string> manager;
    for (const auto& p : t.audio.History())
        if (p.source == t.ManagerSource()) manager.push_back(p.clip);
    // Object sound 6, then the click and part sound of the way out, all in one frame.
    ASSERT_EQ(manager.size(), 3u);
    EXPECT_EQ(manager[0], "plop");
    // rfind with position 0 tests for a prefix; the rest of the clip's name is left open.
    EXPECT_EQ(manager[1].rfind("click_", 0), 0u) << manager[1];
    EXPECT_EQ(manager[2].rfind("sparkle_", 0), 0u) << manager[2];
    // The three clips share one source, so the last one started is the one still heard.
    EXPECT_EQ(t.audio.NowPlaying(t.ManagerSource()), manager[2]);
    EXPECT_EQ(t.Get("End_Particles").RequireParticleEffect().timesPlayed, 1);
}

TEST(Selection, ReturningLaterStartsFromTheStoredSceneAndKeepsTheOldChoiceUntilANewOne) {
    Selection t;
    t.Choose(2);
    t.Until(6.7);
    ASSERT_EQ(t.World().CurrentScene(), "Biscuit_Crush_Scene_1");
    t.World().LoadScene("Selection_Scene");
    // The scene's objects are back in their stored state, while the choice lives in GameManager
    // and so survives the load.
    t.Frame();
    EXPECT_FALSE(t.Get("Loading").ActiveInHierarchy());
    EXPECT_EQ(t.Get("Cap_2_Cake").Rotation(), 0.0f);
    EXPECT_EQ(GameManager::Instance().cake, 2);
}

TEST(Selection, ShowsTheBannerThroughTheAdMobAdapterWhenTheSceneOpens) {
    // The counting banner has to be in place before the scene opens, which is why the test starts
    // with no scene.
    SceneTest t{nullptr};
    auto banner = cake_test::InstallCountingBanner(t);

    t.Open("Selection_Scene");
    EXPECT_EQ(banner->shown, 1);
    EXPECT_EQ(banner->hidden, 0);
    t.Advance(kSlideIn);
    EXPECT_EQ(t.Get("Cake_2_All_Items").Position(), (engine::Vec3{0, 0, 0}));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
    // Both are static and would outlive this test, so they are cleared to keep the counting banner
    // out of later tests in the same process.
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::_instance = {};
}
