// The cream cone and eating the cake, on the decorating kitchen's real scene file: piping
// cream spots with the cone, the finished layer, bites on the armed cake, the eating
// rectangle of FinalScene and the way on to the mini game.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/admob_intilization.h"
#include "scenes/topping/cone_collider.h"
#include "scenes/topping/drag_topping_2.h"
#include "scenes/topping/final_scene.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;

namespace {

constexpr Vec2 kOnCake{-0.8f, -1.2f};
constexpr float kConeIn = 0.5f + 1.5f + 0.1f;  // the wait, the slide, a frame or two
// Distance from the cone's centre down to its tip. The finger holds the centre, so to bring the
// tip to y = -1.0 the pointer has to go to y = 0.15.
constexpr float kTipBelowCone = 1.15f;

// These are statics and singletons that outlive a scene, so without clearing them one test would
// start from what the last one left. GameManager's cake is not cleared here, because the fixture's
// constructor sets it for every test.
void ResetClassWide() {
    Topping_Cake_Collider::LastItem = {};
    Topping_Main::menu_BarStatic = {};
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::_instance = {};
    auto& gm = GameManager::Instance();
    gm.cone = 0;
    gm.voice = 0;
}

const char* const kKinds[] = {"", "Round", "Square", "Star"};  // by GameManager::cake

// Spot numbers are padded to two digits to match the scene's object names: Spot(3, 7) gives
// "Round_Spot_3_07" and Spot(2, 13, 3) gives "Star_Spot_2_13".
std::string Spot(int cone, int i, int cake = 1) {
    return std::string(kKinds[cake]) + "_Spot_" + std::to_string(cone) + "_" + (i < 10 ? "0" : "") + std::to_string(i);
}

// Created inside each test body instead of through TEST_F, so that a test can choose its cake and
// can start a fresh scene for each case of a loop.
struct ConeAndCake : SceneTest {
    explicit ConeAndCake(int cake = 1) : SceneTest(nullptr), cake(cake) {
        ResetClassWide();
        // The cake number goes in before Open, so that anything the scene reads while starting
        // already finds the choice. The frame after Open lets the scene take its first step before
        // a test touches it.
        GameManager::Instance().cake = cake;
        Open("Toping_Scene 1");
        Frame();
    }
    // The body runs before SceneTest's own destructor, so the class-wide state is let go while the
    // base part of the fixture still exists.
    ~ConeAndCake() { ResetClassWide(); }

    Topping_Main& Main() { return Director<Topping_Main>(); }
    // Looked up by object name on every call, so it stops working once a test renames the tip;
    // such a test must take its reference first.
    Cone_Collider& Tip() { return Get("cone_tool_col").RequireBehaviour<Cone_Collider>(); }
    Topping_Cake_Collider& Cake() {
        return Get(std::string(kKinds[cake]) + "_Cake_Sprite").RequireBehaviour<Topping_Cake_Collider>();
    }

    // Starts the press's sequence directly instead of tapping a button, then waits 2.1 s. The wait
    // matters: PipeThrough presses where the cone stands, which is only its resting place once the
    // slide is over.
    void PickCream(int cone) {
        Main().StartSequence(Main().Cone_Tool_Btn(cone));
        Advance(kConeIn);
    }
    // Takes the cone and leads its tip through the points, a frame for each; lets go unless told not to.
    void PipeThrough(const std::vector<Vec2>& tipPoints, bool release = true) {
        // Read before the press, since the cone follows the pointer afterwards.
        const Vec2 cone = PositionOf("cone_tool");
        Press(cone);
        for (Vec2 p : tipPoints) MoveTo({p.x, p.y + kTipBelowCone});
        Advance(0.2f);  // each spot counts 0.1 s after the tip reached it
        if (release) Release();
    }
    // Rows across the whole top of any cake, close enough to touch every spot.
    static std::vector<Vec2> WholeTop() {
        // The path snakes: even rows run left to right and odd rows right to left, so the tip
        // moves straight down at the end of a row and never jumps across the cake. Rows are 0.25
        // apart and points in a row about 0.16 apart (5.4 / 34).
        std::vector<Vec2> out;
        int row = 0;
        for (float y = 0.2f; y >= -1.8f; y -= 0.25f, ++row)
            for (int i = 0; i <= 34; ++i) {
                // Runs from 0 to 1 along the row. In row 0, x goes from -2.7 to 2.7; in row 1 the
                // sign turns and it goes from 2.7 back to -2.7.
                const float t = i / 34.0f;
                out.push_back({(row % 2 ? 1 : -1) * (2.7f - 5.4f * t), y});
            }
        return out;
    }
    // Counts the spots whose sprite mask is switched on, each adding 1. It is taken from the scene
    // and not from the tip's own count, so tests can hold the two against each other.
    int Revealed(int cone) const {
        int n = 0;
        for (int i = 1; i <= Cone_Collider::kSpotsPerLayer; ++i)
            n += Get(Spot(cone, i, cake)).RequireSpriteMask().enabled;
        return n;
    }
    // Only full opacity counts as complete; a layer still transparent or part way through a fade
    // does not.
    bool LayerComplete() const { return Get("Cone_Layer_White_After").RequireSprite().color.a == 1.0f; }
    // Objects already marked as destroyed are skipped, so only live ones count. A template in the
    // scene that shares the name is counted too, which is why the expected numbers for bite marks
    // are one higher than the marks made.
    int Count(const std::string& name) const {
        int n = 0;
        const_cast<ConeAndCake*>(this)->World().ForEachObject([&](engine::SceneObject& o) {
            if (o.Name() == name && !o.Destroyed()) ++n;
        });
        return n;
    }
    int cake;
    // Taps on the cake take no bite until this has run, so every test that expects bites calls it
    // first. The message goes straight to the object, without a tap on a button.
    void StartEating() {
        Get("Back_Ground_Topping").SendMessage("Next_Btn");
        Advance(6.0f);  // the overlay fills and gets out of the way; the eat prompt comes
    }
};

}  // namespace

