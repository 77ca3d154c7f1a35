/*
 * Plays the baking kitchen in a simulated scene and checks what is shown, enabled and heard as the
 * oven is opened, the cake dropped in, the timer tapped and the cake taken out. The fixture's
 * stage helpers build on one another, so Bake runs CakeIn, which runs OpenTheOven. Helpers that
 * start a step return the moment it began, and the checks are placed at times counted from that
 * moment. Beside the full run, tests cover stray objects, a held drag, repeated taps, the juicer,
 * the countdown and cake choices outside 1 to 3.
 */
#include <climits>
#include <regex>
#include <string>

#include <gtest/gtest.h>

#include "scenes/baking/baking_scene.h"
#include "scenes/baking/cake_collider.h"
#include "scenes/drag/draggable_item.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

const char* const kBaked[] = {"Baked_Round", "Baked_Square", "Baked_Star"};
constexpr Vec2 kOvenWindow{-4.5f, 0.65f};

// The baking kitchen opened with a cake chosen, as the mixing scene leaves it.
struct Baking : SceneTest {
    // The base gets no scene name, so nothing opens before the choice is stored. The cake has to
    // be in GameManager before Open, because the scene starts from that value.
    explicit Baking(int cake = 1) : SceneTest(nullptr) {
        GameManager::Instance().cake = cake;
        Open("Baking_Scene");
    }

    Baking_Scene& Director() { return SceneTest::Director<Baking_Scene>(); }
    Cake_Collider& Collider() { return Get("Oven_Btn").RequireBehaviour<Cake_Collider>(); }
    bool On(const std::string& button) const { return Get(button).RequireButton().enabled; }
    bool Shown(const std::string& sprite) const { return Get(sprite).RequireSprite().visible; }
    // The open door is the same sprite flipped vertically, so the flip serves as the sign of its
    // state.
    bool DoorOpen() const { return Get("Oven_Outer").RequireSprite().flipY; }
    // The drawing order changes with the door: 149 while it stands open, 154 once it has shut on
    // the cake.
    int DoorOrder() const { return Get("Oven_Outer").RequireSprite().order; }
    bool CakeBoxOn() const { return Get("Cake_Move").RequireTriggerBox().enabled; }
    bool Active(const std::string& name) const { return Get(name).ActiveSelf(); }
    // Reads the clip on SoundManager's shared object source. When a step plays several clips
    // there, the tests see the last one.
    std::string ObjectSound() const { return audio.NowPlaying(SoundManager::Instance->Object().Id()); }
    bool Playing(const std::string& source) const { return audio.IsPlaying(Get(source).Id()); }

    // Frames until `seconds` have passed since `from`.
    void Until(double from, double seconds) {
        // The target is an absolute time, so several checks can count from one `from` without
        // their waits adding up: Until(from, 1.58) followed by Until(from, 1.6) advances 0.02 s,
        // not 1.6 s more.
        FramesUntil(from + seconds);
    }
    // Taps a button and returns the moment its sequence started.
    double Tap(const std::string& button) {
        TapOn(button);
        return Time();
    }
    // Carries the cake slowly towards the oven window; returns the moment it touched the
    // oven button's box. Lets go `hold` seconds later.
    double DropTheCake(float hold = 0.2f) {
        // Needs the cake's box on and no collider sequence running; a sequence left over would end
        // the loop below before the cake had moved.
        Vec2 at = PositionOf("Cake_Move");
        Press(at);
        while (Collider().RunningSequences() == 0) {
            at.x -= 0.1f;
            // Height closes a tenth of the remaining gap per step, so a gap of 1.0 becomes 0.9,
            // then 0.81, while x moves on by a steady 0.1.
            at.y += (kOvenWindow.y - at.y) * 0.1f;
            if (at.x < kOvenWindow.x) {
                // ASSERT macros need a function returning void, and this one returns a time, so
                // the failure is recorded and the loop left by hand. It also keeps a cake that
                // never touches from looping forever.
                ADD_FAILURE() << "the cake never reached the oven";
                return Time();
            }
            MoveTo(at);
        }
        // Taken before the hold, so the times that callers count include it: with the default 0.2
        // s, a wait until 3.1 s runs 2.9 s past the release.
        const double touched = Time();
        Advance(hold);
        Release();
        return touched;
    }
    // Door open and the cake's box on.
    void OpenTheOven() { Until(Tap("Oven_Btn"), 1.6); }
    // ... and the cake in, the timer on.
    void CakeIn() {
        // The order matters: the cake's box comes on 1.6 s after the oven press, and before that
        // the cake can't be carried to the oven.
        OpenTheOven();
        Until(DropTheCake(), 3.1);
    }
    // ... and baked, the oven button on again.
    void Bake() {
        CakeIn();
        // The clock button works here because CakeIn waits the 3.1 s after which it is switched
        // on. The oven button returns 5.7 s after this tap.
        Until(Tap("Clock_Bar"), 5.7);
    }
};

