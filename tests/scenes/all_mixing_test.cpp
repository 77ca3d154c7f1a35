/*
 * Plays the mixing scene the way a child would, with simulated presses, drags and taps, and checks
 * what the bowl does and on which frame. The table of links holds the drags in the order the scene
 * unlocks them; the fixture opens the scene and plays along that table up to the point a test
 * wants to examine. An item counts as taken when the bowl's burst of stars plays, and the waits
 * and timings are measured from that frame. The order and the waits matter, because an item
 * dragged before its box is on is not taken.
 */
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "scenes/all_mixing/crush_all_mixing_coll.h"
#include "scenes/drag/drag.h"
#include "scenes/drag/drag1.h"
#include "shell/sound_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kFrame = SceneTest::kFrame;

// One link of the kitchen's chain, as the child plays it: tap a cap first where there is one,
// drag the item until the bowl takes it, then wait until the next item is ready.
struct Link {
    const char* drag;     // what the finger drags
    Vec2 dropAt;          // where it is taken
    const char* cap;      // tapped first, or nullptr
    // Counted from the arrival, not from the release, so PlayLink takes off the time already
    // spent. The values sit slightly above the times in the timing cases: sugar is in place 4.4 s
    // after the salt arrives, and the salt's link waits 4.5 s.
    float readyAfter;     // seconds from arrival until the next item is in reach
};
constexpr Vec2 kBowl{0.6f, -1.1f};
constexpr Vec2 kMixerOverBowl{1.0f, 0.3f};  // the beaters then hang in the bowl
// The order is part of the contract: PlayUntil walks it from the front, and the first test uses
// the positions directly, with the plate at 0, the eggs at 1 to 3 and the salt at 4.
const std::vector<Link> kChain = {
    {"Plate_Biscuitee_Anim", kBowl, nullptr, 2.4f},
    {"Egg_Plate_1", kBowl, nullptr, 2.1f},
    {"Egg_Plate_2", kBowl, nullptr, 2.1f},
    {"Egg_Plate_3", kBowl, nullptr, 2.7f},
    {"Salt_Bottle", kBowl, nullptr, 4.5f},
    {"Sugar_Bottle", kBowl, nullptr, 4.5f},
    {"Flour_Box", kBowl, nullptr, 9.1f},
    {"Vanilla_Bottle", kBowl, "Vanilla_Bottle_Cap", 10.1f},
    {"Juice_Bottle", kBowl, "Juice_Bottle_Cap", 10.1f},
    {"Mixture_Machine", kMixerOverBowl, nullptr, 7.8f},
};

// The tests create this as a local object instead of using TEST_F, so a loop can start each pass
// with a freshly opened scene.
struct AllMixing : SceneTest {
    AllMixing() : SceneTest("Butter_All_Mixing_Scene_4") {}

    Crush_All_Mixing_Coll& Bowl() { return Director<Crush_All_Mixing_Coll>(); }
    // A running total over the life of the scene, so callers keep an earlier value and compare
    // against it.
    int Arrivals() const { return Get("Bowl_Stars").RequireParticleEffect().timesPlayed; }
    bool Shown(const std::string& name) const { return Get(name).RequireSprite().visible; }
    bool BoxOn(const std::string& name) const { return Get(name).RequireTriggerBox().enabled; }
    int Played(const std::string& clip) const {
        // One local copy gives begin and end from the same container.
        const auto clips = audio.Clips();
        return static_cast<int>(std::count(clips.begin(), clips.end(), clip));
    }
    Vec3 Local(const std::string& name) const { return Get(name).LocalPosition(); }