// ---- The cone ----------------------------------------------------------------------------

TEST(Cone, PickingAColourArmsItsSpotsSlidesTheConeInAndLogsTheColour) {
    ConeAndCake t;
    t.Main().StartSequence(t.Main().Cone_Tool_Btn(3));
    // No frame has passed since the sequence started, so the boxes must be armed before its first
    // wait.
    for (int i = 1; i <= 25; ++i) ASSERT_TRUE(t.Get(Spot(3, i)).RequireTriggerBox().enabled) << "armed at once";
    EXPECT_FALSE(t.Get(Spot(2, 1)).RequireTriggerBox().enabled) << "other colours stay as they were";
    // The checks straddle the 0.5 s wait: at 0.45 s nothing more has happened, at 0.55 s the
    // colour is set, logged and shown.
    t.Advance(0.45f);
    EXPECT_EQ(GameManager::Instance().cone, 0) << "the rest waits 0.5 s";
    t.Advance(0.1f);
    EXPECT_EQ(GameManager::Instance().cone, 3);
    EXPECT_EQ(t.log.Texts(engine::LogLevel::Info).back(), "3");
    EXPECT_TRUE(t.Main().cone_active);
    EXPECT_EQ(t.Get("cone_tool").RequireSprite().art, "cream_cone_chocolate");
    // Exactly one of the five colour layers is active, the one picked.
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.Get("Cake_Cone_Layer_" + std::to_string(i)).ActiveSelf(), i == 3) << i;
    EXPECT_TRUE(t.Get("Cone_Layer_White").RequireSprite().visible);
    EXPECT_TRUE(t.Get("hand_cone").RequireSprite().visible);
    // Brings the time to 2.15 s, just past the 0.5 s wait and the 1.5 s slide.
    t.Advance(1.6f);
    EXPECT_NEAR(t.Get("cone_tool").LocalPosition().x, 4.45f, 1e-4f);
    EXPECT_LT(t.PositionOf("cone_tool").x, 7.5f - 0.75f) << "wholly in view";
}

// The parameter is the cake number, used as the index into kKinds, so the instances are named
// Round, Square and Star.
class ConeOnEachCake : public testing::TestWithParam<int> {};
INSTANTIATE_TEST_SUITE_P(Cakes, ConeOnEachCake, testing::Values(1, 2, 3),
                         [](const auto& info) { return std::string(kKinds[info.param]); });

