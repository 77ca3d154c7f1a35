/*
 * Drives the opening menu in a simulated world where time passes as a test runs frames, and checks
 * the intro's timing, the play button, the hopping boxes, the way into the selection scene and the
 * pages behind the corner buttons. The fixture stores the consent settings before it opens the
 * scene; tests then advance time or tap, and read positions, the sound history, the log and the
 * fake device. The last two tests exercise address checking and percent-encoding without opening
 * the menu.
 */
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/admob_intilization.h"
#include "platform/url.h"
#include "scenes/menu/main_scene.h"
#include "shell/sound_manager.h"
#include "tests/support/counting_banner.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec3;

namespace {

constexpr float kFrame = SceneTest::kFrame;

// The menu as a returning player sees it: consent and policy accepted, so the buttons are up.
struct Menu : SceneTest {
    // Both settings must be stored before Open: without them the scene comes up with the consent
    // panel and Btn hidden, and the taps of these tests would have nothing to hit.
    Menu() : SceneTest(nullptr) {
        settings.SetInt("privacy", 1);
        settings.SetInt("PrivacyPolicy", 1);
        Open("Main");
    }
    // Clicks of the sound manager since the last Clear.
    int Clicks() const {
        int n = 0;
        // rfind from position 0 can match only at the start, so this is a prefix test; click_soft
        // shares the prefix and is left out by name.
        for (auto& p : audio.History())
            if (p.clip.rfind("click_", 0) == 0 && p.clip != "click_soft") ++n;
        return n;
    }
    bool OverlayShown() const { return Get("Loading").ActiveInHierarchy(); }
};

// Runs frames until `done` holds, at most `limit` seconds; gives the time it took.
template <class F>
double FramesUntil(SceneTest& t, F done, double limit) {
    // The condition is tested before each frame, so one that already holds gives 0. Running out of
    // time is not a failure here: the caller has to check the result or the state afterwards.
    const double start = t.Time();
    while (!done() && t.Time() - start < limit) t.Frame();
    return t.Time() - start;
}

// Leaves z out, so a change of depth alone does not fail.
void ExpectNear(const Vec3& a, const Vec3& b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
}

}  // namespace

