/*
 * Plays the biscuit-crushing scene through simulated pointer input and checks what the player
 * would see, hear and be able to do next. Most tests build their own BiscuitCrush, which opens the
 * scene afresh, then call Land to bring the biscuit plate over and wait for the crushing to be
 * switched on. Taps made after that are followed through the director's count, the crumbs, the
 * heap and the clips played, up to the 23rd counted tap that ends the crushing. The landing tests
 * step through the frames themselves, because they check what happens between the touch and that
 * switch.
 */
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "scenes/biscuit_crush/center_plate_coll_for_biscuit_plate.h"
#include "scenes/biscuit_crush/working_scene_making.h"
#include "scenes/drag/drag.h"
#include "shell/sound_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

// Well inside the counting rectangle, which runs from -0.6 to 1.9 in x and from -1.4 to 1.0 in y,
// so a tap here counts while the crushing is on.
constexpr Vec2 kOnThePlate{0.5f, -0.2f};

// Used as a local object inside plain tests, not as a gtest fixture, so parameterised tests can
// build one too and no scene state passes from one test to the next.
struct BiscuitCrush : SceneTest {
    BiscuitCrush() : SceneTest("Biscuit_Crush_Scene_1") {}

    // Hides the base's template of the same name. A test that wants another director has to write
    // t.SceneTest::Director<T>(), as the completion test does for SoundManager.
    Working_Scene_Making& Director() { return SceneTest::Director<Working_Scene_Making>(); }
    // The biscuit plate brought onto the centre plate, and the crushing on.
    void Land() {
        // The crushing comes on 2.1 s after the plates touch, so the 2.2 s wait leaves a small
        // margin. A failed ASSERT here returns from Land alone; the calling test carries on.
        DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
        Advance(2.2f);
        ASSERT_TRUE(Director().a) << "the landing has switched the crushing on";
    }
    // Counts plays in the audio's clip list. The landing makes sounds of its own, so tests that
    // expect an exact number from a tap clear the audio after Land.
    int Played(const std::string& clip) const {
        const auto clips = audio.Clips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    // Crumbs left by taps (copies of the template named "Crumb").
    int CrumbsLeft() const {
        // The template carries the same name as its copies, so the walk counts it too and one is
        // taken off: three objects named "Crumb" mean two left by taps.
        int n = 0;
        World().ForEachObject([&](engine::SceneObject& o) { n += o.Name() == "Crumb" ? 1 : 0; });
        return n - 1;
    }
    bool SpoonHintShown() const { return Get("Indicator_Biscuit_Spoon").RequireSprite().visible; }
    // Lets the const helpers above reach the world through the base's accessor. The cast is sound
    // because the tests declare their fixtures non-const, and the SceneTest:: prefix keeps the
    // function from calling itself.
    engine::World& World() const { return const_cast<BiscuitCrush*>(this)->SceneTest::World(); }
};

// Uses EXPECT on each axis, so one failure still reports the other two; the tolerance absorbs
// float rounding from movement.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
}

}  // namespace

// Pins the threshold from both sides: after 22 taps the crushing is still on, after one more it is
// off, with no time advanced in between.
TEST(BiscuitCrush, TwentyThirdCountedTapCompletesInTheSameFrame) {
    SceneTest t{"Biscuit_Crush_Scene_1"};
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    for (int i = 0; i < 22; ++i) t.TapAt({0.5f, -0.2f});
    EXPECT_TRUE(t.Director<Working_Scene_Making>().a);
    t.TapAt({0.5f, -0.2f});
    EXPECT_FALSE(t.Director<Working_Scene_Making>().a);
}