// Compares x and y and leaves z out, so a difference in depth alone passes.
void ExpectNear(Vec3 a, Vec3 b, const std::string& what) {
    EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
}

// Prints the logged texts on failure, so the report shows what was logged and not just how many
// entries there were.
void ExpectACleanLog(const SceneTest& t) {
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
}

class BakingEveryCake : public testing::TestWithParam<int> {};

}  // namespace

// The whole kitchen, stage by stage, each opened exactly when its step says.
TEST_P(BakingEveryCake, EveryStageOpensOnTime) {
    const int kind = GetParam();
    Baking t{kind};
    t.Frame();
    // The choice counts from 1 and the array from 0: for kind 2, index 1 (Baked_Square) must be
    // active and the other two inactive.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(t.Active(kBaked[i]), i == kind - 1) << kBaked[i];
    // Oven closed.
    EXPECT_TRUE(t.On("Oven_Btn"));
    EXPECT_TRUE(t.Shown("Indicator_Ovene"));
    EXPECT_TRUE(t.Shown("Oven_Full_Glow_Green"));
    EXPECT_FALSE(t.CakeBoxOn());
    EXPECT_FALSE(t.On("Clock_Bar"));
    for (const char* hidden : {"Indicator_Cake", "Indicator_timer", "Oven_Full_Glow_Red", "active_cake"})
        EXPECT_FALSE(t.Shown(hidden)) << hidden;
    EXPECT_TRUE(t.Shown("Demo_Mould"));
    EXPECT_TRUE(t.Active("Red_Light"));
    EXPECT_FALSE(t.Active("Green_Light_Anim"));
    EXPECT_GT(t.Get("Good_Btn").Position().x, 7.5f) << "out of view";
    EXPECT_FALSE(t.Active("Loading"));
    EXPECT_FALSE(t.DoorOpen());

    // Oven open: the door at once, the cake 1.6 s after the press.
    double from = t.Tap("Oven_Btn");
    t.Until(from, 0.1);
    EXPECT_TRUE(t.DoorOpen());
    EXPECT_FALSE(t.On("Oven_Btn"));
    EXPECT_FALSE(t.Shown("Indicator_Ovene"));
    EXPECT_FALSE(t.Shown("Oven_Full_Glow_Green"));
    EXPECT_EQ(t.ObjectSound(), "success_chime") << "object sound 5 last";
    EXPECT_TRUE(t.Playing("Oven_Door_Sound"));
    // Steps are pinned from both sides: still off at 1.58 s, on at 1.6 s. At 60 frames a second
    // the gap of 0.02 s is little more than one frame, so a step that comes early or late fails.
    t.Until(from, 1.58);
    EXPECT_FALSE(t.CakeBoxOn());
    t.Until(from, 1.6);
    EXPECT_TRUE(t.CakeBoxOn());
    EXPECT_TRUE(t.Shown("Indicator_Cake"));
    EXPECT_EQ(t.DoorOrder(), 149);

    // Cake in oven: in 1.5 s, the door shut behind it, the timer 3.1 s after the drop.
    from = t.DropTheCake();
    t.Until(from, 0.1);
    EXPECT_FALSE(t.CakeBoxOn());
    EXPECT_FALSE(t.Shown("Indicator_Cake"));
    EXPECT_EQ(t.ObjectSound().rfind("click_", 0), 0u) << "the click is the last of the four";
    t.Until(from, 1.6);
    ExpectNear(t.Get("Cake_Move").LocalPosition(), {-2.5036f, -0.45f, 0}, "in the oven");
    // The cake is shrunk as it goes in; the same scale is expected when the finger stays on it,
    // and 1.0 again once it is out on the counter.
    EXPECT_NEAR(t.Get("Cake_Move").LocalScale().x, 0.2956433f, 1e-5f);
    EXPECT_FALSE(t.DoorOpen());
    EXPECT_EQ(t.DoorOrder(), 154);
    EXPECT_TRUE(t.Playing("Cake_In_Sound"));
    t.Until(from, 3.08);
    EXPECT_FALSE(t.On("Clock_Bar"));
    t.Until(from, 3.1);
    EXPECT_TRUE(t.On("Clock_Bar"));
    EXPECT_TRUE(t.Shown("Indicator_timer"));

    // Baking: lights, ticking, the cake baked inside, the oven button 5.7 s after the tap.
    from = t.Tap("Clock_Bar");
    t.Until(from, 0.1);
    EXPECT_FALSE(t.On("Clock_Bar"));
    EXPECT_TRUE(t.Active("Green_Light_Anim"));
    EXPECT_FALSE(t.Active("Red_Light"));
    EXPECT_TRUE(t.Get("Clock_Active").RequireAnimator().enabled);
    EXPECT_TRUE(t.Playing("Timer_Tick_Sound"));
    // The countdown display is looked for one frame later than the lights and the ticking.
    t.Frame();
    EXPECT_TRUE(t.Active("Countdown_Display"));
    t.Until(from, 1.2);
    EXPECT_TRUE(t.Shown("Oven_Full_Glow_Red"));
    EXPECT_FALSE(t.Shown("Indicator_timer"));
    t.Until(from, 4.18);
    // Mould and baked cake change places between these two checks, while the door is still shut,
    // so the cake is already done when the door opens at 5.7 s.
    EXPECT_TRUE(t.Shown("Demo_Mould"));
    t.Until(from, 4.2);
    EXPECT_FALSE(t.Shown("Demo_Mould"));
    EXPECT_TRUE(t.Shown("active_cake"));
    t.Until(from, 5.68);
    EXPECT_FALSE(t.On("Oven_Btn"));
    EXPECT_TRUE(t.Playing("Timer_Tick_Sound"));
    t.Until(from, 5.7);
    EXPECT_TRUE(t.On("Oven_Btn"));
    EXPECT_TRUE(t.Shown("Indicator_Ovene"));
    EXPECT_TRUE(t.DoorOpen());
    EXPECT_EQ(t.DoorOrder(), 149);
    EXPECT_FALSE(t.Playing("Timer_Tick_Sound"));
    EXPECT_TRUE(t.Playing("Oven_Ready_Sound"));
    EXPECT_FALSE(t.Get("Clock_Active").RequireAnimator().enabled);
    EXPECT_NEAR(t.Get("active_cake").LocalScale().x, 0.7f, 1e-5f);
    // Two formats meet here: the last counting frame still writes two decimals, and the next
    // frame, which finds the time used up, writes the whole number.
    EXPECT_EQ(t.Director().text->text, "0.00") << "the countdown runs out as the cake comes out";
    t.Frame();
    EXPECT_EQ(t.Director().text->text, "0");

    // Baked: the cake comes out, the good button 1.2 s after the second press.
    from = t.Tap("Oven_Btn");
    t.Until(from, 0.1);
    EXPECT_EQ(t.ObjectSound(), "whoosh") << "object sound 9 last";
    t.Until(from, 1.18);
    EXPECT_TRUE(t.DoorOpen());
    // Local coordinates, unlike the world position checked at the start: zero is where the button
    // waits, and by 2.75 s it has slid to -5.65, -0.58.
    EXPECT_EQ(t.Get("Good_Btn").LocalPosition(), (Vec3{0, 0, 0}));
    t.Until(from, 1.2);
    EXPECT_FALSE(t.DoorOpen());
    EXPECT_TRUE(t.Active("Red_Light"));
    EXPECT_FALSE(t.Active("Green_Light_Anim"));
    t.Until(from, 2.75);
    ExpectNear(t.Get("Good_Btn").LocalPosition(), {-5.65f, -0.58f, 0}, "good button in");
    EXPECT_EQ(t.Get("Clock_Active").LocalScale().x, 0.0f);
    ExpectNear(t.Get("Cake_Move").LocalPosition(), {0, 0, 0}, "out on the counter");
    EXPECT_FLOAT_EQ(t.Get("Cake_Move").LocalScale().x, 1.0f);
    // The cake chosen at the start must still be the one showing after the trip through the oven.
    EXPECT_TRUE(t.Active(kBaked[kind - 1]));

    // Leaving: the overlay, then the topping scene 5.2 s after the tap.
    from = t.Tap("Good_Btn");
    t.Until(from, 0.1);
    EXPECT_TRUE(t.Active("Loading"));
    t.Until(from, 5.18);
    EXPECT_EQ(t.World().CurrentScene(), "Baking_Scene");
    t.Until(from, 5.2);
    EXPECT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
    // Checked last so that it covers the whole run, the change of scene included.
    ExpectACleanLog(t);
}

