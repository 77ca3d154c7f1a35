/*
 * Plays the butter-cutting scene as a player would, then checks which objects are shown, which
 * sounds and particle bursts have played, and what can still be moved. One shared helper struct
 * loads the scene and offers steps that build on each other: the table knife must be tapped before
 * a cut, and the cuts must follow a fixed order because each one opens the line for the next. A
 * knife is moved either by a pointer drag or by setting its position, the second where a test
 * needs to know the frame of contact. The parameterized suites cover the flash timing, contacts
 * that must do nothing, and double contacts. The last tests follow the butter to the plate, the OK
 * button, and a cut broken by a missing object.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/butter_slice/butter_scene_main.h"
#include "scenes/butter_slice/knife_3_coll.h"
#include "scenes/butter_slice/knife_coll.h"
#include "scenes/drag/drag.h"
#include "scenes/drag/drag_all_piece_butter.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

// Tests create this as a local object instead of naming it as their gtest fixture, so the
// parameterized suites can use it beside their own TestWithParam class.
struct ButterSlice : SceneTest {
    ButterSlice() : SceneTest("Butter_Slice_Scene_2") {}

    Butter_Scene_Main& Director() { return SceneTest::Director<Butter_Scene_Main>(); }
    // The call is qualified because this method hides the base one: a plain World() here would
    // call itself without end. The cast lets const helpers reach the world as well.
    engine::World& World() const { return const_cast<ButterSlice*>(this)->SceneTest::World(); }

    // Counts exact name matches in the list of played clips. The list keeps growing during a test,
    // so callers compare with an earlier count or clear the audio first. Holding the clips in a
    // local makes begin and end belong to the same sequence.
    int Played(const std::string& clip) const {
        const auto clips = audio.Clips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    // Stars from the blade at each cut, bits of butter from the board at its end.
    int Bursts() const {
        // The sum is a running total over the three emitters. A complete cut adds 2, one burst of
        // stars and one of bits, so tests take the value before a cut and compare the difference.
        int n = 0;
        for (const char* name : {"Knife_2_Stars", "Knife_3_Stars", "Cut_Bits"})
            n += Get(name).RequireParticleEffect().timesPlayed;
        return n;
    }
    // False also when only a parent is inactive. It says nothing about the sprite's own visible
    // flag: an object can be shown here while its sprite is not drawn, so some tests check both.
    bool Shown(const std::string& name) const { return Get(name).ActiveInHierarchy(); }
    int Exceptions() const { return log.Count(engine::LogLevel::Exception); }

    // The table knife tapped, and the first knife up.
    void TakeTheKnife() {
        TapOn("Knife_1");
        Advance(1.2f);
        // A failed ASSERT returns from this helper only, so the calling test carries on after it.
        ASSERT_TRUE(Shown("Knife_2"));
    }
    // Carries `knife` by hand until its blade lies on `target`, and lets go.
    void CutWith(const std::string& knife, const std::string& blade, const std::string& target) {
        const Vec2 grab = PositionOf(knife);
        // The offset runs from the blade, not from the knife, so that the blade ends up on the
        // target. With the knife at (2, 1), its blade at (1, 1) and the line at (0, 0), the offset
        // is (-1, -1): the pointer goes to (1, 0) and carries the blade to (0, 0). It must be
        // taken before the press, while the knife is still at rest.
        const Vec3 to = Get(target).Position() - Get(blade).Position();
        Press(grab);
        // Moves in twelve equal steps: i = 6 is half way and i = 12 is the full offset.
        // Multiplying the float by i before dividing avoids an integer division, which would give
        // 0 until the last step.
        for (int i = 1; i <= 12; ++i) MoveTo({grab.x + to.x * i / 12, grab.y + to.y * i / 12});
        Release();
    }
    // Puts the knife down so that its blade lies on `target`, without a drag.
    void PlaceBlade(const std::string& knife, const std::string& blade, const std::string& target) {
        engine::SceneObject& k = Get(knife);
        k.SetPosition(k.Position() + (Get(target).Position() - Get(blade).Position()));
        // One frame lets the scene notice the new overlap, so the time read right after this call
        // serves as the moment of contact.
        Frame();
    }
    // The first `n` cuts, in their order, each played out.
    void Cuts(int n) {
        // Each row holds the knife, its blade and the line. The rows follow the order in which the
        // lines open, so they cannot be swapped.
        static const char* const kOrder[][3] = {{"Knife_2", "Knife_2_col", "Line_Right"},
                                                {"Knife_2", "Knife_2_col", "Line_Left"},
                                                {"Knife_3", "Knife_3_col", "Line_Bottom"},
                                                {"Knife_3", "Knife_3_col", "Line_Top"}};
        // n may be 0, which only takes the knife, up to 4, the number of rows; a larger value
        // would read past the table.
        TakeTheKnife();
        for (int i = 0; i < n; ++i) {
            CutWith(kOrder[i][0], kOrder[i][1], kOrder[i][2]);
            // 1.2 s outlasts the slowest step, the left cut, whose next line opens 0.9 s after
            // contact.
            Advance(1.2f);
        }
    }
    // A stray object with a trigger box, dropped on `target`.
    void DropStrayOn(const std::string& target) {
        // Position and box are set before the object joins the scene, so it enters already lying
        // on the target.
        auto stray = World().NewObject("Stray");
        stray->SetLocalPosition(Get(target).Position());
        stray->AddTriggerBox().size = {0.5f, 0.5f};
        World().AddToScene(stray);
        Frame();
    }
};

// Compares x and y only, so the z given in an expected value is not checked.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

}  // namespace

TEST(ButterSlice, TheTableKnifeGivesWayToTheFirstKnifeAndOpensTheRightLine) {
    ButterSlice t;
    EXPECT_TRUE(t.Get("Indicator_Knife").RequireSprite().visible);
    EXPECT_FALSE(t.Get("Knife_Glow").RequireSprite().visible);
    for (const char* hidden : {"Knife_2", "Knife_3", "Line_Right", "Line_Left", "Line_Top", "Line_Bottom",
                               "Line_Right_W", "Line_Left_W", "Line_Top_W", "Line_Bottom_W", "All_Cutting_Piece",
                               "Piece_Right_Full", "Piece_Center_Full", "Piece_Left_Full", "Butter_Platee"})
        EXPECT_FALSE(t.Shown(hidden)) << hidden;
    t.TapOn("Knife_1");
    // The later checks count from this moment. FramesUntil takes an absolute scene time, so the
    // 0.6 s check is not shifted by the 0.1 s one.
    const double tapped = t.Time();
    t.FramesUntil(tapped + 0.1);
    EXPECT_FALSE(t.Get("Indicator_Knife").RequireSprite().visible);
    EXPECT_TRUE(t.Get("Knife_Glow").RequireSprite().visible);
    // At 0.1 s only the highlight has changed; the swap of the knives has to fall between this
    // check and the one at 0.6 s.
    EXPECT_TRUE(t.Shown("Knife_1"));
    t.FramesUntil(tapped + 0.6);
    EXPECT_FALSE(t.Shown("Knife_1"));
    EXPECT_TRUE(t.Shown("Knife_2"));
    EXPECT_TRUE(t.Shown("Knife_Glow")) << "the glow is the first knife's";
    EXPECT_TRUE(t.Shown("Line_Right"));
    EXPECT_FALSE(t.Shown("Line_Left"));
    EXPECT_EQ(t.Played("swish"), 1);
}

// What each cut opens and closes, one after the other, as a child cuts with the knives.
struct CutStep {
    const char* knife;
    const char* blade;
    const char* line;
    // Objects that must be active once the cut has played out. The list is not complete: it names
    // those that matter at this step.
    std::vector<const char*> shown;
    std::vector<const char*> hidden;
};

TEST(ButterSlice, TheFourCutsComeRightLeftWithTheFirstKnifeThenBottomTopWithTheSecond) {
    // The steps run on one scene, each starting from the state the step before it left, so their
    // order is part of the test.
    const std::vector<CutStep> steps = {
        {"Knife_2", "Knife_2_col", "Line_Right",
         {"Piece_Right_Full", "Piece_Center_Full", "Piece_Left_Full", "Line_Left", "Knife_2"},
         {"Line_Right", "Line_Right_W", "Knife_3", "Line_Bottom"}},
        {"Knife_2", "Knife_2_col", "Line_Left",
         {"Knife_3", "Line_Bottom"},
         {"Line_Left", "Line_Left_W", "Knife_2", "Line_Top"}},
        {"Knife_3", "Knife_3_col", "Line_Bottom",
         {"All_Cutting_Piece", "Line_Top", "Knife_3"},
         {"Line_Bottom", "Line_Bottom_W", "Line_Left", "Piece_Right_Full", "Piece_Center_Full", "Piece_Left_Full"}},
        {"Knife_3", "Knife_3_col", "Line_Top",
         {"All_Cutting_Piece", "Knife_3"},
         {"Line_Top", "Line_Top_W"}},
    };
    ButterSlice t;
    t.TakeTheKnife();
    for (const CutStep& step : steps) {
        SCOPED_TRACE(step.line);
        // The counters are running totals, so they are read before the cut and only the increase
        // is checked.
        const int bursts = t.Bursts(), cuts = t.Played("knife_cut"), pieces = t.Played("swish");
        t.CutWith(step.knife, step.blade, step.line);
        t.Advance(1.2f);
        EXPECT_EQ(t.Bursts(), bursts + 2);
        EXPECT_EQ(t.Played("knife_cut"), cuts + 1);
        // The first three cuts each add one swish. The top cut adds none; the knife is put aside
        // after it, and a single whoosh is expected below.
        EXPECT_EQ(t.Played("swish"), pieces + (std::string(step.line) == "Line_Top" ? 0 : 1));
        for (const char* name : step.shown) EXPECT_TRUE(t.Shown(name)) << name << " shown";
        for (const char* name : step.hidden) EXPECT_FALSE(t.Shown(name)) << name << " hidden";
    }
    // The whole butter is checked by its sprite flag, not by whether the object is active.
    EXPECT_FALSE(t.Get("Full_Butter_Piece").RequireSprite().visible);
    EXPECT_FLOAT_EQ(t.Get("Cut_Piece_Right").LocalPosition().x, 1.6f);
    EXPECT_FLOAT_EQ(t.Get("Cut_Piece_Left").LocalPosition().x, -1.67f);
    ExpectNear(t.Get("Up_Move").LocalPosition(), {0, 0.27f, 0}, "the top row moved up");
    // The second knife is put aside and the plate is offered.
    ExpectNear(t.Get("Knife_3").LocalPosition(), {4.76f, 0.84f, 0}, "knife aside");
    EXPECT_NEAR(t.Get("Knife_3").LocalRotation(), 45.0f, 1e-3f);
    EXPECT_TRUE(t.Get("Indicator_Plate").RequireSprite().visible);
    EXPECT_EQ(t.Played("whoosh"), 1);
    // With both trigger boxes off, a blade laid on a line later starts nothing; two tests below
    // rely on this.
    EXPECT_FALSE(t.Get("Knife_2_col").RequireTriggerBox().enabled);
    EXPECT_FALSE(t.Get("Knife_3_col").RequireTriggerBox().enabled);
    EXPECT_EQ(t.Exceptions(), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
}

// The highlighted twin flashes twice, 0.1 s apart, before the cut goes on; the left cut then
// waits half a second more before the second knife comes.
struct BlinkCase {
    // Number of cuts to play first so that this case's line is open: 0 for the right line, 1 for
    // the left, 2 for the bottom.
    int cutsBefore;
    const char* knife;
    const char* blade;
    const char* line;
    const char* twin;
    const char* next;     // shown when the cut goes on
    // 0.4 when the next line opens as the second flash ends; 0.9 for the left cut, which is 0.4
    // plus its half second of waiting.
    double nextAfter;  // seconds after the blade touched the line
};

class ButterSliceBlink : public testing::TestWithParam<BlinkCase> {};

TEST_P(ButterSliceBlink, TheTwinFlashesTwiceThenTheNextLineOpens) {
    const BlinkCase c = GetParam();
    ButterSlice t;
    t.Cuts(c.cutsBefore);
    t.PlaceBlade(c.knife, c.blade, c.line);
    const double touched = t.Time();
    // Each offset is measured from the contact and not from the previous check, so rounding to
    // whole frames does not add up.
    auto at = [&](double s) {
        t.FramesUntil(touched + s);
    };
    at(0.08);
    EXPECT_TRUE(t.Shown(c.line)) << "nothing before 0.1 s";
    const std::vector<std::pair<double, bool>> flashes = {{0.1, true}, {0.2, false}, {0.3, true}, {0.4, false}};
    // For each change the scene is looked at 0.02 s before it and then at it. The last pair, 0.38
    // and 0.4, proves that the next line does not open before the second flash is over.
    for (const auto& [when, on] : flashes) {
        at(when - 0.02);
        EXPECT_FALSE(t.Shown(c.next)) << "at " << when - 0.02;
        at(when);
        EXPECT_EQ(t.Shown(c.twin), on) << "at " << when;
        EXPECT_FALSE(t.Shown(c.line));
    }
    at(c.nextAfter - 0.02);
    // With nextAfter at 0.4 the loop has already reached 0.4 s, so the time asked for, 0.38, has
    // passed and the next line may be open. Only the 0.9 case can still be checked early, at 0.88
    // s.
    if (c.nextAfter > 0.4) {
        EXPECT_FALSE(t.Shown(c.next));
    }
    at(c.nextAfter);
    EXPECT_TRUE(t.Shown(c.next));
}

// The top cut is left out because it opens no further line. The line's name serves as the test
// name, which gtest requires to be unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    ButterSlice, ButterSliceBlink,
    testing::Values(BlinkCase{0, "Knife_2", "Knife_2_col", "Line_Right", "Line_Right_W", "Line_Left", 0.4},
                    BlinkCase{1, "Knife_2", "Knife_2_col", "Line_Left", "Line_Left_W", "Line_Bottom", 0.9},
                    BlinkCase{2, "Knife_3", "Knife_3_col", "Line_Bottom", "Line_Bottom_W", "Line_Top", 0.4}),
    [](const auto& info) { return std::string(info.param.line); });

// Each blade reacts to its own two lines only.
struct IgnoredCase {
    const char* what;
    const char* knife;
    const char* blade;
    const char* target;
};

class ButterSliceIgnored : public testing::TestWithParam<IgnoredCase> {};

TEST_P(ButterSliceIgnored, ABladeOnAnythingButItsOwnLinesCutsNothing) {
    const IgnoredCase c = GetParam();
    ButterSlice t;
    t.TakeTheKnife();
    t.Get("Line_Right").SetActive(false);  // out of the way: only the target is touched
    t.Get(c.knife).SetActive(true);
    // Must come after Line_Right is hidden: in the SecondKnifeOnRight case the target is that same
    // line and has to be switched on again.
    t.Get(c.target).SetActive(true);
    t.audio.Clear();
    t.PlaceBlade(c.knife, c.blade, c.target);
    // Taken as the blade's first behaviour because the two knives' blades have different script
    // types.
    const auto& blade = *t.Get(c.blade).Behaviours().front();
    // A running sequence shows that the contact was noticed, so the zeros below mean it was
    // ignored and not that the blade missed.
    EXPECT_GE(blade.RunningSequences(), 1) << "the blade felt it";
    t.Advance(1.2f);
    EXPECT_EQ(t.Bursts(), 0);
    EXPECT_EQ(t.Played("knife_cut"), 0);
    EXPECT_EQ(t.Played("swish"), 0);
    EXPECT_TRUE(t.Shown(c.target));
    EXPECT_TRUE(t.Get(c.blade).RequireTriggerBox().enabled);
    EXPECT_TRUE(t.Shown("Knife_2"));
    EXPECT_TRUE(t.Get("Full_Butter_Piece").RequireSprite().visible);
    // Looks at the piece's own flag, since Shown would also be false if merely a parent were
    // hidden.
    EXPECT_FALSE(t.Get("Cut_Piece_Right").FindChild("Piece_Right_Full")->ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(
    ButterSlice, ButterSliceIgnored,
    testing::Values(IgnoredCase{"FirstKnifeOnBottom", "Knife_2", "Knife_2_col", "Line_Bottom"},
                    IgnoredCase{"FirstKnifeOnTop", "Knife_2", "Knife_2_col", "Line_Top"},
                    IgnoredCase{"FirstKnifeOnButter", "Knife_2", "Knife_2_col", "All_Cutting_Piece"},
                    IgnoredCase{"FirstKnifeOnPlate", "Knife_2", "Knife_2_col", "Plate"},
                    IgnoredCase{"SecondKnifeOnRight", "Knife_3", "Knife_3_col", "Line_Right"},
                    IgnoredCase{"SecondKnifeOnLeft", "Knife_3", "Knife_3_col", "Line_Left"},
                    IgnoredCase{"SecondKnifeOnButter", "Knife_3", "Knife_3_col", "All_Cutting_Piece"},
                    IgnoredCase{"SecondKnifeOnPlate", "Knife_3", "Knife_3_col", "Plate"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(ButterSlice, AfterTheLeftCutTheFirstKnifeCutsNoMore) {
    ButterSlice t;
    t.Cuts(2);
    // Bring the first knife and its lines back by hand: its blade no longer feels them.
    t.Get("Knife_2").SetActive(true);
    t.Get("Line_Left").SetActive(true);
    t.Get("Line_Right").SetActive(true);
    const int bursts = t.Bursts();
    // Tries both of the knife's own lines, and comes back to the first so that leaving and
    // entering again is covered too.
    for (const char* line : {"Line_Left", "Line_Right", "Line_Left"}) {
        t.PlaceBlade("Knife_2", "Knife_2_col", line);
        // Zero here, where an ignored contact still starts a sequence: the blade is switched off,
        // not just uninterested in the line.
        EXPECT_EQ(t.Get("Knife_2_col").RequireBehaviour<Knife_Coll>().RunningSequences(), 0) << line;
    }
    t.Advance(1.2f);
    EXPECT_EQ(t.Bursts(), bursts);
    EXPECT_TRUE(t.Shown("Line_Left"));
    EXPECT_FALSE(t.Shown("All_Cutting_Piece"));
}

TEST(ButterSlice, TheSecondKnifesHandStaysOnItUntilTheTopCut) {
    ButterSlice t;
    // Both conditions are needed, as the hand may be hidden through its object or through its
    // sprite. The scene is captured by reference, so each call reads the present state.
    auto handOnTheKnife = [&] { return t.Shown("Knife_3_Hint") && t.Get("Knife_3_Hint").RequireSprite().visible; };
    t.Cuts(2);
    EXPECT_TRUE(handOnTheKnife()) << "the second knife comes with a hand on it";
    t.CutWith("Knife_3", "Knife_3_col", "Line_Bottom");
    t.Advance(1.2f);
    EXPECT_TRUE(handOnTheKnife()) << "the knife is still the next thing to take";
    t.CutWith("Knife_3", "Knife_3_col", "Line_Top");
    t.Advance(1.2f);
    EXPECT_FALSE(handOnTheKnife()) << "put aside: nothing more to do with it";
}

TEST(ButterSlice, AfterTheTopCutTheSecondKnifeCanNoLongerBeMoved) {
    ButterSlice t;
    t.Cuts(4);
    EXPECT_EQ(t.Get("Knife_3").GetBehaviour<Drag>(), nullptr);
    const Vec3 aside = t.Get("Knife_3").Position();
    t.Press(t.PositionOf("Knife_3"));
    t.MoveTo({0, -3});
    t.Release();
    // Exact equality is meant: without the Drag behaviour the pointer must not shift the knife at
    // all.
    EXPECT_EQ(t.Get("Knife_3").Position(), aside);
    // Its blade is off too: laid on a line again, it feels nothing.
    t.Get("Line_Bottom").SetActive(true);
    // Sets the position directly, which still works although the knife can no longer be dragged.
    t.PlaceBlade("Knife_3", "Knife_3_col", "Line_Bottom");
    EXPECT_EQ(t.Get("Knife_3_col").RequireBehaviour<knife_3_coll>().RunningSequences(), 0);
}

TEST(ButterSlice, TheButterOnThePlateSwapsForThePlatedButterAndBringsTheOkButton) {
    ButterSlice t;
    t.Cuts(4);
    // Drops the sounds of the cuts, so the thud and click checks below count only what the plate
    // causes.
    t.audio.Clear();
    const Vec3 okAt = t.Get("Good_Btn").Position();
    EXPECT_GT(okAt.x, 7.5f) << "outside the view until the end";
    // The final false keeps the pointer down, so the butter reaches the plate while still held;
    // the release comes further below.
    t.DragTo("All_Cutting_Piece", t.PositionOf("Plate"), 0.3f, false);
    ASSERT_GT(t.Get("Plate").Behaviours().front()->RunningSequences(), 0) << "the butter reached the plate";
    t.Advance(0.1f);
    EXPECT_FALSE(t.Get("Indicator_Plate").RequireSprite().visible);
    EXPECT_EQ(t.Played("thud_soft"), 1);
    const auto clips = t.audio.Clips();
    // rfind with position 0 is a prefix test, so a clip with any name starting with click_ will
    // do.
    EXPECT_TRUE(std::any_of(clips.begin(), clips.end(), [](const std::string& c) { return c.rfind("click_", 0) == 0; }));
    t.Frame();
    // The drag behaviour has to be gone before the pointer is let go, otherwise the release would
    // send the butter back to its start.
    EXPECT_EQ(t.Get("All_Cutting_Piece").GetBehaviour<Drag_All_Piece_Butter>(), nullptr);
    t.Release();  // let go: it no longer springs back
    t.Advance(0.3f);
    ExpectNear(t.Get("All_Cutting_Piece").LocalPosition(), {-4.85f, 1.1f, 0}, "on the plate");
    EXPECT_TRUE(t.Shown("Butter_Platee"));
    EXPECT_FALSE(t.Shown("All_Butter"));
    t.Advance(1.5f);
    ExpectNear(t.Get("Good_Btn").LocalPosition(), {-4.65f, -1.0f, 0}, "OK button in");
    const Vec3 ok = t.Get("Good_Btn").Position();
    EXPECT_LT(ok.x, 6.8f);
    EXPECT_GT(ok.y, -4.0f) << "above the banner strip";
    EXPECT_EQ(t.Played("plop"), 1);
    EXPECT_EQ(t.Exceptions(), 0);
}

TEST(ButterSlice, ButterDroppedOffThePlateSpringsBackAndNothingElseOnThePlateCounts) {
    ButterSlice t;
    t.Cuts(4);
    const Vec3 start = t.Get("All_Cutting_Piece").Position();
    t.DragTo("All_Cutting_Piece", {-1.0f, -3.2f}, 0.3f);  // onto the table, short of the plate
    t.Advance(0.5f);
    ExpectNear(t.Get("All_Cutting_Piece").Position(), start, "back where it was");
    // The scale is checked along with the place, so the butter must come to rest at its normal
    // size, and still be draggable for another try.
    EXPECT_FLOAT_EQ(t.Get("All_Cutting_Piece").LocalScale().x, 1.0f);
    EXPECT_NE(t.Get("All_Cutting_Piece").GetBehaviour<Drag_All_Piece_Butter>(), nullptr);

    // Two wrong things are put on the plate, a stray trigger box and the second knife. Neither may
    // swap the butter, clear the hint or bring the OK button.
    t.DropStrayOn("Plate");
    t.PlaceBlade("Knife_3", "Knife_3_col", "Plate");
    t.Advance(2.0f);
    EXPECT_FALSE(t.Shown("Butter_Platee"));
    EXPECT_TRUE(t.Shown("All_Butter"));
    EXPECT_TRUE(t.Get("Indicator_Plate").RequireSprite().visible);
    EXPECT_GT(t.Get("Good_Btn").Position().x, 7.5f);
}

TEST(ButterSlice, OkShowsTheOverlayAndLoadsTheMixingFivePointOneSecondsLaterWithoutAClick) {
    ButterSlice t;
    t.Cuts(4);
    t.DragTo("All_Cutting_Piece", t.PositionOf("Plate"), 0.3f);
    // Long enough for the OK button to arrive: the plate test above finds it in place about 1.9 s
    // after the butter lands.
    t.Advance(2.0f);
    t.ExpectOkLoads("Butter_Slice_Scene_2", "Butter_Crush_Mixing_Scene_3", /*clicks=*/false);
}

