/*
 * Plays the fruit-catching game through simulated drags: three baskets trade places on a timer
 * while fruit are dropped on them. A basket judges a fruit a tenth of a second after it arrives,
 * and a match raises both the basket's own count and the shared mini_count, whose eighteenth step
 * ends the game. The fixture's helpers wait for the baskets to rest, carry a fruit over and hold
 * it until it is judged. Other tests cover the countdown, replay, the way back to the menu and the
 * ad request on winning.
 */
#include <cmath>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "scenes/mini_game/basket_collider.h"
#include "scenes/mini_game/basket_collider_pear.h"
#include "scenes/mini_game/basket_collider_plum.h"
#include "scenes/mini_game/mini_game_main.h"
#include "shell/game_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;

namespace {

// The three places the baskets trade among; they share one height, so a move changes only x.
constexpr float kLeft = -4.474f, kCentre = 0.401f, kRight = 5.174f, kBasketY = -2.134f;

// The ad configuration that the first scene of a run leaves behind, for a scene opened alone.
void AddAdConfiguration(SceneTest& t) {
    auto o = t.World().NewObject("Ads_Config");
    o->AddBehaviour(engine::BehaviourRegistry::Instance().Make("AdsIds"));
    t.World().AddToScene(o);
    // Marked persistent because the game scene is opened next, and opening a scene clears away the
    // objects of the one before.
    t.World().MarkPersistent(*o);
}

struct MiniGame : SceneTest {
    explicit MiniGame(bool withAds = false) : SceneTest(nullptr) {
        // Has to come before Open, so that the scene finds the configuration already there.
        if (withAds) AddAdConfiguration(*this);
        Open("Mini_Game_Scene");
        // The start of the shuffle's clock, from which UntilTheBasketsRest works out the phase. It
        // is set once, so the helper does not fit a game reopened by replay.
        opened = Time();
    }

    // Hides the template of the same name in the base class, which is why tests that want a
    // basket's collider write SceneTest::Director out in full.
    Mini_Game_Main& Director() { return SceneTest::Director<Mini_Game_Main>(); }
    float BasketX(const std::string& kind) const { return Get(kind + "_basket").Position().x; }
    // The bar is filled by scaling it sideways: 0 is empty and 1 is full.
    float BarX(const std::string& kind) { return Get(Capital(kind) + "_Bar").LocalScale().x; }
    std::vector<bool> PicturesShown(const std::string& kind) const {
        std::vector<bool> shown;
        for (int i = 1; i <= 4; ++i) shown.push_back(Get(Capital(kind) + "_In_" + std::to_string(i)).ActiveSelf());
        return shown;
    }
    static std::string Capital(std::string kind) {
        kind[0] = static_cast<char>(std::toupper(kind[0]));
        return kind;
    }
    // Waits, if need be, until the baskets stand still long enough for a drop.
    void UntilTheBasketsRest() {
        for (;;) {
            const double phase = std::fmod(Time() - opened, Mini_Game_Main::kShuffleStep);
            // A move fills the first second of a step, so the baskets stand still after phase 1.
            // Stopping before 1.9 leaves about 0.8 s of the 2.7 s step for the drag and the
            // judging. At 3.0 s after opening the phase is 0.3, and frames run until it passes
            // 1.05.
            if (phase > 1.05 && phase < 1.9) return;
            Frame();
        }
    }
    // Carries the fruit onto the basket and lets go once the basket has judged it.
    void Drop(const std::string& fruit, const std::string& basketKind) {
        UntilTheBasketsRest();
        // The hold of 0.2 s is longer than the 0.1 s after which a basket judges; letting go
        // earlier could take the fruit away unjudged.
        DragOnto(fruit, basketKind + "_basket_front", 0.2f);
    }
    // Catches `n` fruit of the kind, the first `from` onward (Apple_1, Apple_2, ...).
    void Catch(const std::string& kind, int n, int from = 1) {
        // Fruit are taken by number and a caught one is out of play, so later calls must go on
        // from the next: Catch("pear", 1, 5) drops Pear_5.
        for (int i = from; i < from + n; ++i) Drop(Capital(kind) + "_" + std::to_string(i), kind);
    }