TEST_P(ConeOnEachCake, TwentyFiveSpotsCoverTheTopAndCompleteTheLayer) {
    ConeAndCake t(GetParam());
    t.PickCream(2);
    // The finger stays down, so what happens to the cone below comes from finishing the layer and
    // not from letting go.
    t.PipeThrough(ConeAndCake::WholeTop(), false);
    EXPECT_TRUE(t.LayerComplete());
    EXPECT_EQ(t.Revealed(2), 25) << "the whole top, every spot once";
    // The count goes back to 0 when the layer completes, so only the revealed masks can show that
    // all 25 spots were reached.
    EXPECT_EQ(t.Tip().count, 0);
    EXPECT_FALSE(t.Get("Cone_Layer_White").RequireSprite().visible);
    EXPECT_FALSE(t.Get("hand_cone").RequireSprite().visible);
    // An ordinary release puts the cone back where it was grabbed. Ending at 10.78 instead shows
    // that finishing the layer had already ended the drag.
    t.Release();
    t.Advance(0.6f);
    EXPECT_NEAR(t.Get("cone_tool").LocalPosition().x, 10.78f, 1e-4f) << "the cone left the finger and slid away";
}

// Spots of one colour never count towards another: 20 white then some mint is no mint layer.
TEST(Cone, EachColourCompletesAfterItsOwn25Spots) {
    ConeAndCake t;
    // Picking white then arms 20 boxes only, so even a pass over the whole top stops at 20 and
    // leaves the layer unfinished.
    t.Main().cone_Box_Collider_1.resize(20);  // only twenty spots of white are armed
    t.PickCream(1);
    t.PipeThrough(ConeAndCake::WholeTop());
    EXPECT_EQ(t.Tip().count, 20);
    EXPECT_EQ(t.Revealed(1), 20);
    EXPECT_FALSE(t.LayerComplete());

    t.PickCream(4);
    EXPECT_EQ(t.Tip().count, 0) << "a new colour starts from no spots";
    for (int i = 1; i <= 25; ++i)
        EXPECT_FALSE(t.Get(Spot(1, i)).RequireTriggerBox().enabled) << "white spot " << i << " is put away";
    const std::vector<Vec2> top = ConeAndCake::WholeTop();
    // The first third of the path covers only the upper rows, enough for some mint spots but not
    // all of them.
    t.PipeThrough(std::vector<Vec2>(top.begin(), top.begin() + static_cast<long>(top.size() / 3)));
    // At least 5 are needed for the test to mean anything: with the 20 white spots they would make
    // 25, so a count shared between colours would complete the layer here.
    ASSERT_GE(t.Revealed(4), 5);
    ASSERT_LT(t.Revealed(4), 25);
    EXPECT_EQ(t.Tip().count, t.Revealed(4));
    EXPECT_FALSE(t.LayerComplete()) << "twenty white and a few mint make no layer";
    EXPECT_TRUE(t.Get("Cone_Layer_White").RequireSprite().visible);

    // The path crosses the mint spots already revealed again; those add nothing, so the layer
    // completes on the remaining ones.
    t.PipeThrough(top, false);
    EXPECT_EQ(t.Revealed(4), 25);
    EXPECT_TRUE(t.LayerComplete()) << "the mint's own 25th spot does";
    EXPECT_EQ(t.Tip().count, 0);
}

TEST(Cone, ARevealedSpotDoesNotCountTwice) {
    ConeAndCake t;
    t.PickCream(1);
    const Vec2 spot = t.PositionOf(Spot(1, 13));
    t.PipeThrough({spot});
    // May be more than 1, because the tip can touch neighbouring spots while it rests on this one.
    // The later checks therefore compare with this number and not with 1.
    const int once = t.Tip().count;
    ASSERT_GE(once, 1);
    EXPECT_EQ(t.Revealed(1), once);
    // A revealed spot has its trigger box switched off, so the tip can no longer meet it.
    EXPECT_FALSE(t.Get(Spot(1, 13)).RequireTriggerBox().enabled);
    t.PipeThrough({spot});
    t.PipeThrough({{-6.0f, 3.0f}, spot});  // off the cake and back onto the spot
    EXPECT_EQ(t.Tip().count, once);
    EXPECT_EQ(t.Revealed(1), once);
}

TEST(Cone, PickingTheSameColourAgainClearsItsSpotsAndTheFinishedLayer) {
    ConeAndCake t;
    t.PickCream(5);
    t.PipeThrough(ConeAndCake::WholeTop());
    ASSERT_TRUE(t.LayerComplete());
    // Kept for comparison after the second pick. Picking another colour starts the count from 0,
    // while picking the same one must leave it as it is.
    const int left = t.Tip().count;
    t.PickCream(5);
    EXPECT_EQ(t.Revealed(5), 0);
    for (int i = 1; i <= 25; ++i) EXPECT_TRUE(t.Get(Spot(5, i)).RequireTriggerBox().enabled) << i;
    EXPECT_FALSE(t.LayerComplete());
    EXPECT_EQ(t.Get("Cone_Layer_White_After").RequireSprite().color.a, 0.0f) << "transparent again";
    EXPECT_TRUE(t.Get("Cone_Layer_White").RequireSprite().visible);
    EXPECT_EQ(t.Tip().count, left) << "picking a colour leaves the count alone";
    EXPECT_NEAR(t.Get("cone_tool").LocalPosition().x, 4.45f, 1e-4f) << "back in for the new layer";
    // A second pass that reveals spots shows that the boxes were armed again and that the cone,
    // which finishing the layer took from the finger, can be dragged once more.
    t.PipeThrough(ConeAndCake::WholeTop());
    EXPECT_GT(t.Revealed(5), 0) << "the cone can be taken again";
}