// Names each run after its cake. The values must stay within 1 to 3, since the name is looked up
// at param - 1.
INSTANTIATE_TEST_SUITE_P(Baking, BakingEveryCake, testing::Values(1, 2, 3),
                         [](const auto& info) { return std::string(kBaked[info.param - 1]); });

TEST(Baking, AnythingButTheCakeOnTheOvenButtonDoesNothing) {
    Baking t;
    t.OpenTheOven();
    auto stray = t.World().NewObject("Spoon");
    // Placed right on the oven window with a box of its own, so it touches the oven button's box
    // without being dragged.
    stray->SetLocalPosition({kOvenWindow.x, kOvenWindow.y, 0});
    stray->AddTriggerBox().size = {0.5f, 0.5f};
    t.World().AddToScene(stray);
    t.Frame();
    EXPECT_EQ(t.Collider().RunningSequences(), 1) << "the entry is looked at";
    // Longer than the 3.1 s a real cake needs to bring the timer on, so any effect of the stray
    // object would have shown by now.
    t.Advance(3.5f);
    EXPECT_EQ(t.Collider().RunningSequences(), 0);
    EXPECT_TRUE(t.Get("Spoon").RequireTriggerBox().enabled);
    EXPECT_EQ(t.Get("Spoon").LocalPosition(), (Vec3{kOvenWindow.x, kOvenWindow.y, 0}));
    EXPECT_TRUE(t.Shown("Indicator_Cake"));
    EXPECT_TRUE(t.DoorOpen());
    EXPECT_EQ(t.DoorOrder(), 149);
    EXPECT_FALSE(t.On("Clock_Bar"));
    EXPECT_FALSE(t.Shown("Indicator_timer"));
    // Looks at the end of the history: opening the door finished with this chime, so any later
    // clip would have taken its place.
    EXPECT_EQ(t.audio.History().back().clip, "success_chime") << "nothing played since the door opened";
}