    // Drags `item` to `to` and holds it there until the bowl takes it (its burst of stars), then
    // lets go. Returns the time of that frame, or a negative number when nothing took it.
    double BringIn(const std::string& item, Vec2 to, float hold = 0.5f) {
        // Read before the press, so that stars from earlier items do not count as this arrival.
        const int before = Arrivals();
        // Kept fixed for the whole drag: the item follows the finger, and reading its position
        // again would bend the path.
        const Vec2 from = PositionOf(item);
        Press(from);
        double arrived = -1;
        const int steps = 12;
        // The first 12 steps travel and the remaining ones are the hold. The loop ends at the
        // first burst, which can come before the finger reaches the target.
        for (int i = 1; i <= steps + static_cast<int>(hold / kFrame) && arrived < 0; ++i) {
            // Step 3 of 12 gives t = 0.25, a quarter of the way; from step 12 on t stays at 1 and
            // the finger rests on the target.
            const float t = std::min(1.0f, static_cast<float>(i) / steps);
            MoveTo({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
            if (Arrivals() > before) arrived = Time();
        }
        // Also reached when nothing took the item, so the finger is never left down for the next
        // gesture.
        Release();
        return arrived;
    }
    // Plays on along the chain up to (not including) the link that drags `stop`.
    void PlayUntil(const std::string& stop) {
        // Goes on from where the last call stopped. PlayUntil("Egg_Plate_2") plays links 0 and 1;
        // a later PlayUntil("Sugar_Bottle") then plays 2, 3 and 4. A name that is misspelled or
        // already passed matches nothing, and the chain is played to its end.
        for (; played_ < kChain.size() && stop != kChain[played_].drag; ++played_) PlayLink(kChain[played_]);
    }
    double PlayLink(const Link& link) {
        if (link.cap) {
            TapOn(link.cap);
            // The bottle's box comes on between 0.1 and 0.2 s after the tap, so a drag started at
            // once would not pick the bottle up.
            Advance(0.3f);
        }
        const double arrived = BringIn(link.drag, link.dropAt);
        EXPECT_GE(arrived, 0) << link.drag << " was not taken by the bowl";
        // The release has already used time since the arrival; taking it off makes the wait end
        // readyAfter seconds after the arrival itself.
        Advance(link.readyAfter - static_cast<float>(Time() - arrived));
        return arrived;
    }
    // Index of the next link for PlayUntil. Calling PlayLink or BringIn directly does not move it,
    // so a test that mixes them must not expect PlayUntil to skip what it played by hand.
    size_t played_ = 0;
    using SceneTest::FramesUntil;
    // Frames from now until `ready` holds, at most `limit` seconds.
    int FramesUntil(const std::function<bool()>& ready, float limit) {
        // The condition is tested before the first frame, so 0 means it already held. The two
        // extra frames absorb the rounding of limit / kFrame; running out gives -1.
        for (int frames = 0; frames <= static_cast<int>(limit / kFrame) + 2; ++frames) {
            if (ready()) return frames;
            Frame();
        }
        return -1;
    }
};

// Compares local x and y within 1e-4; z is not checked.
void ExpectAt(const AllMixing& t, const std::string& name, Vec2 local, const std::string& when) {
    const Vec3 p = t.Local(name);
    EXPECT_NEAR(p.x, local.x, 1e-4f) << name << " " << when;
    EXPECT_NEAR(p.y, local.y, 1e-4f) << name << " " << when;
}

}  // namespace

TEST(AllMixing, TheChainFromTheBowlToOkOpensOneItemAtATimeAndOkLoadsTheBakingFivePointOneSecondsLater) {
    AllMixing t;
    EXPECT_TRUE(t.Shown("Indicator_Plate")) << "the first thing to do is pointed at";
    for (const char* locked : {"Egg_Plate_1", "Egg_Plate_2", "Egg_Plate_3", "Vanilla_Bottle", "Juice_Bottle"})
        EXPECT_FALSE(t.BoxOn(locked)) << locked;

    t.PlayLink(kChain[0]);
    EXPECT_TRUE(t.Get("Bowl_Butter_Crumbs").ActiveSelf());
    EXPECT_EQ(t.Find("Plate_Biscuitee_Anim")->GetBehaviour<Drag>(), nullptr);
    EXPECT_GT(t.Get("Plate_Biscuitee_Anim").Position().x, 7.5f) << "the empty bowl has left";
    EXPECT_TRUE(t.Shown("Indicator_Egg"));
    EXPECT_TRUE(t.Shown("Egg_Plate_Glow"));

    for (int egg = 1; egg <= 3; ++egg) {
        EXPECT_TRUE(t.BoxOn("Egg_Plate_" + std::to_string(egg)));
        t.PlayLink(kChain[egg]);
        EXPECT_EQ(t.Bowl().Count(), egg);
        EXPECT_TRUE(t.Shown("Down_Egg_Active_" + std::to_string(egg)));
        EXPECT_FALSE(t.Shown("Egg_Plate_" + std::to_string(egg)));
    }
    EXPECT_LT(t.Get("Egg_Plate").Position().x, -7.5f) << "the egg plate has made way";
    EXPECT_FALSE(t.Shown("Egg_Plate_Glow"));
    EXPECT_TRUE(t.Shown("Salt_Bottle_Glow"));

    // Links 0 to 3 were played above, so this runs from the salt to the mixer.
    for (size_t i = 4; i < kChain.size(); ++i) t.PlayLink(kChain[i]);
    EXPECT_TRUE(t.Get("Salt_Active").ActiveSelf());
    EXPECT_TRUE(t.Get("Sugar_Active").ActiveSelf());
    for (const auto& [layer, size] : {std::pair{"flour_Active", 1.0f}, {"vanila_Active", 1.0f},
                                      {"juice_Active", 0.9f}, {"All_Mixing_Anim", 0.9f}}) {
        EXPECT_FLOAT_EQ(t.Get(layer).LocalScale().x, size) << layer;
        EXPECT_FLOAT_EQ(t.Get(layer).LocalScale().y, size) << layer;
    }
    // The absolute value accepts an exit on either side of the screen.
    for (const char* gone : {"Salt_Bottle", "Sugar_Bottle", "Flour_Box", "Vanilla_Bottle", "Juice_Bottle"})
        EXPECT_GT(std::fabs(t.Get(gone).Position().x), 7.5f) << gone << " is put away";
    ExpectAt(t, "Good_Btn", {-4.65f, -1.0f}, "after the mixing");
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));

    t.ExpectOkLoads("Butter_All_Mixing_Scene_4", "Baking_Scene");
}