TEST(Cone, TheTipIgnoresWhatIsNotACreamSpotAndATipOfAnotherName) {
    // Each case pairs a label for the failure trace with one change to the scene that should keep
    // the tip from counting anything.
    const std::pair<const char*, std::function<void(ConeAndCake&)>> cases[] = {
        {"spots without the tag", [](ConeAndCake& t) {
             for (int i = 1; i <= 25; ++i) t.Get(Spot(1, i)).SetTag("Untagged");
         }},
        {"a tip of another name", [](ConeAndCake& t) { t.Get("cone_tool_col").SetName("cone_tip"); }},
    };
    for (const auto& [what, change] : cases) {
        SCOPED_TRACE(what);
        ConeAndCake t;
        t.PickCream(1);
        // Taken before the change, since the second case renames this object and a lookup by its
        // old name would no longer find it.
        engine::SceneObject& tip = t.Get("cone_tool_col");
        // Applied after the colour is picked, so the spots are armed as usual and only the tip's
        // own conditions are put to the test.
        change(t);
        t.PipeThrough(ConeAndCake::WholeTop());
        EXPECT_EQ(tip.RequireBehaviour<Cone_Collider>().count, 0);
        EXPECT_EQ(t.Revealed(1), 0);
        EXPECT_TRUE(t.Get(Spot(1, 1)).RequireTriggerBox().enabled);
    }
}

TEST(Cone, LetGoItSpringsBackWhereItWasGrabbedAndTheHandHides) {
    ConeAndCake t;
    t.PickCream(1);
    const engine::Vec3 grabbed = t.Get("cone_tool").Position();
    // Hidden by hand first, so that the check after the press proves the press itself shows it.
    t.Get("hand_cone").RequireSprite().visible = false;
    t.Press(t.PositionOf("cone_tool"));
    EXPECT_TRUE(t.Get("hand_cone").RequireSprite().visible) << "shown while held";
    // The grab position is kept in GameManager, and the release below returns the cone to exactly
    // that place, hence the comparison without a tolerance.
    EXPECT_EQ(GameManager::Instance().is_old_position, grabbed);
    t.MoveTo({-5.0f, 3.0f});
    EXPECT_NEAR(t.PositionOf("cone_tool").x, -5.0f, 1e-4f);
    t.Release();
    EXPECT_EQ(t.Get("cone_tool").Position(), grabbed);
    EXPECT_FALSE(t.Get("hand_cone").RequireSprite().visible);
}

// ---- Eating ------------------------------------------------------------------------------

TEST(Eating, TapsBeforeNextTakeNoBiteAndSwitchNothingOff) {
    ConeAndCake t;
    t.DragTo("Topping_Strawberry", kOnCake);
    // Both points lie within the cake's box, so it is the missing Next step and not a miss that
    // keeps the bites away.
    for (Vec2 at : {Vec2{0.5f, -1.0f}, Vec2{-1.5f, -2.2f}}) t.TapAt(at);
    EXPECT_EQ(t.Cake().count_bite, 0);
    EXPECT_EQ(t.Count("Bite_Mark"), 1) << "only the template";
    // A topping dropped on the cake becomes a child of Cake_Position. Its box must still be on, as
    // only the first bite switches it off.
    ASSERT_EQ(t.Get("Cake_Position").Children().size(), 1u);
    EXPECT_TRUE(t.Get("Cake_Position").Children()[0]->RequireTriggerBox().enabled);
}