// Until the door is open the cake is not to be picked up.
TEST(Baking, TheCakeStaysOnTheCounterUntilTheDoorIsOpen) {
    Baking t;
    const Vec3 start = t.Get("Cake_Move").Position();
    // The finger goes down on the cake and travels to the oven, and the checks come before it
    // lifts. With the cake's box off the press has nothing to take hold of.
    t.DragTo("Cake_Move", kOvenWindow, 0.5f, false);
    ExpectNear(t.Get("Cake_Move").Position(), start, "not carried");
    EXPECT_EQ(t.Collider().RunningSequences(), 0);
    t.Release();
}

// A child who keeps a finger on the cake once it is in, and then lets go somewhere else,
// still finds it in the oven.
TEST(Baking, ACakeHeldOnAfterTheDropStaysInTheOven) {
    Baking t;
    t.OpenTheOven();
    Vec2 at = t.PositionOf("Cake_Move");
    t.Press(at);
    // Runs until the collider reacts. Height is left alone here, and the assertion ends the test
    // if x reaches the window at -4.5 without a touch.
    while (t.Collider().RunningSequences() == 0) {
        at.x -= 0.1f;
        ASSERT_GT(at.x, kOvenWindow.x) << "the cake never reached the oven";
        t.MoveTo(at);
    }
    t.Advance(0.2f);
    // The behaviour that carries the cake is gone within 0.2 s of the touch, which is why the
    // moves that follow can't pull it back out.
    EXPECT_EQ(t.Get("Cake_Move").GetBehaviour<DraggableItem>(), nullptr);
    // The finger moves a little in each frame, from y -2.0 up to -0.81, so a cake still tied to it
    // would visibly follow.
    for (int i = 0; i < 120; ++i) t.MoveTo({3.0f, -2.0f + 0.01f * i});  // 2 s, far off
    t.Release();
    // With the 0.2 s hold and the 2 s of moves this makes 3.2 s since the touch, just past the 3.1
    // s at which the timer comes on.
    t.Advance(1.0f);
    ExpectNear(t.Get("Cake_Move").LocalPosition(), {-2.5036f, -0.45f, 0}, "still in the oven");
    EXPECT_NEAR(t.Get("Cake_Move").LocalScale().x, 0.2956433f, 1e-5f);
    EXPECT_TRUE(t.On("Clock_Bar"));
}