// From an item's arrival: when the next thing's hint shows, and when the next item is in place.
struct TimingCase {
    const char* item;
    const char* hint;  // a sprite, or the OK button's start of its slide
    float hintAt;
    const char* next;
    Vec2 place;
    float placeAt;
};

class AllMixingTiming : public testing::TestWithParam<TimingCase> {};

// Plays the item's link by hand instead of through PlayLink, which would wait past the frames
// being measured. It counts frames to the hint, then checks that the next item is still moving two
// frames before its time and in place at that time.
TEST_P(AllMixingTiming, NextHintAndNextItemComeOnTheFrame) {
    const TimingCase c = GetParam();
    AllMixing t;
    t.PlayUntil(c.item);
    // The result is dereferenced unchecked, so a case's item must be the drag name of a link.
    // Building a string makes this a comparison of text, not of pointers.
    const Link& link = *std::find_if(kChain.begin(), kChain.end(), [&](const Link& l) { return c.item == std::string(l.drag); });
    if (link.cap) {
        t.TapOn(link.cap);
        t.Advance(0.3f);
    }
    // Taken before the arrival. It serves as the button's resting place in the hint check, so a
    // case whose hint is Good_Btn must name Good_Btn as its next item too.
    const Vec3 start = t.Local(c.next);
    ASSERT_GE(t.BringIn(c.item, link.dropAt), 0);
    // BringIn returns in the arrival frame, before the release; the release is the frame after.
    const int hintFrame = static_cast<int>(std::lround(c.hintAt / kFrame));
    // Good_Btn has no hint sprite to wait for; its first movement away from the start position
    // counts instead.
    const auto hinted = [&] {
        if (std::string(c.hint) == "Good_Btn") return !(t.Local("Good_Btn") == start);
        return t.Shown(c.hint);
    };
    // The added 1 is the release frame, which BringIn spent after the arrival and before this
    // count began.
    const int frames = 1 + t.FramesUntil(hinted, c.hintAt + 1.0f);
    EXPECT_EQ(frames, hintFrame) << c.hint << " after " << c.item;
    EXPECT_NE(t.Local(c.next).x, c.place.x) << c.next << " is still on its way";
    // Stops two frames before the place time. For the salt that is 4.4 - 4.1 = 0.3 s after the
    // hint, less two frames.
    t.Advance(c.placeAt - c.hintAt - 2 * kFrame);
    // Looks at x alone, so the next item has to be travelling sideways at this point.
    EXPECT_GT(std::fabs(t.Local(c.next).x - c.place.x), 1e-4f) << c.next << " two frames early";
    t.Advance(2 * kFrame);
    ExpectAt(t, c.next, c.place, "in place");
}