TEST(MainMenu, IntroMovesEverythingIntoPlaceThenStartsBowlAndWhiskAtTwoPointSix) {
    Menu t;  // the intro begins as the scene opens
    const Vec3 titleStart = t.Get("title").LocalPosition();
    const Vec3 machineStart = t.Get("Mixture_Machine").Position();
    auto bowl = [&] { return t.Get("Bowl_Mixture").RequireAnimator().enabled; };
    auto rod = [&] { return t.Get("rod").RequireAnimator().enabled; };
    ASSERT_FALSE(bowl());
    ASSERT_FALSE(rod());

    t.Advance(0.05f);
    EXPECT_EQ(t.Get("title").LocalPosition(), titleStart) << "the intro waits 0.1 s";
    EXPECT_NE(t.Get("Mixture_Machine").Position(), machineStart) << "the machine starts sliding at once";

    // Adds back the 0.05 s already advanced to give the time since opening. If the bowl never
    // started, the sum would be about 4.05 and miss 2.6.
    const double took = FramesUntil(t, [&] { return bowl(); }, 4.0) + 0.05;
    EXPECT_NEAR(took, 2.6, kFrame + 1e-3);
    EXPECT_TRUE(rod()) << "enabled in the same step";

    const std::vector<std::pair<const char*, Vec3>> places = {
        {"title", {-0.49f, 2.62f, 0}}, {"Btn", {0, 0, 0}},     {"Bg_Items", {0, 0, 0}},
        {"tittle", {0.49f, 0, 0}},     {"Mixture_Machine", {3.02f, 1.64f, 0}}};
    for (auto& [name, at] : places) ExpectNear(t.Get(name).LocalPosition(), at, name);
    ExpectNear(t.Get("Mixture_Machine").Position(), {3.02f, 1.64f, 0}, "machine, world");
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

TEST(MainMenu, PlayButtonPulsesAndTheStarBehindItTurns) {
    Menu t;
    engine::SceneObject& play = t.Get("Play_Btn");
    const float stored = play.LocalScale().x;
    ASSERT_LT(stored, 1.15f);
    // A wait of 0.1 s and 2.5 s of growth put the peak at 2.6 s. The stored scale is back at 5.1
    // s, and 1.25 s after that the next growth is half done.
    t.Advance(0.1f + 2.5f);
    EXPECT_NEAR(play.LocalScale().x, 1.15f, 0.01f) << "2.5 s out";
    EXPECT_NEAR(play.LocalScale().y, 1.15f, 0.01f);
    t.Advance(2.5f);
    EXPECT_NEAR(play.LocalScale().x, stored, 0.01f) << "2.5 s back";
    t.Advance(1.25f);
    EXPECT_GT(play.LocalScale().x, stored + 0.02f) << "and out again";
    t.Advance(60.0f);
    EXPECT_GT(std::fabs(t.Get("Play_Btn_Back_Star").LocalRotation()), 1.0f) << "still turning after a minute";
}

TEST(MainMenu, HidesTheBannerThroughTheAdMobAdapterWhenItOpens) {
    // Not the Menu fixture, which opens the scene in its constructor: the counting banner has to
    // be installed before the scene opens to see the hide.
    SceneTest t{nullptr};
    auto banner = cake_test::InstallCountingBanner(t);

    t.Open("Main");
    EXPECT_EQ(banner->hidden, 1);
    EXPECT_EQ(banner->shown, 0);
    t.Advance(2.7f);
    ExpectNear(t.Get("Mixture_Machine").Position(), {3.02f, 1.64f, 0}, "the machine still slides in");
    // Both members are static and would outlive this test, so the next one would find an adapter
    // still installed.
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::_instance = {};
}

TEST(MainMenu, WithoutAnAdapterTheMenuOpensQuietly) {
    Menu t;
    t.Advance(3.0f);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
    EXPECT_TRUE(t.mailer.sent.empty());
}

TEST(MainMenu, FlourAndJuiceBoxesHopOneUnitAndShakeBackToWhereTheyStood) {
    for (const char* box : {"Flour_Box", "Juice_Box"}) {
        Menu t;
        // Just past the 2.6 s intro, so its movements cannot be mistaken for the hop.
        t.Advance(2.7f);
        const Vec3 rest = t.Get(box).Position();
        t.TapOn(box);
        t.Advance(0.1f - kFrame);
        EXPECT_EQ(t.Get(box).Position(), rest) << box << ": waits 0.1 s";
        float highest = rest.y, tilt = 0;
        // Keeps the highest point and the largest tilt over the whole hop, since a single sample
        // could miss either.
        for (int i = 0; i < 20; ++i) {
            t.Frame();
            highest = std::max(highest, t.Get(box).Position().y);
            tilt = std::max(tilt, std::fabs(t.Get(box).LocalRotation()));
        }
        EXPECT_NEAR(highest, rest.y + 1.0f, 0.05f) << box;
        EXPECT_GT(tilt, 2.0f) << box << ": shakes";
        EXPECT_LE(tilt, 7.0f + 1e-3) << box;
        ExpectNear(t.Get(box).Position(), rest, box);
        EXPECT_NEAR(t.Get(box).LocalRotation(), 0.0f, 1e-4) << box;
        EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
    }
}

TEST(MainMenu, ASecondTapMidHopHopsAgainAndStillLandsWhereTheBoxStood) {
    Menu t;
    t.Advance(2.7f);
    const Vec3 rest = t.Get("Flour_Box").Position();
    t.TapOn("Flour_Box");
    // Without this pause the second tap would count as part of a double tap and start no hop of
    // its own.
    t.AfterDoubleTap();
    t.TapOn("Flour_Box");  // its hop begins 0.1 s later, as the first one comes down
    t.Advance(0.1f);
    const float midAir = t.Get("Flour_Box").Position().y;
    ASSERT_GT(midAir, rest.y + 0.05f);
    float highest = midAir;
    for (int i = 0; i < 20; ++i) {
        t.Frame();
        highest = std::max(highest, t.Get("Flour_Box").Position().y);
    }
    // A hop rises one unit from where it starts: begun 0.3 above rest, it would peak near 1.3. The
    // landing must still be the first resting place, not the height at which the second hop began.
    EXPECT_GT(highest, rest.y + 1.0f) << "the second hop rises from mid-air";
    ExpectNear(t.Get("Flour_Box").Position(), rest, "landed");
    EXPECT_NEAR(t.Get("Flour_Box").LocalRotation(), 0.0f, 1e-4) << "upright again";
}

TEST(MainMenu, PlayShowsTheOverlayAfterATenthAndLoadsTheSelectionFiveSecondsLater) {
    Menu t;
    t.Advance(2.7f);
    t.audio.Clear();
    t.TapOn("Play_Btn");
    const double tapped = t.Time();
    FramesUntil(t, [&] { return t.OverlayShown(); }, 1.0);
    EXPECT_NEAR(t.Time() - tapped, 0.1, kFrame + 1e-3);
    EXPECT_EQ(t.Clicks(), 1);
    FramesUntil(t, [&] { return t.World().CurrentScene() != "Main"; }, 6.0);
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
    // The overlay takes 0.1 s and the load another 5.1 s, so the scene changes 5.2 s after the
    // tap.
    EXPECT_NEAR(t.Time() - tapped, 0.1 + 5.1, kFrame + 1e-3);
}

TEST(MainMenu, PlayPressedTwiceChangesTheSceneOnce) {
    Menu t;
    t.Advance(2.7f);
    t.audio.Clear();
    t.TapOn("Play_Btn");
    t.TapOn("Play_Btn");  // a quick second tap, before the overlay comes up to catch it
    EXPECT_EQ(t.Get("Main").GetBehaviour<Main>()->RunningSequences(), 1) << "a double tap is one tap";
    t.AfterDoubleTap();
    t.TapOn("Play_Btn");  // and a later one while the first still runs
    EXPECT_EQ(t.Get("Main").GetBehaviour<Main>()->RunningSequences(), 1);
    FramesUntil(t, [&] { return t.World().CurrentScene() != "Main"; }, 6.0);
    ASSERT_EQ(t.World().CurrentScene(), "Selection_Scene");
    // The scene's name would be the same after a repeated load, so the name alone cannot show one.
    // A repeated load would replace the scene's objects, and this handle would die with the old
    // Backdrop.
    engine::ObjectHandle selection = t.Find("Backdrop");
    ASSERT_TRUE(selection.Alive());
    t.Advance(1.0f);
    EXPECT_TRUE(selection.Alive()) << "the second run died with the menu";
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
    EXPECT_EQ(t.Clicks(), 1);
}

// The three pages of the build's settings; only the privacy policy is opened without a click.
TEST(MainMenu, CornerButtonsOpenTheBuildsPagesAfterATenth) {
    struct Case {
        const char* button;
        const char* setting;
        int clicks;
    };
    for (const Case& c : {Case{"Rate_Btn", "store.game_page", 1}, Case{"More_Games_Btn", "store.maker_page", 1},
                          Case{"Privacy_Btn", "store.privacy_policy", 0}}) {
        Menu t;
        t.Advance(2.7f);
        t.audio.Clear();
        t.TapOn(c.button);
        // Ends one frame short of 0.1 s: the page must still be closed here and open on the very
        // next frame.
        t.Advance(0.1f - kFrame);
        EXPECT_TRUE(t.device.opened.empty()) << c.button;
        t.Frame();
        EXPECT_EQ(t.device.opened, std::vector<std::string>{t.build->Text(c.setting)}) << c.button;
        EXPECT_EQ(t.Clicks(), c.clicks) << c.button;
        EXPECT_EQ(t.World().CurrentScene(), "Main") << "the game keeps running behind the page";
    }
}

TEST(MenuPages, OnlyWebAddressesAreHandedToTheDevice) {
    SceneTest t{nullptr};
    // The scheme is matched in either case, but something must follow it, and a space or line
    // break anywhere makes the address unusable even after a valid scheme.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://example.org/policy.html", true},  {"HTTP://example.org/", true},
        {"http://", false},                          {"", false},
        {"file:///etc/passwd", false},               {"javascript:alert(1)", false},
        {"intent://scan/#Intent;end", false},        {"https://example.org/a b", false},
        {"https://example.org/\n--option", false}};
    for (auto& [address, opened] : cases) {
        t.device.opened.clear();
        EXPECT_EQ(menu::OpenPage(t.World(), address), opened) << address;
        EXPECT_EQ(t.device.opened.size(), opened ? 1u : 0u) << address;
    }
    EXPECT_TRUE(t.log.Contains("not a web address"));
}

TEST(MenuPages, PercentEncodingKeepsOnlyTheUnreservedCharacters) {
    // Encoding works byte by byte: the last letter of the accented word is two bytes in UTF-8 and
    // becomes two escapes, %C3%A9. A space becomes %20, not a plus sign, and dots stay while
    // slashes are escaped.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"com.sweetkitchen.cakemaker", "com.sweetkitchen.cakemaker"},
        {"a-b_c.d~e", "a-b_c.d~e"},
        {"a b&c=d", "a%20b%26c%3Dd"},
        {"x/../y?z#w", "x%2F..%2Fy%3Fz%23w"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"", ""}};
    for (auto& [in, out] : cases) EXPECT_EQ(platform::PercentEncode(in), out) << in;
}