TEST(BiscuitCrush, CompletionHidesThePlateSendsTheSpoonHomeAndBringsTheOkButton) {
    BiscuitCrush t;
    t.Land();
    for (int i = 0; i < 22; ++i) t.TapAt(kOnThePlate);
    EXPECT_EQ(t.Director().Count(), 22);
    EXPECT_TRUE(t.Get("Active_Bis_Center_Plate").ActiveSelf());
    // Press without a release, so the checks that follow see what the press alone has done, before
    // the button-up or a later frame can add to it.
    t.Press(kOnThePlate);  // the 23rd, handled in this very frame
    EXPECT_EQ(t.Director().Count(), 23);
    EXPECT_FALSE(t.Director().a);
    EXPECT_FALSE(t.Get("Active_Bis_Center_Plate").ActiveSelf());
    // Makes sure the SoundManager found in the scene and the static Instance are the same object,
    // since the next check looks up the playing clip by that object's id.
    EXPECT_EQ(t.SceneTest::Director<SoundManager>().Object().Id(), SoundManager::Instance->Object().Id());
    EXPECT_EQ(t.audio.NowPlaying(SoundManager::Instance->Object().Id()), "success_chime") << "object sound 5 last";
    EXPECT_EQ(t.Get("Done_Particles").RequireParticleEffect().timesPlayed, 1);
    t.Release();
    t.Advance(0.1f);
    ExpectNear(t.Get("Biscuit_Spoon_Blade").Position(), {4.1f, -1.58f, 0}, "spoon home");
    // Completion makes the heap full width but leaves its height at the sum of the taps, 23 ×
    // 0.033 = 0.759. The height is compared loosely with that product because repeated float
    // addition drifts, yet exactly with Fill(), the value it is taken from.
    const Vec3 heap = t.Get("biscuit_powder_5").LocalScale();
    EXPECT_FLOAT_EQ(heap.x, 1.0f);
    EXPECT_NEAR(heap.y, 0.759f, 1e-5f) << "23 additions of 0.033";
    EXPECT_EQ(heap.y, t.Director().Fill());
    EXPECT_EQ(t.Get("Good_Btn").LocalPosition(), (Vec3{-4.1f, -1.58f, 0}));

    // Later taps do nothing at all.
    const int crunches = t.Played("crunch"), crumbs = t.CrumbsLeft();
    // The counts were noted just before, so this shows that taps after completion add no crunch,
    // no crumb and no count, even at a point that counted earlier.
    for (int i = 0; i < 3; ++i) t.TapAt(kOnThePlate);
    EXPECT_EQ(t.Director().Count(), 23);
    EXPECT_EQ(t.Played("crunch"), crunches);
    EXPECT_EQ(t.CrumbsLeft(), crumbs);
}

TEST(BiscuitCrush, OkShowsTheOverlayAndLoadsTheButterSliceFivePointOneSecondsLater) {
    BiscuitCrush t;
    t.Land();
    for (int i = 0; i < 23; ++i) t.TapAt(kOnThePlate);
    // Gives the completion time to bring the OK button into place before it is used.
    t.Advance(0.2f);
    t.ExpectOkLoads("Biscuit_Crush_Scene_1", "Butter_Slice_Scene_2");
}

// Covers both early stages: biscuits not yet brought over, and biscuits landed with the crushing
// still off. Taps in either stage must not be stored up, so the first one after the switch makes
// the count 1, not 7.
TEST(BiscuitCrush, TapsBeforeTheBiscuitsHaveLandedDoNothing) {
    BiscuitCrush t;
    for (int i = 0; i < 3; ++i) t.TapAt(kOnThePlate);
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(1.0f);  // landed, but the crushing is not on yet
    for (int i = 0; i < 3; ++i) t.TapAt(kOnThePlate);
    EXPECT_EQ(t.Director().Count(), 0);
    EXPECT_EQ(t.Played("crunch"), 0);
    EXPECT_EQ(t.CrumbsLeft(), 0);
    EXPECT_EQ(t.Get("biscuit_powder_5").LocalScale().x, 0.0f);
    t.Advance(1.0f);
    t.TapAt(kOnThePlate);
    EXPECT_EQ(t.Director().Count(), 1) << "and once it is on, the same tap counts";
}

// `on` decides the kind of tap: if it has text, the named object is tapped and `at` is ignored. It
// is dereferenced, so it must not be null. `what` becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct MissCase {
    const char* what;
    Vec2 at;  // empty string for `at` means: on the named object
    const char* on;
};

class BiscuitCrushMiss : public testing::TestWithParam<MissCase> {};

TEST_P(BiscuitCrushMiss, ATapOnNothingOrOnACrumbPlaysNothingAndCountsNothing) {
    BiscuitCrush t;
    t.Land();
    // Drops the sounds of the landing, so the count below belongs to this tap alone.
    t.audio.Clear();
    const MissCase c = GetParam();
    if (*c.on) t.TapOn(c.on);
    else t.TapAt(c.at);
    EXPECT_EQ(t.Played("crunch"), 0);
    EXPECT_TRUE(t.SpoonHintShown());
    EXPECT_EQ(t.Director().Count(), 0);
    EXPECT_EQ(t.CrumbsLeft(), 0);
}