// A blade that slips off its line and back within 0.1 s has entered twice: the cut plays
// twice, and the second run finds everything already done without an error. At the left cut
// the first run hides the first knife, which ends the second run before its closing burst.
struct TwiceCase {
    int cutsBefore;
    const char* knife;
    const char* blade;
    const char* line;
    const char* next;
    // Bursts added by both runs together: 4 when each plays its stars and bits, 3 at the left cut,
    // where the second run's bits are missing.
    int bursts;
};

class ButterSliceTwice : public testing::TestWithParam<TwiceCase> {};

TEST_P(ButterSliceTwice, ABladeBackOnItsLineWithinATenthOfASecondCutsTwice) {
    const TwiceCase c = GetParam();
    ButterSlice t;
    t.Cuts(c.cutsBefore);
    const int bursts = t.Bursts(), cuts = t.Played("knife_cut");
    t.PlaceBlade(c.knife, c.blade, c.line);
    engine::SceneObject& knife = t.Get(c.knife);
    const Vec3 on = knife.Position();
    // One frame is spent off the line and one back on it. Both must pass before 0.1 s, when the
    // first run hides the line and there would be nothing left to enter.
    knife.SetPosition(on + Vec3{0, 3, 0});  // off
    t.Frame();
    knife.SetPosition(on);  // and on again
    t.Frame();
    t.Advance(1.5f);
    EXPECT_EQ(t.Bursts(), bursts + c.bursts);
    EXPECT_EQ(t.Played("knife_cut"), cuts + 2);
    EXPECT_FALSE(t.Shown(c.line));
    EXPECT_TRUE(t.Shown(c.next));
    EXPECT_EQ(t.Exceptions(), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
}

INSTANTIATE_TEST_SUITE_P(
    ButterSlice, ButterSliceTwice,
    testing::Values(TwiceCase{0, "Knife_2", "Knife_2_col", "Line_Right", "Line_Left", 4},
                    TwiceCase{1, "Knife_2", "Knife_2_col", "Line_Left", "Line_Bottom", 3},
                    TwiceCase{3, "Knife_3", "Knife_3_col", "Line_Top", "All_Cutting_Piece", 4}),
    [](const auto& info) { return std::string(info.param.line); });

TEST(ButterSlice, AMissingObjectStopsTheCutThereAndTheSceneReporterMailsIt) {
    ButterSlice t;
    t.TakeTheKnife();
    // Destroyed only after the knife is taken, so the cut itself is the first thing to need the
    // object.
    t.World().Destroy(t.Find("Full_Butter_Piece"));
    t.Frame();
    t.CutWith("Knife_2", "Knife_2_col", "Line_Right");
    t.Advance(1.2f);
    EXPECT_TRUE(t.Shown("Piece_Right_Full")) << "the steps before the missing one ran";
    EXPECT_FALSE(t.Shown("Line_Left")) << "the steps after it did not";
    // Exactly one: the failing cut ends at its first error and does not go on to raise more.
    // ASSERT is used because the next line reads element 0.
    ASSERT_EQ(t.Exceptions(), 1);
    EXPECT_NE(t.log.Texts(engine::LogLevel::Exception)[0].find("Full_Butter_Piece"), std::string::npos);
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_NE(t.mailer.sent[0].body.find("Full_Butter_Piece"), std::string::npos);
}