struct SecondTapCase {
    // Becomes the end of the test's name; `button` is the scene object that gets tapped.
    const char* what;
    const char* button;
};

class BakingSecondTap : public testing::TestWithParam<SecondTapCase> {};

// Each button goes off 0.1 s after its tap, and tapping it then starts nothing.
TEST_P(BakingSecondTap, TheButtonGoesOffAndASecondTapStartsNothing) {
    Baking t;
    const std::string button = GetParam().button;
    // The clock button is off until the cake is in. The oven button needs no preparation.
    if (button == "Clock_Bar") t.CakeIn();
    const double from = t.Tap(button);
    EXPECT_EQ(t.Director().RunningSequences(), 1);
    t.Until(from, 0.08);
    EXPECT_TRUE(t.On(button));
    t.Until(from, 0.1);
    EXPECT_FALSE(t.On(button));
    t.TapOn(button);
    t.Frame();
    EXPECT_EQ(t.Director().RunningSequences(), 1) << "only the first run";
    // Runs past the longest sequence here, the 5.7 s bake, so a second run would have had time to
    // show itself.
    t.Advance(7.0f);
    // One in both cases: the oven case presses it directly, the timer case pressed it once inside
    // CakeIn.
    EXPECT_EQ(t.Director().oven, 1);
    const std::string clip = button == "Oven_Btn" ? "oven_door" : "timer_tick";
    int plays = 0;
    // The comparison adds 1 for a matching clip and 0 otherwise. A single play shows that the
    // sequence ran once.
    for (const auto& p : t.audio.History()) plays += p.clip == clip;
    EXPECT_EQ(plays, 1) << clip;
    ExpectACleanLog(t);
}