TEST(Eating, TheFirstBiteSwitchesOffTheToppingsSoLaterTapsOverThemReachTheCake) {
    ConeAndCake t;
    t.DragTo("Topping_Strawberry", kOnCake);
    engine::SceneObject& strawberry = *t.Get("Cake_Position").Children().at(0);
    t.StartEating();
    // Well away from the strawberry near (-0.8, -1.2), so the first bite reaches the cake while
    // the topping's box is still on.
    t.TapAt({1.2f, -1.6f});
    EXPECT_FALSE(strawberry.RequireTriggerBox().enabled);
    EXPECT_EQ(t.Cake().count_bite, 1);
    // Read back from the topping instead of reusing kOnCake, so the tap lands on it wherever the
    // drop left it.
    const Vec2 onTopping{strawberry.Position().x, strawberry.Position().y};
    t.TapAt(onTopping);
    EXPECT_EQ(t.Cake().count_bite, 2) << "the tap over the strawberry is a bite of the cake";
    EXPECT_NEAR(t.Cake().position.x, onTopping.x, 1e-4f);
    EXPECT_NEAR(t.Cake().position.y, onTopping.y, 1e-4f);
    EXPECT_EQ(t.Cake().position.z, 0.0f);
    EXPECT_NEAR(strawberry.Position().x, onTopping.x, 1e-4f) << "nor was it grabbed";
}

TEST(Eating, EachBiteLeavesAMarkWhereTheFingerWasAndOnlyThe25thBringsTheWayOn) {
    ConeAndCake t;
    t.StartEating();
    ASSERT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible) << "the prompt came";
    const float startX = t.PositionOf("Next_Btn_2").x;
    // The taps run from (-1.84, -1.04) to (1.84, -1.96). They stay at least 0.805 from the sides,
    // too far for an extra edge mark, so 24 bites make 24 marks.
    for (int i = 1; i <= 24; ++i) t.TapAt({-2.0f + 0.16f * i, -1.0f - 0.04f * i});
    // As long as the wait after the 25th bite, so a button that set off too early would have moved
    // by now.
    t.Advance(1.6f);
    EXPECT_EQ(t.Cake().count_bite, 24);
    EXPECT_EQ(t.Count("Bite_Mark"), 25) << "the template and a mark per bite";
    EXPECT_EQ(t.PositionOf("Next_Btn_2").x, startX);
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);
    t.audio.Clear();
    t.TapAt({0.3f, -2.4f});
    EXPECT_FALSE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);
    EXPECT_EQ(t.audio.Clips(), (std::vector<std::string>{"bite", "yummy"})) << "the bite and object sound 12";
    t.Advance(1.6f);
    EXPECT_NEAR(t.PositionOf("Next_Btn_2").x, -3.91f, 1e-4f);
    EXPECT_NEAR(t.PositionOf("Next_Btn_2").y, -1.01f, 1e-4f);
    // Shown again by hand: if every bite from the 25th on hid the prompt, the 26th would hide it
    // here.
    t.Get("Tap-to-Eat-Text").RequireSprite().visible = true;
    t.TapAt({-0.3f, -2.4f});
    EXPECT_EQ(t.Cake().count_bite, 26) << "bites go on";
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible) << "only the 25th hides the hint";
    // 25 from before plus two for each of the last two bites: y = -2.4 is only 0.695 above the
    // bottom edge at -3.095, so each leaves an edge mark as well.
    EXPECT_EQ(t.Count("Bite_Mark"), 29) << "the last two, low on the cake, each took its bottom edge too";
}