    double opened = 0;
};

}  // namespace

TEST(MiniGame, TheBasketsChangePlacesEvery27SecondsInThreeMovesAndStartOver) {
    MiniGame t;
    struct Places {
        float at;  // seconds after the scene opened, once the move is over
        float apple, pear, plum;
    };
    // Each time is a multiple of 2.7 s, plus 1 s for the move and 0.05 s of slack: 2.7 + 1.05 =
    // 3.75, 5.4 + 1.05 = 6.45. The fourth row repeats the first, which shows that three moves make
    // a cycle.
    const Places cycle[] = {
        {0.0f, kRight, kCentre, kLeft},   // as the scene stands
        {3.75f, kCentre, kLeft, kRight},  // 2.7 s, and a move of 1 s
        {6.45f, kLeft, kRight, kCentre},
        {9.15f, kRight, kCentre, kLeft},
        {11.85f, kCentre, kLeft, kRight},  // a new cycle
        {14.55f, kLeft, kRight, kCentre},
    };
    for (const Places& p : cycle) {
        // Advances by the difference to the target time instead of a fixed step, so rounding to
        // whole frames does not add up over the rows.
        t.Advance(p.at - static_cast<float>(t.Time() - t.opened));
        SCOPED_TRACE("at " + std::to_string(p.at) + " s");
        EXPECT_NEAR(t.BasketX("apple"), p.apple, 1e-3f);
        EXPECT_NEAR(t.BasketX("pear"), p.pear, 1e-3f);
        EXPECT_NEAR(t.BasketX("plum"), p.plum, 1e-3f);
        EXPECT_NEAR(t.Get("apple_basket").Position().y, kBasketY, 1e-3f);
    }
    // Each move takes its full second: half-way through the first, the apple is not there yet.
    MiniGame u;
    u.Advance(2.7f + 0.5f);
    // The apple basket has 4.773 units to cover from right to centre; one that jumped would
    // already be there.
    EXPECT_GT(std::abs(u.BasketX("apple") - kCentre), 0.5f);
}

static int NotThisOnes(const MiniGame& t) {
    int n = 0;
    // Adds the comparison itself, which counts as 1 or 0.
    for (const auto& p : t.audio.History()) n += p.clip == "not_this_one";
    return n;
}

TEST(MiniGame, AWrongFruitBuzzesShakesTheBasketWithASoftSoundAndStaysInPlay) {
    struct Case {
        const char* fruit;
        const char* basket;
    };
    // The six cases are every mismatch of three fruit and three baskets.
    for (const Case c : {Case{"Pear_1", "apple"}, Case{"Plum_1", "apple"}, Case{"Apple_1", "pear"},
                         Case{"Plum_1", "pear"}, Case{"Apple_1", "plum"}, Case{"Pear_1", "plum"}}) {
        SCOPED_TRACE(std::string(c.fruit) + " on the " + c.basket + " basket");
        MiniGame t;
        const Vec2 home = t.PositionOf(c.fruit);
        const std::string front = std::string(c.basket) + "_basket_front";
        // The fruit is held, not released, so the shake is seen while it still lies on the basket.
        // No waiting is needed, as the baskets first move after 2.7 s.
        t.DragTo(c.fruit, t.PositionOf(front), 0.2f, false);
        t.Advance(0.1f + 0.1f);
        EXPECT_EQ(t.device.vibrations, 1);
        EXPECT_NE(t.Get(front).Rotation(), 0.0f) << "the basket shakes";
        EXPECT_EQ(NotThisOnes(t), 1) << "heard where nothing can buzz";
        t.Advance(0.3f);
        EXPECT_NEAR(t.Get(front).Rotation(), 0.0f, 1e-3f) << "and comes to rest";
        t.Release();
        // The shared count, the bar, the pictures and the fruit itself must all be untouched, so a
        // wrong fruit costs nothing and can still be caught by its own basket.
        EXPECT_EQ(GameManager::Instance().mini_count, 0);
        EXPECT_FLOAT_EQ(t.BarX(c.basket), 0.0f);
        EXPECT_EQ(t.PicturesShown(c.basket), std::vector<bool>(4, false));
        EXPECT_TRUE(t.Get(c.fruit).RequireSprite().visible);
        EXPECT_TRUE(t.Get(c.fruit).RequireTriggerBox().enabled);
        EXPECT_FLOAT_EQ(t.PositionOf(c.fruit).x, home.x) << "back where it was picked up";
    }
}