// The item becomes the test's name, so it must be unique among the cases and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    AllMixing, AllMixingTiming,
    testing::Values(TimingCase{"Salt_Bottle", "Sugar_Bottle_Glow", 4.1f, "Sugar_Bottle", {-3.09f, 0.5f}, 4.4f},
                    TimingCase{"Sugar_Bottle", "Flour_Box_Glow", 4.1f, "Flour_Box", {-3.19f, -0.24f}, 4.4f},
                    TimingCase{"Flour_Box", "Indicator_Vanilla_Cap", 8.5f, "Vanilla_Bottle", {5.77f, -1.42f}, 9.0f},
                    TimingCase{"Vanilla_Bottle", "Indicator_Vanilla_Cap", 9.5f, "Juice_Bottle", {5.77f, -1.42f}, 10.0f},
                    TimingCase{"Juice_Bottle", "Indicator_Plate", 9.5f, "Mixture_Machine", {4.48f, 1.03f}, 10.0f},
                    TimingCase{"Mixture_Machine", "Good_Btn", 6.21f, "Good_Btn", {-4.65f, -1.0f}, 7.71f}),
    [](const auto& info) { return std::string(info.param.item); });

// Items whose box is still off: dropped into the bowl, nothing happens and they go back.
struct LockedCase {
    const char* name;
    // Play stops before this link, including its cap tap, so naming the bottle itself leaves it
    // closed.
    const char* playUntil;
    const char* item;
};

class AllMixingLocked : public testing::TestWithParam<LockedCase> {};

TEST_P(AllMixingLocked, AnItemWhoseBoxIsStillOffDoesNothingInTheBowl) {
    const LockedCase c = GetParam();
    AllMixing t;
    t.PlayUntil(c.playUntil);
    const Vec3 home = t.Get(c.item).Position();
    const int arrivals = t.Arrivals(), eggs = t.Bowl().Count();
    // From here on the history holds only sounds caused by the attempt.
    t.audio.Clear();
    EXPECT_LT(t.BringIn(c.item, kBowl), 0);
    t.Advance(1.0f);
    // BringIn watches only until its hold ends; this also covers a burst in the second after it.
    EXPECT_EQ(t.Arrivals(), arrivals);
    EXPECT_EQ(t.Bowl().Count(), eggs);
    // The message is evaluated only when the check fails, so the first entry is never read from an
    // empty history.
    EXPECT_TRUE(t.audio.History().empty()) << t.audio.History()[0].clip;
    EXPECT_EQ(t.Get(c.item).Position(), home) << "no box: the finger never held it";
}

