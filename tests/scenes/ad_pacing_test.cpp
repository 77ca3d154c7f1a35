// Interstitial pacing over a whole round of the real scenes: with the shipped interval no two
// interstitials come closer than it, whichever scenes they are in, and a placement inside it
// asks no network; with 0 every placement asks as it always did. The game-end ad waits until
// the win panel has been seen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "ads/ad_caller.h"
#include "ads/ads_ids.h"
#include "engine/scene_library.h"
#include "scenes/autoplay/autoplay_driver.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

const std::string kScripts = std::string(CAKE_SOURCE_ASSETS) + "/autoplay";

struct Round {
    std::vector<double> shownAt;  // game time of each interstitial shown
    int placementsAsked = 0;      // placements that asked a network
    int placementsPaced = 0;      // placements held back by the interval
    double winShownAt = -1;       // when the fruit game's win panel came up
    double askedAfterWin = -1;    // the first network asked after that
};

bool IsInterstitialShow(const std::string& call) {
    return call == "AdMob.Interstitial.Show" || call == "VireoAds.Show" || call == "AppLovin.ShowInterstitial" ||
           call == "IronSource.ShowInterstitial";
}

// Plays one round from the splash with every network filling, noting when interstitials show;
// `pauseIn` names a scene where the round stops for the child to open the pause panel.
Round PlayARound(int interval, int gameEndDelay, const std::string& pauseIn = "") {
    SceneTest t{nullptr};
    t.SetBuildInt("ads.min_seconds_between_interstitials", interval);
    t.SetBuildInt("ads.game_end_delay_seconds", gameEndDelay);
    t.web.FailAll("offline");
    t.Open("Splash");
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    autoplay::Driver demo(t.World(), scenes, {kScripts, 1});
    Round round;
    size_t seen = 0;
    while (!demo.Finished() && t.Time() < 1200) {
        demo.BeforeFrame();
        t.adClock.Advance(SceneTest::kFrame);
        t.ads->Scheduler().Pump();
        t.Frame();
        if (!pauseIn.empty() && t.World().CurrentScene() == pauseIn) {
            t.Advance(1.0f);
            t.TapOn("Pause_Btn");
            t.Advance(1.0f);
        }
        if (round.winShownAt < 0 && t.World().CurrentScene() == "Mini_Game_Scene" &&
            t.Get("Completition_Pop_Up").ActiveInHierarchy())
            round.winShownAt = t.Time();
        const auto& calls = t.ads->Calls();
        for (; seen < calls.size(); ++seen) {
            if (round.winShownAt >= 0 && round.askedAfterWin < 0) round.askedAfterWin = t.Time();
            if (IsInterstitialShow(calls[seen])) round.shownAt.push_back(t.Time());
            if (calls[seen] == "AdMob.Interstitial.IsLoaded" || calls[seen] == "VireoAds.IsReady") ++round.placementsAsked;
        }
        if (!pauseIn.empty() && t.World().CurrentScene() == pauseIn) break;
    }
    EXPECT_TRUE(!pauseIn.empty() || demo.Finished()) << demo.Problem();
    for (const auto& line : t.log.Texts(engine::LogLevel::Info))
        round.placementsPaced += line.find("this placement asks no network") != std::string::npos;
    return round;
}

}  // namespace

// The cake choice's interstitial, then the pause panel of the next scene a few seconds later.
TEST(AdPacing, ZeroKeepsEveryPlacementAskingAndNinetyHoldsTheNextSceneOne) {
    const Round every = PlayARound(0, 0, "Biscuit_Crush_Scene_1");
    const Round paced = PlayARound(90, 0, "Biscuit_Crush_Scene_1");
    ASSERT_EQ(every.shownAt.size(), 2u) << "the cake choice's and the pause's";
    EXPECT_EQ(every.placementsPaced, 0);
    EXPECT_EQ(paced.shownAt.size(), 1u);
    EXPECT_EQ(paced.placementsPaced, 1);
    EXPECT_EQ(paced.placementsAsked + 1, every.placementsAsked) << "the paced placement asked no network at all";
}

TEST(AdPacing, AWholeRoundAtNinetyHasNoTwoInterstitialsCloserThanThat) {
    const Round paced = PlayARound(90, 2);
    ASSERT_GE(paced.shownAt.size(), 2u);
    for (size_t i = 1; i < paced.shownAt.size(); ++i)
        EXPECT_GE(paced.shownAt[i] - paced.shownAt[i - 1], 90.0) << "interstitial " << i;
}

TEST(AdPacing, TheGameEndAdWaitsUntilTheWinPanelHasBeenSeen) {
    const Round atOnce = PlayARound(0, 0);
    const Round waited = PlayARound(0, 2);
    ASSERT_GE(atOnce.winShownAt, 0);
    ASSERT_GE(waited.winShownAt, 0);
    EXPECT_LT(atOnce.askedAfterWin - atOnce.winShownAt, 0.05) << "as it always did";
    EXPECT_GE(waited.askedAfterWin - waited.winShownAt, 2.0);
    EXPECT_LT(waited.askedAfterWin - waited.winShownAt, 2.1);
}
