/*
 * Plays the scene in which crumbs are stirred into butter, with simulated touches and frames, and
 * checks what shows, sounds and fades. The tests share one route: a plate dragged onto the centre
 * plate starts a timed sequence that ends by turning on the spoon's trigger box, and after that
 * each entry of the spoon into the plate counts as a pass that shifts the alpha of a stack of
 * pictures. Land() therefore has to come before PickUpTheSpoon(), and that before Stir(). Each
 * test builds its own fixture, so nothing carries over between them.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "scenes/butter_mixing/center_plate_butter_and_crush_mixing_coll.h"
#include "scenes/butter_mixing/crush_butter_mixing_center_plate.h"
#include "scenes/drag/drag.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }

struct ButterMixing : SceneTest {
    ButterMixing() : SceneTest("Butter_Crush_Mixing_Scene_3") {}

    // Hides the base accessor so that the world can also be reached from const helpers. The cast
    // relies on the fixture object itself not being const; the tests declare it as a plain local.
    engine::World& World() const { return const_cast<ButterMixing*>(this)->SceneTest::World(); }
    Center_Plate_Butter_And_Crush_Mixing_Coll& Plate() {
        return Get("Plate_Center").RequireBehaviour<Center_Plate_Butter_And_Crush_Mixing_Coll>();
    }
    // Counts exact name matches among the clips recorded so far, so the result is a running total
    // and not the number since the last call.
    int Played(const std::string& clip) const {
        const auto clips = audio.Clips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    float Alpha(const std::string& name) const { return Get(name).RequireSprite().color.a; }
    bool SpoonBoxOn() const { return Get("Spoon_Mixing_Crush").RequireTriggerBox().enabled; }

    // The crumbs plate brought onto the centre plate, and the spoon offered.
    void Land() {
        DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
        // The spoon is offered 2.1 s after the plates touch, so 2.2 s gets past it whatever the
        // drag itself took.
        Advance(2.2f);
        // A failed ASSERT returns from this helper only; the calling test carries on with its next
        // line.
        ASSERT_TRUE(SpoonBoxOn()) << "the landing has offered the spoon";
    }
    // The spoon picked up and held over the table beside the plate.
    void PickUpTheSpoon() {
        Press(PositionOf("Spoon_Mixing_Crush") + Vec2{0, -0.6f});
        // Ending outside the plate makes the next move to In() a fresh entry, and entries are what
        // the plate counts.
        MoveTo(Out());
    }
    Vec2 In() const { return PositionOf("Plate_Center") + Vec2{0, -0.2f}; }
    Vec2 Out() const { return PositionOf("Plate_Center") + Vec2{3.0f, -0.2f}; }
    // One stir: the held spoon goes into the plate, waits for the plate to count it, comes out.
    void Stir() {
        MoveTo(In());
        // Leaving sooner would not cancel the pass, as the test with two quick entries shows. The
        // wait lets callers read the new alpha as soon as Stir() returns.
        Advance(0.15f);
        MoveTo(Out());
    }
    // Puts the spoon into the plate and out again without a finger on it.
    void PushTheSpoonThrough() {
        // Sets the position directly, so it needs neither a successful press nor a Drag on the
        // spoon. That lets tests tell "cannot be picked up" from "is not counted by the plate".
        engine::SceneObject& spoon = Get("Spoon_Mixing_Crush");
        const Vec3 was = spoon.Position();
        spoon.SetPosition(Get("Plate_Center").Position());
        Advance(0.15f);
        spoon.SetPosition(was);
        // One frame with the spoon back outside, so that a later push is a new entry.
        Frame();
    }
};

}  // namespace

TEST(ButterMixing, LandingPoursTheCrumbsShowsThemOnThePlateThenOffersTheSpoon) {
    ButterMixing t;
    EXPECT_FALSE(t.Get("Active_Butter_Center_Plate").ActiveSelf());
    EXPECT_TRUE(t.Get("Bis_1_a").RequireSprite().visible) << "the butter is there from the start";
    t.Press(t.PositionOf("Plate_Biscuitee_Anim"));
    Vec2 at = t.PositionOf("Plate_Biscuitee_Anim");
    // Moves in steps of 0.05 until the plate starts a sequence, which pins the moment of contact
    // to one small step. The bound on x ends the loop if contact never comes.
    while (t.Plate().RunningSequences() == 0) {
        at.x += 0.05f;
        ASSERT_LT(at.x, 2.0f) << "the plates never touched";
        t.MoveTo(at);
    }
    const double touched = t.Time();
    auto until = [&](double s) {
        t.FramesUntil(touched + s);
    };
    // Each delay is bracketed by a check just before it and one at it. Counted from contact, the
    // steps fall at 0.1, 1.6 and 2.1 s, so the gaps between them are 1.5 and 0.5 s.
    until(0.08);
    EXPECT_TRUE(t.Get("Indicator_Plate").RequireSprite().visible);
    until(0.1);
    EXPECT_FALSE(t.Get("Indicator_Plate").RequireSprite().visible);
    EXPECT_TRUE(t.Get("Plate_Biscuitee_Anim").RequireAnimator().enabled);
    EXPECT_EQ(t.Played("thud_soft"), 1);
    EXPECT_EQ(t.Get("Mix_Stars").RequireParticleEffect().timesPlayed, 1);
    EXPECT_EQ(t.Get("Mix_Sparkles").RequireParticleEffect().timesPlayed, 1);
    // The Drag is looked up one frame after the other effects, while the finger is still down; the
    // plate must stop being draggable without waiting for the release.
    t.Frame();
    EXPECT_EQ(t.Get("Plate_Biscuitee_Anim").GetBehaviour<Drag>(), nullptr);
    t.Release();
    until(1.55);
    EXPECT_FALSE(t.Get("Active_Butter_Center_Plate").ActiveSelf());
    until(1.6);
    EXPECT_TRUE(t.Get("Active_Butter_Center_Plate").ActiveSelf());
    until(2.05);
    EXPECT_FALSE(t.SpoonBoxOn());
    EXPECT_FALSE(t.Get("Indicator_Spoon").RequireSprite().visible);
    until(2.1);
    EXPECT_TRUE(t.SpoonBoxOn());
    EXPECT_TRUE(t.Get("Indicator_Spoon").RequireSprite().visible);
    EXPECT_EQ(t.Played("whoosh"), 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

TEST(ButterMixing, StirringBeforeTheCrumbsHaveLandedDoesNothing) {
    ButterMixing t;
    const Vec3 spoonAt = t.Get("Spoon_Mixing_Crush").Position();
    t.PickUpTheSpoon();
    t.Stir();
    t.Release();
    EXPECT_EQ(t.Get("Spoon_Mixing_Crush").Position(), spoonAt) << "its box is off, so it cannot be picked up";
    t.PushTheSpoonThrough();
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(1.0f);  // landed, but the spoon is not offered yet
    t.PushTheSpoonThrough();
    EXPECT_EQ(t.Alpha("Bis_2_a"), 0.0f);
    EXPECT_EQ(t.Alpha("Bis_1_a"), 1.0f);
    EXPECT_EQ(t.Played("stir"), 0);
    t.Advance(1.5f);
    // By now 1.0 + 1.5 = 2.5 s have passed since the landing, beyond the 2.1 s at which the spoon
    // is offered. This push is the control: it proves the same movement would have counted earlier
    // had the spoon been on offer.
    t.PushTheSpoonThrough();
    EXPECT_FLOAT_EQ(t.Alpha("Bis_2_a"), 0.2f) << "once offered, the same stir counts";
}

// The mixed picture decides when it is done: from alpha 0, the fifth pass reaches exactly 1
// in single precision; a pass that leaves 0.89 is not enough.
struct FinishCase {
    const char* what;
    float startAlpha;
    // Includes the finishing pass, so the loop in the test runs one time fewer.
    int passes;
};

class ButterMixingFinish : public testing::TestWithParam<FinishCase> {};

TEST_P(ButterMixingFinish, TheMixIsDoneAtThePassThatBringsTheMixedPictureToNineTenths) {
    const FinishCase c = GetParam();
    ButterMixing t;
    t.Land();
    // Presetting the alpha puts the mix close to its threshold. From 0.69 the first pass gives
    // 0.89, still short of 0.9, and the second gives 1.09 and finishes.
    t.Get("Bis_2_a").RequireSprite().color.a = c.startAlpha;
    t.PickUpTheSpoon();
    for (int pass = 1; pass < c.passes; ++pass) {
        t.Stir();
        EXPECT_TRUE(t.SpoonBoxOn()) << "pass " << pass;
        EXPECT_TRUE(t.Get("Bis_2_a").RequireAnimator().enabled);
        EXPECT_LT(t.Alpha("Bis_2_a"), 0.9f);
    }
    EXPECT_FALSE(t.Get("Indicator_Spoon").RequireSprite().visible);
    EXPECT_TRUE(t.Get("Bis_1_a").RequireSprite().visible);
    const float before = t.Alpha("Bis_2_a");
    t.Stir();
    // Exact equality on purpose: the last step must be one plain float addition with no clamp, so
    // 0.89 has to end near 1.09 and not at 1.
    EXPECT_EQ(t.Alpha("Bis_2_a"), before + 0.2f);
    EXPECT_FALSE(t.SpoonBoxOn());
    EXPECT_FALSE(t.Get("Bis_1_a").RequireSprite().visible);
    EXPECT_FALSE(t.Get("Bis_2_a").RequireAnimator().enabled);
    EXPECT_EQ(t.Get("Spoon_Mixing_Crush").GetBehaviour<Drag>(), nullptr);
    EXPECT_EQ(t.Played("stir"), c.passes);
    EXPECT_EQ(t.Played("pop"), 1);
    t.Release();
    // Gives the spoon time to move aside and the button time to come in. Their resting places are
    // compared in local coordinates, the banner limit in world coordinates.
    t.Advance(1.6f);
    const Vec3 spoon = t.Get("Spoon_Mixing_Crush").LocalPosition();
    EXPECT_NEAR(spoon.x, 4.46f, 1e-4f);
    EXPECT_NEAR(spoon.y, 0.98f, 1e-4f);
    const Vec3 ok = t.Get("Good_Btn").LocalPosition();
    EXPECT_NEAR(ok.x, -4.65f, 1e-4f);
    EXPECT_NEAR(ok.y, -1.0f, 1e-4f);
    EXPECT_GT(t.Get("Good_Btn").Position().y, -4.0f) << "above the banner strip";
}

INSTANTIATE_TEST_SUITE_P(ButterMixing, ButterMixingFinish,
                         testing::Values(FinishCase{"FromNothingInFivePasses", 0.0f, 5},
                                         FinishCase{"NotAtEightyNineHundredths", 0.69f, 2}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ButterMixing, FivePassesFadeEachPictureByItsOwnStepWithoutClampingAndPaintThemWhite) {
    ButterMixing t;
    t.Land();
    t.Get("Bis_3").RequireSprite().color = {1.0f, 0.5f, 0.4f, 1.0f};  // a tint set in the scene
    t.PickUpTheSpoon();
    t.Stir();
    const engine::Color bis3 = t.Get("Bis_3").RequireSprite().color;
    EXPECT_EQ(bis3.r, 1.0f);
    EXPECT_EQ(bis3.g, 1.0f) << "the tint is gone at the first pass";
    EXPECT_EQ(bis3.b, 1.0f);
    EXPECT_FLOAT_EQ(bis3.a, 0.7f);
    for (int i = 0; i < 4; ++i) t.Stir();
    EXPECT_EQ(t.Alpha("Bis_2_a"), 1.0f) << "five steps of 0.2 in single precision";
    // Repeats the subtraction instead of computing 1 - 1.5, because rounding builds up step by
    // step and the comparison below is exact. The result is about -0.5.
    float fiveTimes = 1.0f;
    for (int i = 0; i < 5; ++i) fiveTimes -= 0.3f;
    for (const char* name : {"Bis_2", "Bis_3", "Bis_4", "Bis_5"}) EXPECT_EQ(t.Alpha(name), fiveTimes) << name;
    EXPECT_LT(t.Alpha("Bis_2"), 0.0f) << "not clamped";
    // Repeated float subtraction need not land exactly on zero, hence the tolerance for these two.
    EXPECT_NEAR(t.Alpha("Bis_1"), 0.0f, 1e-6f);
    EXPECT_NEAR(t.Alpha("Bis_1_a"), 0.0f, 1e-6f);
}

TEST(ButterMixing, PassesAfterTheFinishDoNothing) {
    ButterMixing t;
    t.Land();
    t.PickUpTheSpoon();
    for (int i = 0; i < 5; ++i) t.Stir();
    ASSERT_FALSE(t.SpoonBoxOn());
    t.Stir();  // still held: the spoon no longer follows the finger
    t.Release();
    t.Advance(0.5f);
    // The finger could no longer move the spoon anyway, so it is pushed by code to show that the
    // plate ignores it as well.
    t.PushTheSpoonThrough();
    EXPECT_EQ(t.Alpha("Bis_2_a"), 1.0f);
    EXPECT_EQ(t.Played("stir"), 5);
    EXPECT_EQ(t.Plate().RunningSequences(), 0);
    const Vec3 aside = t.Get("Spoon_Mixing_Crush").Position();
    t.TapOn("Spoon_Mixing_Crush");
    // Compared exactly, so the spoon must already be at rest and the tap must not shift it at all.
    EXPECT_EQ(t.Get("Spoon_Mixing_Crush").Position(), aside);
}

TEST(ButterMixing, TwoEntriesWithinATenthOfASecondAreTwoPasses) {
    ButterMixing t;
    t.Land();
    t.PickUpTheSpoon();
    t.MoveTo(t.In());
    t.MoveTo(t.Out());
    t.MoveTo(t.In());
    // Long enough for both entries to be counted. Each adds its own 0.2 although the first was
    // left at once, so the alpha is 0.4; merging them would give 0.2.
    t.Advance(0.2f);
    EXPECT_FLOAT_EQ(t.Alpha("Bis_2_a"), 0.4f);
    EXPECT_EQ(t.Played("stir"), 2);
}

TEST(ButterMixing, AnythingElseOnTheCentrePlateChangesNothing) {
    ButterMixing t;
    auto stray = t.World().NewObject("Stray");
    stray->SetLocalPosition(t.Get("Plate_Center").Position());
    stray->AddTriggerBox().size = {0.5f, 0.5f};
    t.World().AddToScene(stray);
    t.Frame();
    // The plate starts a sequence for the stray too and turns it down only later, so a running
    // sequence alone does not prove that the crumbs have landed.
    EXPECT_EQ(t.Plate().RunningSequences(), 1) << "an entry starts a sequence";
    // Outlasts the full 2.1 s of a real landing, so a late effect would show up in the checks
    // below.
    t.Advance(2.5f);
    EXPECT_FALSE(t.Get("Active_Butter_Center_Plate").ActiveSelf());
    EXPECT_TRUE(t.Get("Indicator_Plate").RequireSprite().visible);
    EXPECT_FALSE(t.SpoonBoxOn());
    EXPECT_EQ(t.Alpha("Bis_2_a"), 0.0f);
    EXPECT_EQ(t.Get("Mix_Stars").RequireParticleEffect().timesPlayed, 0);
    EXPECT_NE(t.Get("Plate_Biscuitee_Anim").GetBehaviour<Drag>(), nullptr);
}

TEST(ButterMixing, OkShowsTheOverlayClicksAndLoadsTheAllMixingFivePointOneSecondsLater) {
    ButterMixing t;
    t.Land();
    t.PickUpTheSpoon();
    for (int i = 0; i < 5; ++i) t.Stir();
    t.Release();
    // The same wait after which the finish test finds the button in place.
    t.Advance(1.6f);
    t.ExpectOkLoads("Butter_Crush_Mixing_Scene_3", "Butter_All_Mixing_Scene_4");
}

TEST(ButterMixing, AMissingObjectStopsTheStirThereAndTheSceneReporterMailsIt) {
    ButterMixing t;
    t.Land();
    // Destroyed only after the landing, so that the stir is the first thing to miss it; the frame
    // that follows lets the removal take effect.
    t.World().Destroy(t.Find("Bis_4"));
    t.Frame();
    t.PickUpTheSpoon();
    t.Stir();
    EXPECT_FLOAT_EQ(t.Alpha("Bis_3"), 0.7f) << "the pictures before the missing one faded";
    EXPECT_EQ(t.Alpha("Bis_2_a"), 0.0f) << "the ones after it did not";
    // One stir gives one exception and one mail, so the pass stops at the first failure and does
    // not go on to report more.
    ASSERT_EQ(t.log.Count(engine::LogLevel::Exception), 1);
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_NE(t.mailer.sent[0].body.find("Bis_4"), std::string::npos);
}