// A bite near the cake's edge leaves a mark at the edge as well, at the bite's height or
// below it (at both, and in the corner, near a corner); one in the middle leaves just its own.
TEST(Eating, ABiteNearTheEdgeTakesTheEdgeWithIt) {
    // The cake's box in this scene: x -2.645 to 2.645, y -3.095 to 0.24.
    constexpr float kLeft = -2.645f, kRight = 2.645f, kTop = 0.24f, kBottom = -3.095f;
    struct Case {
        Vec2 bite;
        std::vector<Vec2> marks;  // besides the one where the finger was
    };
    // In the corner case the bite is 0.545 from the right side and 0.44 from the top, so it gets a
    // mark on each edge and a third in the corner itself.
    const Case cases[] = {
        {{0.0f, -1.4f}, {}},
        {{-1.8f, -1.4f}, {}},  // 0.845 from the side: far enough
        {{-2.0f, -1.4f}, {{kLeft, -1.4f}}},
        {{2.2f, -1.0f}, {{kRight, -1.0f}}},
        {{0.5f, -0.3f}, {{0.5f, kTop}}},
        {{-0.6f, -2.6f}, {{-0.6f, kBottom}}},
        {{2.1f, -0.2f}, {{kRight, -0.2f}, {2.1f, kTop}, {kRight, kTop}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "bite at " << c.bite.x << ", " << c.bite.y);
        // A fresh scene for each case, so that marks from earlier bites do not add up.
        ConeAndCake t;
        t.StartEating();
        t.TapAt(c.bite);
        std::vector<Vec2> marks;
        t.World().ForEachObject([&](engine::SceneObject& o) {
            // The template is parked below y = -10; the height check keeps it out of the
            // comparison.
            if (o.Name() == "Bite_Mark" && !o.Destroyed() && o.Position().y > -10)
                marks.push_back({o.Position().x, o.Position().y});
        });
        std::vector<Vec2> expected{c.bite};
        expected.insert(expected.end(), c.marks.begin(), c.marks.end());
        // With the sizes equal, finding each expected position below is enough, and the order in
        // which marks were made does not matter.
        ASSERT_EQ(marks.size(), expected.size());
        for (Vec2 e : expected) {
            bool found = false;
            for (Vec2 m : marks) found = found || (std::fabs(m.x - e.x) < 1e-3f && std::fabs(m.y - e.y) < 1e-3f);
            EXPECT_TRUE(found) << "a mark at " << e.x << ", " << e.y;
        }
    }
}

TEST(Eating, FinalSceneMarksOnlyStrictlyInsideItsRectangleAndLogsEveryCall) {
    ConeAndCake t;
    FinalScene& final = t.Get("Final_Scene").RequireBehaviour<FinalScene>();
    struct Case {
        float x, y;
        bool marks;
    };
    // The pairs sit on either side of each limit: x = 2.39 marks and 2.4 does not, y = -0.01 marks
    // and 0 does not, y = -1.9 marks and -1.91 does not.
    const Case cases[] = {{0, -1, true},        {2.39f, -0.01f, true}, {-2.39f, -1.9f, true}, {2.4f, -1, false},
                          {-2.4f, -1, false},   {0, 0, false},         {0, -1.91f, false},    {3, -1, false},
                          {0, 0.5f, false},     {0, -3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        t.log.Clear();
        t.audio.Clear();
        // All cases share one scene and their masks pile up, so each compares with the number just
        // before its own call.
        const int before = t.Count("DepthMask");
        final.AddMask(c.x, c.y);
        const std::vector<std::string> expected =
            c.marks ? std::vector<std::string>{"Rect Start", "In To The Rect Start", "Rect End"}
                    : std::vector<std::string>{"Rect Start", "Rect End"};
        EXPECT_EQ(t.log.Texts(engine::LogLevel::Info), expected);
        EXPECT_EQ(t.Count("DepthMask"), before + (c.marks ? 1 : 0));
        EXPECT_EQ(t.audio.Clips(), c.marks ? std::vector<std::string>{"munch"} : std::vector<std::string>{});
    }
    t.Frame();
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (o.Name() == "DepthMask" && o.Position().y > -10) {
            EXPECT_EQ(o.Position().z, 0.0f);
        }
    });
}

TEST(Eating, ATapBesideTheCakeGoesToTheEatingRectangle) {
    ConeAndCake t;
    t.StartEating();
    t.log.Clear();
    // Outside both the cake's box and the eating rectangle: the call is logged, but without the
    // inner line that goes with a mark.
    t.TapAt({-5.5f, 1.5f});
    EXPECT_EQ(t.log.Texts(engine::LogLevel::Info), (std::vector<std::string>{"Rect Start", "Rect End"}));
    EXPECT_EQ(t.Cake().count_bite, 0);
}

TEST(Eating, TheFinalButtonLeadsToTheMiniGame) {
    ConeAndCake t;
    t.StartEating();
    for (int i = 0; i < 25; ++i) t.TapAt({-1.0f + 0.08f * i, -1.2f});
    // The button slides in after the 25th bite; TapOn needs it at rest.
    t.Advance(1.6f);
    t.TapOn("Next_Btn_2");
    // Times from the tap: no loading screen at 0.05 s, shown by 0.15 s, still the kitchen at 2.1 s
    // and the mini game by 2.25 s.
    t.Advance(0.05f);
    EXPECT_FALSE(t.Get("Loading_2").ActiveSelf());
    t.Advance(0.1f);
    EXPECT_TRUE(t.Get("Loading_2").ActiveSelf());
    t.Advance(1.95f);  // 2.1 s after the tap
    EXPECT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
    t.Advance(0.15f);
    EXPECT_EQ(t.World().CurrentScene(), "Mini_Game_Scene");
}