INSTANTIATE_TEST_SUITE_P(BiscuitCrush, BiscuitCrushMiss,
                         testing::Values(MissCase{"Nothing", {-6.5f, 3.5f}, ""},
                                         MissCase{"SpilledCrumb", {}, "Crumb_Spilled_1"}),
                         [](const auto& info) { return std::string(info.param.what); });

// The first tap leaves a crumb exactly where the second one falls. Unlike the spilled crumb of the
// scene, that copy must not swallow the tap, or crushing in one place would stall after a single
// count.
TEST(BiscuitCrush, ATapOnALeftCrumbStillCountsSoTheSameSpotCanBeTappedAgain) {
    BiscuitCrush t;
    t.Land();
    t.TapAt({1.2f, 0.3f});
    t.TapAt({1.2f, 0.3f});
    EXPECT_EQ(t.Director().Count(), 2);
    EXPECT_EQ(t.CrumbsLeft(), 2);
}

// The points probe a rectangle centred on (0.65, -0.2). `counts` is false on the border itself, as
// at x = -0.6, and true a hundredth inside it, as at x = -0.59.
struct EdgeCase {
    const char* what;
    Vec2 at;
    bool counts;
};

class BiscuitCrushEdge : public testing::TestWithParam<EdgeCase> {};

// The plate takes every blow (the crunch), but only taps strictly inside the rectangle count.
TEST_P(BiscuitCrushEdge, OnlyTapsStrictlyInsideTheRectangleCount) {
    BiscuitCrush t;
    t.Land();
    t.audio.Clear();
    const EdgeCase c = GetParam();
    t.TapAt(c.at);
    // Expected for the points outside the rectangle as well: the hit box reaches beyond it, so x =
    // 2.2 still crunches and hides the spoon's hint without counting.
    EXPECT_EQ(t.Played("crunch"), 1) << "a box was hit";
    EXPECT_FALSE(t.SpoonHintShown());
    EXPECT_EQ(t.Director().Count(), c.counts ? 1 : 0);
    EXPECT_EQ(t.CrumbsLeft(), c.counts ? 1 : 0);
    ExpectNear(t.Director().LastTap(), {c.at.x, c.at.y, 0}, "the tap point is kept either way");
}

INSTANTIATE_TEST_SUITE_P(BiscuitCrush, BiscuitCrushEdge,
                         testing::Values(EdgeCase{"LeftEdge", {-0.6f, -0.2f}, false},
                                         EdgeCase{"RightEdge", {1.9f, -0.2f}, false},
                                         EdgeCase{"BottomEdge", {0.65f, -1.4f}, false},
                                         EdgeCase{"TopEdge", {0.65f, 1.0f}, false},
                                         EdgeCase{"RimOutside", {2.2f, -0.2f}, false},
                                         EdgeCase{"JustInsideLeft", {-0.59f, -0.2f}, true},
                                         EdgeCase{"JustInsideTop", {0.65f, 0.99f}, true}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(BiscuitCrush, ACountedTapLeavesACrumbThereMovesTheSpoonThereAndGrowsTheHeap) {
    BiscuitCrush t;
    t.Land();
    const Vec3 p{1.2f, 0.3f, 0};
    t.Press({p.x, p.y});
    EXPECT_EQ(t.Director().Count(), 1);
    ExpectNear(t.Get("Biscuit_Spoon_Blade").Position(), p, "spoon");
    EXPECT_TRUE(t.Get("Biscuit_Spoon_Glow").RequireAnimator().enabled);
    EXPECT_EQ(t.Get("Spoon_Stars").RequireParticleEffect().timesPlayed, 1);
    // The template has the same name as the copy, so the height test keeps it out of the search.
    // With a single counted tap there is one copy to find.
    engine::SceneObject* crumb = nullptr;
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (o.Name() == "Crumb" && o.Position().y > -5) crumb = &o;
    });
    ASSERT_NE(crumb, nullptr);
    ExpectNear(crumb->Position(), p, "crumb");
    EXPECT_EQ(crumb->Parent(), nullptr) << "a top-level object";
    EXPECT_EQ(crumb->Tag(), "Crumb");
    t.Release();
    t.Advance(0.1f);
    // The heap grows by 0.033 per counted tap on both axes: x is read after the first tap, and y
    // after the second, at 0.066.
    EXPECT_FLOAT_EQ(t.Get("biscuit_powder_5").LocalScale().x, 0.033f);
    t.TapAt({0.0f, -0.5f});
    t.Advance(0.1f);
    EXPECT_FLOAT_EQ(t.Get("biscuit_powder_5").LocalScale().y, 0.066f);
}