TEST(MiniGame, APlumInThePlumBasketFillsItsBarInHalfASecondAndShowsItsFirstPicture) {
    MiniGame t;
    t.Press(t.PositionOf("Plum_1"));
    t.MoveTo(t.PositionOf("plum_basket_front"));
    t.Advance(0.08f);
    EXPECT_EQ(GameManager::Instance().mini_count, 0) << "judged only after 0.1 s";
    // Together with the 0.08 s before, this makes 0.11 s, just past the judging delay.
    t.Advance(0.03f);
    EXPECT_EQ(GameManager::Instance().mini_count, 1);
    EXPECT_FALSE(t.Get("Plum_1").RequireSprite().visible);
    EXPECT_FALSE(t.Get("Plum_1").RequireTriggerBox().enabled);
    EXPECT_EQ(t.PicturesShown("plum"), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(t.Get("Plum_Stars").RequireParticleEffect().timesPlayed, 1);
    EXPECT_EQ(t.Get("Plum_Done_Stars").RequireParticleEffect().timesPlayed, 0);
    EXPECT_EQ(t.device.vibrations, 0);
    EXPECT_EQ(NotThisOnes(t), 0);
    t.Advance(0.25f);
    // Half-way through the half second the bar must still be short of its target, which proves
    // that it grows and does not jump.
    EXPECT_LT(t.BarX("plum"), 0.166f);
    t.Advance(0.25f);
    EXPECT_NEAR(t.BarX("plum"), 0.166f, 1e-5f);
    EXPECT_FLOAT_EQ(t.BarX("apple"), 0.0f);
    t.Release();
    // The basket keeps a count of its own beside the shared one.
    EXPECT_EQ(t.SceneTest::Director<basket_Collider_Plum>().count, 1);
}

TEST(MiniGame, TheFifthAndSixthCatchOfABasketGrowOnlyItsBarAndASeventhStopsItAtFull) {
    MiniGame t;
    t.Catch("pear", 4);
    EXPECT_EQ(t.PicturesShown("pear"), std::vector<bool>(4, true));
    for (int catchNo : {5, 6}) {
        t.Catch("pear", 1, catchNo);
        t.Advance(0.5f);
        // Each catch adds 0.166, so the fifth gives 0.83 and the sixth 0.996. There are only four
        // pictures, so from the fifth catch on the bar alone shows progress.
        EXPECT_NEAR(t.BarX("pear"), 0.166f * catchNo, 1e-4f) << "catch " << catchNo;
        EXPECT_EQ(t.PicturesShown("pear"), std::vector<bool>(4, true));
        EXPECT_FALSE(t.Get("Pop_Up_Success").ActiveSelf());
    }
    EXPECT_EQ(GameManager::Instance().mini_count, 6);
    t.Catch("pear", 1, 7);  // a seventh still counts; the bar stays inside its frame
    t.Advance(0.5f);
    EXPECT_EQ(GameManager::Instance().mini_count, 7);
    // fill goes on past the frame to 7 x 0.166 = 1.162; only the scale drawn from it is held at 1.
    EXPECT_NEAR(t.SceneTest::Director<basket_Collider_Pear>().fill, 7 * 0.166f, 1e-4f);
    EXPECT_FLOAT_EQ(t.BarX("pear"), 1.0f);
}

TEST(MiniGame, TheEighteenthCatchOpensBothPanelsAndFreezesTheBaskets) {
    MiniGame t;
    t.Catch("apple", 6);
    t.Catch("pear", 6);
    // Seventeen catches, one short, to show that the panels do not open early.
    t.Catch("plum", 5);
    EXPECT_FALSE(t.Get("Pop_Up_Success").ActiveSelf());
    EXPECT_FALSE(t.Get("Completition_Pop_Up").ActiveSelf());
    t.Catch("plum", 1, 6);
    EXPECT_EQ(GameManager::Instance().mini_count, 18);
    EXPECT_TRUE(t.Get("Pop_Up_Success").ActiveSelf());
    EXPECT_TRUE(t.Get("Completition_Pop_Up").ActiveSelf());
    EXPECT_TRUE(t.Director().stop);
    EXPECT_EQ(t.Director().RunningSequences(), 0);
    EXPECT_EQ(t.Get("Plum_Done_Stars").RequireParticleEffect().timesPlayed, 1);
    const float apple = t.BasketX("apple"), pear = t.BasketX("pear"), plum = t.BasketX("plum");
    // Twelve seconds would hold four more moves at 2.7 s each. The last catch was made while the
    // baskets rested, so no move is left to finish and the positions must match exactly.
    t.Advance(12.0f);
    EXPECT_EQ(t.BasketX("apple"), apple);
    EXPECT_EQ(t.BasketX("pear"), pear);
    EXPECT_EQ(t.BasketX("plum"), plum);

    // The panel covers the tree, so a 19th fruit can only come in by itself; it still counts.
    t.Get("Completition_Pop_Up").SetActive(false);
    t.Get("Pop_Up_Success").SetActive(false);
    t.Get("Apple_7").SetPosition(t.Get("apple_basket_front").Position());
    t.Advance(0.2f);
    EXPECT_EQ(GameManager::Instance().mini_count, 19);
    EXPECT_FALSE(t.Get("Completition_Pop_Up").ActiveSelf()) << "nothing opens again";
    EXPECT_FALSE(t.Get("Pop_Up_Success").ActiveSelf());
    // The closing burst belongs to the basket that made the eighteenth catch. The apple basket,
    // though full and now given a seventh fruit, does not play its own.
    EXPECT_EQ(t.Get("Apple_Done_Stars").RequireParticleEffect().timesPlayed, 0);
}

// Both entries start an arrival, but a fruit caught by the first is out of play for the second:
// the game cannot be won with fewer than 18 fruit.
TEST(MiniGame, AFruitThatLeavesAndComesBackWithinATenthOfASecondCountsOnce) {
    MiniGame t;
    const Vec2 in = t.PositionOf("apple_basket_front");
    t.Press(t.PositionOf("Apple_1"));
    t.MoveTo(in);
    t.MoveTo({in.x, in.y + 3.0f});
    t.MoveTo(in);
    t.Advance(0.2f);
    t.Release();
    EXPECT_EQ(GameManager::Instance().mini_count, 1);
    EXPECT_EQ(t.SceneTest::Director<basket_Collider>().count, 1);
    t.Advance(0.5f);
    // One step of the bar; a fruit counted twice would reach 0.332.
    EXPECT_NEAR(t.BarX("apple"), 0.166f, 1e-5f);
    EXPECT_EQ(t.Get("Apple_Stars").RequireParticleEffect().timesPlayed, 1) << "one catch, one burst";
}

TEST(MiniGame, TheCountdownWhenSwitchedOnEndsInAReplayOffer) {
    MiniGame t;
    EXPECT_TRUE(t.Director().stop) << "the scene plays without a clock";
    EXPECT_EQ(t.Get("Countdown_Text").RequireUiText().text, "");
    // stop doubles as the clock's switch: clearing it starts the countdown from timeLeft.
    t.Director().stop = false;
    t.Director().timeLeft = 60;
    t.Advance(1.0f);
    const std::string shown = t.Get("Countdown_Text").RequireUiText().text;
    EXPECT_TRUE(std::regex_match(shown, std::regex(R"(59\.\d\d|60\.00)"))) << shown;
    // This makes 59.9 s, still inside the minute, and the next step passes it at 60.1 s.
    t.Advance(58.9f);
    EXPECT_FALSE(t.Get("Re_Play").ActiveSelf());
    t.Advance(0.2f);
    EXPECT_EQ(t.Get("Countdown_Text").RequireUiText().text, "0");
    EXPECT_TRUE(t.Get("Re_Play").ActiveSelf());
    EXPECT_TRUE(t.Director().stop);
    EXPECT_EQ(t.Director().RunningSequences(), 0) << "the shuffle stops where it is";
    t.Advance(1.0f);  // a move under way ends on its own
    const float apple = t.BasketX("apple");
    // Longer than two shuffle steps of 2.7 s, so a shuffle still running would have moved the
    // basket.
    t.Advance(6.0f);
    EXPECT_EQ(t.BasketX("apple"), apple);
    EXPECT_EQ(t.Get("Countdown_Text").RequireUiText().text, "0");
}

TEST(MiniGame, ReplayOpensTheGameAfreshAfterATenthOfASecond) {
    MiniGame t;
    t.Catch("apple", 1);
    t.Director().stop = false;
    // A short countdown reaches the replay offer without playing out a minute.
    t.Director().timeLeft = 0.5f;
    t.Advance(0.6f);
    ASSERT_TRUE(t.Get("Re_Play").ActiveSelf());
    t.TapOn("Replay_Btn");
    t.Advance(0.05f);
    EXPECT_TRUE(t.Get("Re_Play").ActiveSelf());
    t.Advance(0.1f);
    // The name is the same before and after a replay, so the proof of a new game lies in the
    // checks below: the caught apple is back, the count is 0 and stop has its stored value again.
    EXPECT_EQ(t.World().CurrentScene(), "Mini_Game_Scene");
    EXPECT_FALSE(t.Get("Re_Play").ActiveSelf());
    EXPECT_TRUE(t.Get("Apple_1").RequireSprite().visible);
    EXPECT_EQ(GameManager::Instance().mini_count, 0);
    EXPECT_TRUE(t.Director().stop) << "as the scene stores it";
}

TEST(MiniGame, NextGoesToTheMenu51SecondsAfterTheOverlay) {
    MiniGame t;
    t.Catch("apple", 6);
    t.Catch("pear", 6);
    t.Catch("plum", 6);
    ASSERT_TRUE(t.Get("Completition_Pop_Up").ActiveSelf());
    t.TapOn("Next_Btn");
    // The overlay is up straight after the tap, without the tenth of a second the main menu waits.
    EXPECT_TRUE(t.Get("Loading").ActiveSelf());
    // The load is due at 5.1 s: at 5.0 s the old scene must still stand, at 5.15 s the menu is
    // there.
    t.Advance(5.0f);
    EXPECT_EQ(t.World().CurrentScene(), "Mini_Game_Scene");
    t.Advance(0.15f);
    EXPECT_EQ(t.World().CurrentScene(), "Main");
}

// The panel that opens on winning asks the game-end placement's network first; the first
// placement after launch asks nobody.
TEST(MiniGame, TheWinningPanelAsksTheGameEndNetworkFirst) {
    for (const bool firstAfterLaunch : {true, false}) {
        MiniGame t{true};
        // The two placements get different numbers, so the first network asked shows which setting
        // was read.
        t.settings.SetInt("gameEnd_ads_sequence", 2);
        t.settings.SetInt("pause_ads_sequence", 3);
        // The counter is class-wide and keeps its value between games, so both rounds set it: 0
        // stands for the first placement after launch, 4 for a later one.
        AdsIds::adsCounter = firstAfterLaunch ? 0 : 4;
        t.Catch("apple", 6);
        t.Catch("pear", 6);
        // Drops the requests made so far, so that what remains comes from the last six catches and
        // the panel they open.
        t.ads->ClearCalls();
        t.Catch("plum", 6);
        ASSERT_TRUE(t.Get("Completition_Pop_Up").ActiveSelf());
        if (firstAfterLaunch) {
            EXPECT_TRUE(t.ads->Calls().empty()) << testing::PrintToString(t.ads->Calls());
            EXPECT_EQ(AdsIds::adsCounter, 1);
        } else {
            ASSERT_FALSE(t.ads->Calls().empty());
            // Only the first request is fixed; which networks are tried after it is left open.
            EXPECT_EQ(t.ads->Calls().front(), "AppLovin.HasPreloadedInterstitial");
        }
    }
}