// The first case stops at link 0, so nothing has been played and the plate has not yet landed.
INSTANTIATE_TEST_SUITE_P(AllMixing, AllMixingLocked,
                         testing::Values(LockedCase{"FirstEggBeforeTheBowlLanded", "Plate_Biscuitee_Anim", "Egg_Plate_1"},
                                         LockedCase{"NextEgg", "Egg_Plate_2", "Egg_Plate_3"},
                                         LockedCase{"ClosedVanilla", "Vanilla_Bottle", "Vanilla_Bottle"},
                                         LockedCase{"ClosedJuice", "Juice_Bottle", "Juice_Bottle"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AllMixing, AnItemBroughtASecondTimeDoesNothing) {
    AllMixing t;
    t.PlayUntil("Egg_Plate_2");
    ASSERT_EQ(t.Bowl().Count(), 1);
    EXPECT_LT(t.BringIn("Egg_Plate_1", kBowl), 0) << "the cracked egg's box is off";
    // Continues with eggs 2 and 3 and the salt; the count of 3 at the end therefore comes from one
    // crack per egg.
    t.PlayUntil("Sugar_Bottle");
    // Put the used salt back over the bowl by hand: its box stays off, so no second pour.
    const int arrivals = t.Arrivals();
    t.Get("Salt_Bottle").SetPosition({kBowl.x, kBowl.y, 0});
    t.Advance(1.0f);
    EXPECT_EQ(t.Arrivals(), arrivals);
    EXPECT_FALSE(t.Get("Salt_Anim").ActiveSelf());
    EXPECT_EQ(t.Bowl().Count(), 3);
}

// The two eggs overlap: when the first egg's 2 s end, the second has been in the bowl for only
// about 1.5 s, but the count is already 2. The row shown follows the count at that moment, so row
// 2 appears and row 1 is skipped.
TEST(AllMixing, EachEggsRowFollowsTheCountWhenItsTwoSecondsAreUp) {
    AllMixing t;
    t.PlayUntil("Egg_Plate_1");
    // Normally this box stays off until the first egg's wait is over.
    t.Get("Egg_Plate_2").RequireTriggerBox().enabled = true;  // as if the child were quicker than the chain
    ASSERT_GE(t.BringIn("Egg_Plate_1", kBowl), 0);
    t.Advance(0.5f);
    ASSERT_GE(t.BringIn("Egg_Plate_2", kBowl), 0);
    EXPECT_EQ(t.Bowl().Count(), 2);
    t.Advance(1.5f);  // the first egg's wait is over, the count is already 2
    EXPECT_FALSE(t.Shown("Down_Egg_Active_1"));
    EXPECT_TRUE(t.Shown("Down_Egg_Active_2"));
    EXPECT_TRUE(t.BoxOn("Egg_Plate_3"));
    t.Advance(1.0f);
    EXPECT_FALSE(t.Shown("Down_Egg_Active_1")) << "row 1 never came";
    EXPECT_EQ(t.Played("egg_ready"), 1 + 2) << "after the landing, and once per finished egg";
}

// The box is checked at 0.1 s and at 0.2 s after the tap, which brackets the moment the bottle
// becomes draggable. Both bottles share the same cap indicator.
TEST(AllMixing, ACapOpensOnceAndItsButtonGoesOff) {
    for (const auto& [cap, bottle] : {std::pair{"Vanilla_Bottle_Cap", "Vanilla_Bottle"}, {"Juice_Bottle_Cap", "Juice_Bottle"}}) {
        AllMixing t;
        t.PlayUntil(bottle);
        EXPECT_TRUE(t.Shown("Indicator_Vanilla_Cap"));
        t.audio.Clear();
        t.TapOn(cap);
        t.Advance(0.1f);
        EXPECT_TRUE(t.Get(cap).RequireAnimator().enabled) << cap;
        EXPECT_FALSE(t.Get(cap).RequireButton().enabled) << cap;
        EXPECT_FALSE(t.BoxOn(bottle)) << "not yet";
        t.Advance(0.1f);
        EXPECT_TRUE(t.BoxOn(bottle)) << bottle;
        EXPECT_FALSE(t.Shown("Indicator_Vanilla_Cap"));
        EXPECT_TRUE(t.Shown("Indicator_Vanilla_move"));
        t.TapOn(cap);
        t.Advance(0.3f);
        int clicks = 0;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; each match adds 1.
        for (const auto& p : t.audio.History()) clicks += p.clip.rfind("click_", 0) == 0;
        EXPECT_EQ(clicks, 1) << cap << ": a second tap does nothing";
    }
}

TEST(AllMixing, ObjectsOfOtherNamesEnteringTheBowlDoNothing) {
    AllMixing t;
    t.PlayUntil("Egg_Plate_1");
    const int arrivals = t.Arrivals();
    t.audio.Clear();
    // Near misses of the names the bowl knows, and an egg without its tag.
    for (const char* name : {"plate_biscuitee_anim", "Salt_Bottle ", "Rod", "Egg_Plate_1_copy"}) {
        auto o = t.World().NewObject(name);
        // With a box of its own lying in the bowl, the object can be ignored only for what it is,
        // not for want of a contact.
        o->AddTriggerBox().size = {0.5f, 0.5f};
        // Set before the object joins the scene, so it is over the bowl from its first frame.
        o->SetPosition({kBowl.x, kBowl.y, 0});
        t.World().AddToScene(o);
    }
    t.Advance(1.0f);
    EXPECT_EQ(t.Arrivals(), arrivals);
    EXPECT_EQ(t.Bowl().Count(), 0);
    EXPECT_TRUE(t.audio.History().empty());
    EXPECT_TRUE(t.Shown("Indicator_Egg")) << "still waiting for the first egg";
}

TEST(AllMixing, SaltAndSugarHideWhileTheirShakerShakesAndShowAgainBeforeGoingBack) {
    for (const auto& [bottle, shaker, inBowl] : {std::tuple{"Salt_Bottle", "Salt_Anim", "Salt_Active"},
                                                 {"Sugar_Bottle", "Sugar_Anim", "Sugar_Active"}}) {
        AllMixing t;
        t.PlayUntil(bottle);
        ASSERT_GE(t.BringIn(bottle, kBowl), 0);
        // Together with the release frame this lands exactly 1.0 s after the arrival.
        t.Advance(1.0f - kFrame);  // the release took a frame
        EXPECT_FALSE(t.Shown(bottle)) << bottle << " as the shaking begins";
        EXPECT_TRUE(t.Get(shaker).ActiveSelf());
        const Vec3 over = t.Local(bottle);
        EXPECT_NEAR(over.x, 1.16f, 1e-4f);
        EXPECT_NEAR(over.y, -0.95f, 1e-4f);
        // Now 3.0 s after the arrival: the shaker is gone and the layer lies in the bowl, but the
        // bottle stays hidden for another 0.1 s.
        t.Advance(2.0f);
        EXPECT_FALSE(t.Get(shaker).ActiveSelf());
        EXPECT_TRUE(t.Get(inBowl).ActiveSelf());
        EXPECT_FALSE(t.Shown(bottle)) << bottle << " just after the shaking";
        // One frame short of 3.1 s; the single frame below then brings the bottle back.
        t.Advance(0.1f - kFrame);
        EXPECT_FALSE(t.Shown(bottle)) << bottle << " a frame before";
        EXPECT_EQ(t.Local(bottle), over) << "not moving yet";
        t.Frame();
        EXPECT_TRUE(t.Shown(bottle)) << bottle << " is back before it moves";
    }
}

TEST(AllMixing, TheBarRunsSixSecondsTheMixingEndsAtSixPointTwoOneAndTheMixerIsLockedFromTheStart) {
    AllMixing t;
    t.PlayUntil("Mixture_Machine");
    const double started = t.BringIn("Mixture_Machine", kMixerOverBowl);
    ASSERT_GE(started, 0);
    EXPECT_TRUE(t.Get("Filling_Bar").ActiveSelf());
    EXPECT_EQ(t.Find("Mixture_Machine")->GetBehaviour<Drag1>(), nullptr);
    EXPECT_FALSE(t.BoxOn("rod"));
    EXPECT_TRUE(t.Get("Mixture_Machine").RequireAnimator().enabled);
    EXPECT_TRUE(t.audio.IsPlaying(t.Get("Mixer_Sound").Id()));

    // The child tries to pull the mixer out: it stays, and the beaters do not start it again.
    t.Frame();
    const Vec3 mixing = t.Get("Mixture_Machine").Position();
    // Taken after the mixer's own burst, so the comparison at the end sees only additional starts.
    const int arrivals = t.Arrivals();
    t.DragTo("Mixture_Machine", {4.0f, 2.0f}, 0.3f, false);
    t.DragTo("Mixture_Machine", kMixerOverBowl, 0.3f, true);
    // The mixer's animator is running meanwhile, so the position is held to 0.05 and not to 1e-4.
    EXPECT_NEAR(t.Get("Mixture_Machine").Position().x, mixing.x, 0.05f);
    EXPECT_NEAR(t.Get("Mixture_Machine").Position().y, mixing.y, 0.05f);

    // The bar's tween took its first step in the frame the mixer arrived.
    t.FramesUntil(started + 6.0 - 2 * kFrame);
    EXPECT_LT(t.Get("Bar_Front_Machine").LocalScale().x, 1.0f);
    // This is one frame before 6.0 s, and the bar is already full because its tween counted the
    // arrival frame as a step.
    t.Frame();
    EXPECT_FLOAT_EQ(t.Get("Bar_Front_Machine").LocalScale().x, 1.0f);
    EXPECT_FLOAT_EQ(t.Local("Bar_Star_Machine").x, 1.332f);
    EXPECT_TRUE(t.Get("Filling_Bar").ActiveSelf()) << "full, and the mixer still runs";
    t.FramesUntil(started + 6.21 - kFrame);
    EXPECT_TRUE(t.audio.IsPlaying(t.Get("Mixer_Sound").Id()));
    // Reaches 6.21 s. The sound, the bar and the animators of the rod and the mixture must all
    // stop in this one frame.
    t.Frame();
    EXPECT_FALSE(t.audio.IsPlaying(t.Get("Mixer_Sound").Id()));
    EXPECT_FALSE(t.Get("Filling_Bar").ActiveSelf());
    EXPECT_FALSE(t.Get("rod").RequireAnimator().enabled);
    EXPECT_FALSE(t.Get("All_Mixing_Anim").RequireAnimator().enabled);
    EXPECT_TRUE(t.Get("Mixture_Machine").RequireAnimator().enabled) << "the mixer's own clip plays on";
    EXPECT_EQ(t.Arrivals(), arrivals) << "the beaters started the mixing once";
}