// One tap has two effects at different moments: it counts like a tap anywhere in the rectangle,
// and it works the region's button, whose sequence shows the crushed mask and switches off the
// region's box a frame later.
TEST(BiscuitCrush, TappingABiscuitCrushesItsRegionInTheNextFrame) {
    BiscuitCrush t;
    t.Land();
    auto& d = t.Director();
    // Masks and boxes are parallel lists, with index 2 standing for Biscuit_Region_3. The sizes
    // are asserted first because the lines below index into both, and index 0 serves as the
    // untouched neighbour.
    ASSERT_GE(d.biscuit_plate_sprite_mask.size(), 5u);
    ASSERT_EQ(d.biscuit_plate_box_col.size(), d.biscuit_plate_sprite_mask.size());
    const Vec2 region = t.PositionOf("Biscuit_Region_3");
    EXPECT_FALSE(d.biscuit_plate_sprite_mask[2]->enabled);
    t.TapAt(region);  // the button acts on the release, its sequence a frame later
    EXPECT_FALSE(d.biscuit_plate_sprite_mask[2]->enabled);
    t.Frame();
    EXPECT_TRUE(d.biscuit_plate_sprite_mask[2]->enabled);
    EXPECT_FALSE(d.biscuit_plate_box_col[2]->enabled);
    EXPECT_TRUE(d.biscuit_plate_box_col[0]->enabled);
    EXPECT_FALSE(d.biscuit_plate_sprite_mask[0]->enabled);
    ExpectNear(t.Get("Biscuit_Spoon_Blade").Position(), t.Get("Biscuit_Region_3").Position(), "spoon");
    EXPECT_TRUE(t.Get("biscuit_powder_5").RequireAnimator().enabled);
    EXPECT_EQ(d.Count(), 1) << "the tap itself counted too";
}

TEST(BiscuitCrush, TheSpoonComesOntoThePlateWhenTappedAndCanBeTappedOnlyOnce) {
    BiscuitCrush t;
    t.Land();
    engine::SceneObject& spoon = t.Get("Biscuit_Spoon_Blade");
    EXPECT_TRUE(spoon.RequireButton().enabled);
    t.audio.Clear();
    t.TapOn("Biscuit_Spoon_Blade");
    // The hint goes on a hit on a box, whether or not the tap counts, which is why it disappears
    // here while the count stays at 0.
    EXPECT_FALSE(t.SpoonHintShown()) << "the tap hit the spoon's box";
    EXPECT_EQ(t.Director().Count(), 0) << "outside the rectangle";
    t.Advance(0.1f);
    EXPECT_FALSE(spoon.RequireButton().enabled);
    EXPECT_EQ(t.Played("whoosh"), 1);
    t.Advance(0.1f);
    ExpectNear(spoon.Position(), {0.6f, -0.32f, 0}, "spoon on the plate");
}