INSTANTIATE_TEST_SUITE_P(Baking, BakingSecondTap,
                         testing::Values(SecondTapCase{"OvenButton", "Oven_Btn"},
                                         SecondTapCase{"Timer", "Clock_Bar"}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(Baking, AfterTheSecondPressTheOvenButtonNeverComesBack) {
    Baking t;
    t.Bake();
    t.Until(t.Tap("Oven_Btn"), 0.1);
    EXPECT_EQ(t.Director().oven, 2);
    // Covers 10 s in half-second steps and taps again after each check, so neither waiting nor
    // tapping may bring the button back or raise the count.
    for (int i = 0; i < 20; ++i) {
        t.Advance(0.5f);
        EXPECT_FALSE(t.On("Oven_Btn")) << "after " << (i + 1) * 0.5 << " s";
        t.TapOn("Oven_Btn");
    }
    EXPECT_EQ(t.Director().oven, 2);
    EXPECT_FALSE(t.Shown("Indicator_Ovene"));
    ExpectNear(t.Get("Cake_Move").LocalPosition(), {0, 0, 0}, "the cake stays out");
}

TEST(Baking, TheJuicerWorksBeforeDuringAndAfterBaking) {
    Baking t;
    engine::Animator& lid = t.Get("juicer top").RequireAnimator();
    auto tapTheJuicer = [&](const char* when) {
        // Switched off by hand and the sound history emptied, so what is found afterwards must
        // come from this tap and not from an earlier one.
        lid.enabled = false;
        t.audio.Clear();
        t.TapOn("Juicer");
        t.Advance(0.1f);
        EXPECT_TRUE(lid.enabled) << when;
        // Guards the back() below, which needs at least one entry. Inside the lambda a failed
        // assertion leaves the lambda, not the whole test.
        ASSERT_FALSE(t.audio.History().empty()) << when;
        EXPECT_EQ(t.audio.History().back().clip.rfind("click_", 0), 0u) << when;
    };
    tapTheJuicer("before");
    t.CakeIn();
    const double from = t.Tap("Clock_Bar");
    t.Until(from, 2.0);
    tapTheJuicer("during");
    // Still counted from the clock tap, so the juicer tap in between doesn't delay the second oven
    // press.
    t.Until(from, 5.7);
    t.Until(t.Tap("Oven_Btn"), 3.0);
    tapTheJuicer("after");
    t.TapOn("Juicer");
    t.TapOn("Juicer");
    t.Advance(0.2f);
    EXPECT_EQ(t.Director().oven, 2) << "the juicer leaves the oven alone";
    ExpectACleanLog(t);
}

TEST(Baking, AStoppedCountdownIsShownButStandsStill) {
    Baking t;
    t.CakeIn();
    // Set before the tap, so the countdown is already halted when the bake begins. Text and time
    // are kept to compare with later.
    t.Director().stop = true;
    const std::string shown = t.Director().text->text;
    const float left = t.Director().timeLeft;
    const double from = t.Tap("Clock_Bar");
    t.Until(from, 0.2);
    EXPECT_TRUE(t.Active("Countdown_Display"));
    // Well past the 5.7 s bake: the bake's own sequence goes on and ends the ticking although the
    // countdown never moved.
    t.Until(from, 8.0);
    EXPECT_EQ(t.Director().text->text, shown);
    EXPECT_EQ(t.Director().timeLeft, left);
    EXPECT_FALSE(t.Playing("Timer_Tick_Sound")) << "the bake stops the ticking all the same";
}

TEST(Baking, TheCountdownRunsInTwoDecimalsAndEndsOnTheWholeNumber) {
    Baking t;
    t.CakeIn();
    ASSERT_FALSE(t.Director().stop) << "the scene lets the countdown run";
    EXPECT_FALSE(t.Active("Countdown_Display"));
    const double from = t.Tap("Clock_Bar");
    const std::regex twoDecimals(R"(\d+\.\d\d)");
    float last = t.Director().timeLeft;
    while (t.Director().timeLeft > 0) {
        // Bounds the loop, since a countdown that stood still would otherwise keep it running
        // forever.
        ASSERT_LT(t.Time(), from + 6.0) << "the countdown never ran out";
        t.Frame();
        const std::string& shown = t.Director().text->text;
        // The text isn't checked until the time has first changed, because until then it still
        // holds what the scene began with.
        if (t.Director().timeLeft == last) continue;  // before the first step
        EXPECT_TRUE(std::regex_match(shown, twoDecimals)) << shown;
        EXPECT_LT(t.Director().timeLeft, last);
        last = t.Director().timeLeft;
        // The last 0.05 s, about three frames, are left out: the bake ends at nearly the same
        // moment and may switch off sound and light first.
        if (t.Director().timeLeft > 0.05f) {
            EXPECT_TRUE(t.Playing("Timer_Tick_Sound"));
            EXPECT_TRUE(t.Active("Green_Light_Anim"));
        }
    }
    t.Frame();  // the frame that sees it at zero
    EXPECT_EQ(t.Director().text->text, "0");
    EXPECT_TRUE(t.Director().stop);
    EXPECT_FALSE(t.Playing("Timer_Tick_Sound"));
    EXPECT_FALSE(t.Active("Green_Light_Anim"));
    EXPECT_TRUE(t.Active("Red_Light"));
    // The countdown and the bake sequence are timed separately, so they may differ by 0.04 s, a
    // little over two frames.
    EXPECT_NEAR(t.Time() - from, 5.7, 0.04) << "zero as the cake comes out";
    const float stoppedAt = t.Director().timeLeft;
    t.Advance(1.0f);
    EXPECT_EQ(t.Director().timeLeft, stoppedAt);
    EXPECT_EQ(t.Director().text->text, "0");
}

TEST(Baking, TheCountdownTextNeverShowsAMinus) {
    const struct {
        float seconds;
        const char* running;
        const char* runOut;
    } cases[] = {{5.6f, "5.60", "6"}, {0.004f, "0.00", "0"}, {-0.004f, "0.00", "0"}, {-0.016f, "0.00", "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Baking_Scene::Running(c.seconds), c.running) << c.seconds;
        EXPECT_EQ(Baking_Scene::RunOut(c.seconds), c.runOut) << c.seconds;
    }
}

class BakingOddChoice : public testing::TestWithParam<int> {};

// A scene opened on its own, or a stored choice gone wrong: one line says so, and the child
// bakes the first cake.
TEST_P(BakingOddChoice, LogsOneErrorNamingTheValueAndShowsTheFirstCake) {
    const int chosen = GetParam();
    Baking t{chosen};
    t.Frame();
    // An assertion and not an expectation, because the next check reads the first entry and needs
    // it to exist.
    ASSERT_EQ(t.log.Count(engine::LogLevel::Error), 1) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
    EXPECT_NE(t.log.Texts(engine::LogLevel::Error)[0].find("GameManager.cake is " + std::to_string(chosen)),
              std::string::npos)
        << t.log.Texts(engine::LogLevel::Error)[0];
    EXPECT_TRUE(t.Active(kBaked[0]));
    EXPECT_FALSE(t.Active(kBaked[1]));
    EXPECT_FALSE(t.Active(kBaked[2]));
    // Plays on to the end of the bake to show that the fallback cake works, and that the error
    // isn't logged again on the way.
    t.Bake();
    EXPECT_TRUE(t.On("Oven_Btn")) << "the kitchen plays on";
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// 0 and 4 lie just outside the valid 1 to 3; the int limits catch arithmetic on the choice that
// would overflow.
INSTANTIATE_TEST_SUITE_P(Baking, BakingOddChoice, testing::Values(0, 4, -1, INT_MIN, INT_MAX),
                         [](const auto& info) {
                             const int v = info.param;
                             // Test names can't hold a minus sign, so -1 becomes Minus1. The value
                             // is widened before it is negated because -INT_MIN doesn't fit in an
                             // int; as a long long it gives Minus2147483648.
                             return v < 0 ? "Minus" + std::to_string(-(static_cast<long long>(v))) : std::to_string(v);
                         });