// Follows the landing from the moment of touch: at 0.1 s the biscuits pour and dragging ends, at
// 1.6 s the crushing plate shows, and at 2.1 s the spoon is offered and the crushing comes on.
TEST(BiscuitCrush, LandingPoursTheBiscuitsShowsTheCrushingPlateThenOffersTheSpoon) {
    BiscuitCrush t;
    auto& plate = t.Get("Plate_Center").RequireBehaviour<Center_Plate_Coll_For_Biscuit_Plate>();
    // Carry the biscuits over slowly, holding on, until the plates touch.
    t.Press(t.PositionOf("Plate_Biscuitee_Anim"));
    Vec2 at = t.PositionOf("Plate_Biscuitee_Anim");
    // Moves in small steps so that the touch is noticed close to when it happens; a running
    // sequence is the sign of it. The bound at x = 2.0 ends the test if the plates never meet,
    // instead of looping forever.
    while (plate.RunningSequences() == 0) {
        at.x += 0.05f;
        ASSERT_LT(at.x, 2.0f) << "the plates never touched";
        t.MoveTo(at);
    }
    const double touched = t.Time();
    // Times are measured from the touch, not from the previous check, so frame rounding does not
    // add up. The checks come in pairs around a change, such as 1.55 and 1.6, to show that it
    // happens neither early nor late.
    auto until = [&](double s) {
        t.FramesUntil(touched + s);
    };
    until(0.08);
    EXPECT_NE(t.Get("Plate_Biscuitee_Anim").GetBehaviour<Drag>(), nullptr);
    EXPECT_TRUE(t.Get("Indicator_Biscuit").RequireSprite().visible);
    until(0.1);
    EXPECT_FALSE(t.Get("Plate_Center").HasTriggerBox());
    EXPECT_FALSE(t.Get("Indicator_Biscuit").RequireSprite().visible);
    EXPECT_TRUE(t.Get("Plate_Biscuitee_Anim").RequireAnimator().enabled);
    EXPECT_EQ(t.Played("biscuits_drop"), 1);
    EXPECT_EQ(t.Get("End_Part").RequireParticleEffect().timesPlayed, 1);
    t.Frame();
    EXPECT_EQ(t.Get("Plate_Biscuitee_Anim").GetBehaviour<Drag>(), nullptr) << "gone at the end of that frame";
    const Vec3 stays = t.Get("Plate_Biscuitee_Anim").Position();
    // The finger is still down here, so this move would carry the plate along if the Drag were
    // still attached.
    t.MoveTo({-5, -3});
    t.Release();
    EXPECT_EQ(t.Get("Plate_Biscuitee_Anim").Position(), stays) << "no longer follows";
    until(1.55);
    EXPECT_FALSE(t.Get("Active_Bis_Center_Plate").ActiveSelf());
    until(1.6);
    EXPECT_TRUE(t.Get("Active_Bis_Center_Plate").ActiveSelf());
    EXPECT_FALSE(t.Director().a);
    until(2.05);
    EXPECT_FALSE(t.SpoonHintShown());
    until(2.1);
    EXPECT_TRUE(t.SpoonHintShown());
    EXPECT_TRUE(t.Director().a);
    EXPECT_TRUE(t.Get("Biscuit_Spoon_Blade").RequireTriggerBox().enabled);
    EXPECT_TRUE(t.Get("Biscuit_Spoon_Blade").RequireButton().enabled);
    EXPECT_EQ(t.Get("Plate_Sparkles").RequireParticleEffect().timesPlayed, 2);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

TEST(BiscuitCrush, AnythingElseOnTheCentrePlateChangesNothingAndAfterTheLandingNothingReacts) {
    BiscuitCrush t;
    // A small box placed on the middle of the centre plate, so it overlaps the plate's trigger as
    // soon as it joins the scene.
    auto stray = t.World().NewObject("Stray");
    stray->SetLocalPosition({0.65f, -0.2f, 0});
    stray->AddTriggerBox().size = {0.5f, 0.5f};
    t.World().AddToScene(stray);
    auto& plate = t.Get("Plate_Center").RequireBehaviour<Center_Plate_Coll_For_Biscuit_Plate>();
    t.Frame();
    // The sequence starts for whatever enters, and what entered is told apart later in it: after
    // 0.2 s it has ended, with the trigger box and the hint still in place.
    EXPECT_EQ(plate.RunningSequences(), 1) << "an entry starts a sequence";
    t.Advance(0.2f);
    EXPECT_EQ(plate.RunningSequences(), 0);
    EXPECT_TRUE(t.Get("Plate_Center").HasTriggerBox());
    EXPECT_TRUE(t.Get("Indicator_Biscuit").RequireSprite().visible);

    // The landing removes the centre plate's trigger box. The stray is then moved away for a frame
    // and put back, because only a fresh entry could start a sequence.
    t.Land();
    t.Get("Stray").SetLocalPosition({9, 9, 0});
    t.Frame();
    t.Get("Stray").SetLocalPosition({0.65f, -0.2f, 0});
    t.Frame();
    EXPECT_EQ(plate.RunningSequences(), 0) << "the box is gone";
}

// The trigger box goes 0.1 s after the first touch, so the second entry has to come before that.
// Two landing sequences then overlap, and the later one must cope with a box and a Drag that the
// earlier one has already removed.
TEST(BiscuitCrush, APlateWiggledOutAndBackInAtOnceLandsTwiceWithoutAnError) {
    BiscuitCrush t;
    auto& plate = t.Get("Plate_Center").RequireBehaviour<Center_Plate_Coll_For_Biscuit_Plate>();
    const Vec2 start = t.PositionOf("Plate_Biscuitee_Anim");
    t.Press(start);
    Vec2 at = start;
    while (plate.RunningSequences() == 0) {
        at.x += 0.05f;
        ASSERT_LT(at.x, 2.0f);
        t.MoveTo(at);
    }
    t.MoveTo({at.x - 0.5f, at.y});  // out
    t.MoveTo(at);                   // and in again, well within 0.1 s
    EXPECT_EQ(plate.RunningSequences(), 2);
    t.Release();
    t.Advance(2.5f);
    EXPECT_TRUE(t.Director().a);
    // Both sequences run to their end, so the pouring sound is heard twice; the double landing is
    // accepted as long as it raises no exception.
    EXPECT_EQ(t.Played("biscuits_drop"), 2);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
}

// Once the spoon is up, a hand points at the biscuits until the first tap on them counts;
// a tap beside the plate or on a crumb leaves it there.
TEST(BiscuitCrush, AHandPointsAtTheBiscuitsFromTheSpoonUntilTheFirstCountedTap) {
    BiscuitCrush t;
    t.Land();
    // Looks the sprite up afresh at each call, so the same check can be repeated after each step.
    auto handShown = [&] { return t.Get("Indicator_Biscuit_Tap").RequireSprite().visible; };
    EXPECT_FALSE(handShown()) << "the spoon's own hint comes first";
    t.TapOn("Biscuit_Spoon_Blade");
    t.Advance(0.2f);
    EXPECT_TRUE(handShown());
    t.TapAt({-6.5f, 3.5f});  // nothing there
    t.Frame();
    EXPECT_EQ(t.Director().Count(), 0);
    EXPECT_TRUE(handShown()) << "a miss counts nothing, so the hand stays";
    t.TapAt(kOnThePlate);
    EXPECT_EQ(t.Director().Count(), 1);
    EXPECT_FALSE(handShown());
}

// A dragged plate stays on screen and above the banner strip wherever the finger goes, the
// whole of it and not just its middle, and its hand goes with it.
TEST(BiscuitCrush, TheDraggedPlateStaysInViewAndItsHintFollowsIt) {
    // `to` is where the finger goes and `kept` is where the middle of the plate must end up.
    struct Case {
        Vec2 to;
        Vec2 kept;
    };
    // The plate's box is 2.2 by 1.3 at scale 1.2: it reaches 1.32 and 0.78 from its middle.
    // The screen is x -7.5 to 7.5, less 0.1, and y -4 (above the banner strip) to 4.9.
    const float left = -7.4f + 1.32f, low = -4.0f + 0.78f, high = 4.9f - 0.78f;
    // With these limits the middle stays within x ≥ -6.08 and y from -3.22 to 4.12. The first two
    // cases pull past the left edge and past the bottom or top, so both axes are held; the third
    // lies in view, and the plate must reach it exactly.
    for (const Case& c : {Case{{-20, -20}, {left, low}}, Case{{-20, 9}, {left, high}}, Case{{-3, 2}, {-3, 2}}}) {
        SCOPED_TRACE(testing::Message() << "to " << c.to.x << ", " << c.to.y);
        BiscuitCrush t;
        const Vec3 plate = t.Get("Plate_Biscuitee_Anim").Position();
        // Track 0 holds x and track 1 holds y; the first key is the resting point and the last key
        // the target.
        auto hand = [&] {  // where the hand rests at the start of its loop, and where it goes
            const auto& tracks = t.Get("Indicator_Biscuit").RequireAnimator().tracks;
            return std::pair{Vec2{tracks[0].keys.front().second, tracks[1].keys.front().second},
                             Vec2{tracks[0].keys.back().second, tracks[1].keys.back().second}};
        };
        // Read before the drag, as the baseline for the comparison afterwards.
        const auto [rest, target] = hand();
        t.DragTo("Plate_Biscuitee_Anim", c.to, 0.3f);
        const Vec3 now = t.Get("Plate_Biscuitee_Anim").Position();
        EXPECT_NEAR(now.x, c.kept.x, 1e-3f);
        EXPECT_NEAR(now.y, c.kept.y, 1e-3f);
        const auto [restNow, targetNow] = hand();
        // The start of the hand's path must shift by as much as the plate really moved, not by as
        // much as the finger did, while its end stays put. In the third case the plate stops at
        // (-3, 2), and the resting point shifts by the same offset.
        EXPECT_NEAR(restNow.x - rest.x, now.x - plate.x, 1e-3f) << "the hand starts from the plate";
        EXPECT_NEAR(restNow.y - rest.y, now.y - plate.y, 1e-3f);
        EXPECT_NEAR(targetNow.x, target.x, 1e-4f) << "and still shows the way to the centre plate";
        EXPECT_NEAR(targetNow.y, target.y, 1e-4f);
    }
}
