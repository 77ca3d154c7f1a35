// Interstitial placements: which network shows and which are asked to load, for every first
// network and every set of ready networks; the first placement; sequences that name no
// network; the Chartboost promotion; failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/ad_caller.h"
#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "platform/build_settings.h"
#include "tests/ads/ad_stage.h"

using namespace ads_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The order each first network asks the others in.
const SimNetwork kOrder[4][4] = {
    {SimNetwork::AdMob, SimNetwork::AppLovin, SimNetwork::Vireo, SimNetwork::IronSource},
    {SimNetwork::Vireo, SimNetwork::AdMob, SimNetwork::AppLovin, SimNetwork::IronSource},
    {SimNetwork::AppLovin, SimNetwork::AdMob, SimNetwork::IronSource, SimNetwork::Vireo},
    {SimNetwork::IronSource, SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin},
};

// The calls an interstitial makes on each network.
NetworkCalls CallsOf(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob: return {"AdMob.Interstitial.IsLoaded", "AdMob.Interstitial.Show", nullptr};
        case SimNetwork::Vireo: return {"VireoAds.IsReady", "VireoAds.Show", nullptr};
        case SimNetwork::AppLovin:
            return {"AppLovin.HasPreloadedInterstitial", "AppLovin.ShowInterstitial", "AppLovin.PreloadInterstitial"};
        case SimNetwork::IronSource:
            return {"IronSource.IsInterstitialReady", "IronSource.ShowInterstitial", "IronSource.LoadInterstitial"};
        default: return {"", "", nullptr};
    }
}

// Networks are asked in their order until one is ready, which shows; AppLovin and IronSource
// are asked to load right after they answered "not ready".
std::vector<std::string> ExpectedCalls(int first, unsigned ready, std::string& shows) {
    return ExpectedWalk(kOrder[first], ready, &CallsOf, shows);
}

struct Placement : AdStage {
    Placement() { panel = &Add<AdCaller>("Menu_Panel", "AdCaller", false); }
    void Enable() {
        panel->Object().SetActive(true);
    }
    void Disable() { panel->Object().SetActive(false); }
    AdCaller* panel = nullptr;
};

}  // namespace

TEST(Rotation, EachFirstNetworkAndEachSetOfReadyNetworks) {
    for (int first = 0; first < 4; ++first) {
        for (unsigned ready = 0; ready < 16; ++ready) {
            SCOPED_TRACE("first " + std::to_string(first) + ", ready " + Describe(ready));
            Placement p;
            p.t.settings.SetInt("menu_ads_sequence", first);
            p.Ready(ready, SimAdKind::Interstitial);

            // The first placement after launch only counts, ready networks or not.
            p.Enable();
            EXPECT_THAT(p.sim->Calls(), IsEmpty());
            EXPECT_EQ(AdsIds::adsCounter, 1);
            p.Disable();

            p.Enable();  // the same object shown again is the next placement
            std::string shows;
            EXPECT_EQ(p.sim->Calls(), ExpectedCalls(first, ready, shows));
            EXPECT_EQ(AdsIds::adsCounter, 2);
            p.Pump();
            EXPECT_EQ(p.sim->ShowingNetwork(), shows);
            EXPECT_THAT(p.Mails(), IsEmpty());
        }
    }
}

TEST(Rotation, ASequenceThatNamesNoNetworkShowsNothingAndAsksNoOtherButStillCounts) {
    for (int sequence : {7, -1, 4}) {
        SCOPED_TRACE(sequence);
        Placement p;
        p.t.settings.SetInt("menu_ads_sequence", sequence);
        p.Ready(0xF, SimAdKind::Interstitial);
        AdsIds::adsCounter = 5;
        p.Enable();
        EXPECT_THAT(p.sim->Calls(), IsEmpty());
        EXPECT_EQ(AdsIds::adsCounter, 6);
        p.Pump();
        EXPECT_FALSE(p.sim->Showing());
    }
}

// Each placement reads its own stored key at every call, and the scene's value on AdsIds
// when nothing is stored.
TEST(Rotation, EachPlacementReadsItsOwnSequenceAtEveryCall) {
    struct Case {
        Adspref type;
        const char* key;
        int32_t AdsIds::*field;
    };
    const Case cases[] = {
        {Adspref::Menu, "menu_ads_sequence", &AdsIds::menu_ads_sequence},
        {Adspref::Selection, "selection_ads_sequence", &AdsIds::selection_ads_sequence},
        {Adspref::GameEnd, "gameEnd_ads_sequence", &AdsIds::gameEnd_ads_sequence},
        {Adspref::GamePause, "pause_ads_sequence", &AdsIds::pause_ads_sequence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        Placement p;
        p.panel->AdsType = c.type;
        // Every other placement's key points elsewhere, so only the right key can give IronSource.
        for (const Case& other : cases) p.t.settings.SetInt(other.key, 1);
        p.t.settings.DeleteKey(c.key);
        for (const Case& other : cases) p.ids->*other.field = 1;
        p.ids->*c.field = 3;
        AdsIds::adsCounter = 1;
        p.Enable();
        ASSERT_FALSE(p.sim->Calls().empty());
        EXPECT_EQ(p.sim->Calls().front(), "IronSource.IsInterstitialReady") << "the scene's value";

        p.Disable();
        p.sim->ClearCalls();
        p.t.settings.SetInt(c.key, 2);  // a document stored a new sequence meanwhile
        p.Enable();
        ASSERT_FALSE(p.sim->Calls().empty());
        EXPECT_EQ(p.sim->Calls().front(), "AppLovin.HasPreloadedInterstitial") << "the stored value";
    }
}

TEST(Rotation, APlacementTypeOutsideTheFourAsksNothing) {
    Placement p;
    p.panel->AdsType = static_cast<Adspref>(9);
    p.Ready(0xF, SimAdKind::Interstitial);
    AdsIds::adsCounter = 1;
    p.Enable();
    EXPECT_THAT(p.sim->Calls(), IsEmpty());
    EXPECT_EQ(AdsIds::adsCounter, 2);
}

TEST(Rotation, WithThePromotionOnACachedChartboostInterstitialGoesBeforeEverything) {
    Placement p;
    AdsIds::CB_Promotion = true;
    p.Ready(0xF, SimAdKind::Interstitial);
    p.sim->SetReady(SimNetwork::Chartboost, SimAdKind::Interstitial, true);
    AdsIds::adsCounter = 1;
    p.Enable();
    EXPECT_THAT(p.sim->Calls(), ElementsAre("Chartboost.HasInterstitial(Main Menu)", "Chartboost.ShowInterstitial(Main Menu)"));
    p.Pump();
    EXPECT_EQ(p.sim->ShowingNetwork(), "Chartboost");
    EXPECT_EQ(AdsIds::adsCounter, 2);
}

TEST(Rotation, WithThePromotionOnAndNothingCachedChartboostCachesAndTheRotationRuns) {
    Placement p;
    AdsIds::CB_Promotion = true;
    p.t.settings.SetInt("menu_ads_sequence", 1);
    p.Ready(0x1, SimAdKind::Interstitial);  // AdMob only
    AdsIds::adsCounter = 1;
    p.Enable();
    EXPECT_THAT(p.sim->Calls(), ElementsAre("Chartboost.HasInterstitial(Main Menu)", "Chartboost.CacheInterstitial(Main Menu)",
                                            "VireoAds.IsReady", "AdMob.Interstitial.IsLoaded", "AdMob.Interstitial.Show"));
}

TEST(Rotation, ThePromotionWaitsForTheSecondPlacementToo) {
    Placement p;
    AdsIds::CB_Promotion = true;
    p.sim->SetReady(SimNetwork::Chartboost, SimAdKind::Interstitial, true);
    p.Enable();
    EXPECT_THAT(p.sim->Calls(), IsEmpty());
    EXPECT_EQ(AdsIds::adsCounter, 1);
}

// The AdMob adapter has not started: the chain that asks AdMob reports and ends there, with
// no ad from the networks after it; the placement still counts.
TEST(Rotation, AChainThatFailsIsReportedAndEndsThatAttempt) {
    AdStage::Options options;
    options.admob = false;
    AdStage stage(options);
    auto& panel = stage.Add<AdCaller>("Menu_Panel", "AdCaller", false);
    stage.t.settings.SetInt("menu_ads_sequence", 1);
    stage.Ready(0xC, SimAdKind::Interstitial);  // AppLovin and IronSource, after AdMob in the chain
    AdsIds::adsCounter = 1;
    panel.Object().SetActive(true);
    EXPECT_THAT(stage.sim->Calls(), ElementsAre("VireoAds.IsReady"));
    EXPECT_EQ(AdsIds::adsCounter, 2);
    stage.Pump();
    EXPECT_FALSE(stage.sim->Showing());
    ASSERT_EQ(stage.t.mailer.sent.size(), 1u);
    EXPECT_THAT(stage.Mails()[0], StartsWith("function not set\n"));
}

// Without the configuration the enabling work fails before it counts.
TEST(Rotation, AnEnablingThatFailsIsReportedAndDoesNotCount) {
    Placement p;
    p.Ready(0xF, SimAdKind::Interstitial);
    AdsIds::adsCounter = 3;
    p.t.World().Destroy(p.ids->Handle());
    p.t.Frame();
    ASSERT_FALSE(AdsIds::instance.Alive());
    p.Enable();
    EXPECT_THAT(p.sim->Calls(), IsEmpty());
    EXPECT_EQ(AdsIds::adsCounter, 3);
    ASSERT_EQ(p.t.mailer.sent.size(), 1u);
    EXPECT_THAT(p.Mails()[0], StartsWith("function not set\n"));
}

TEST(Rotation, ScenesNameThePlacementByNameOrNumber) {
    struct NoScene : engine::FieldContext {
        engine::ObjectHandle Lookup(const std::string&) const override { return {}; }
        bool HasArt(const std::string&) const override { return false; }
        bool HasSound(const std::string&) const override { return false; }
    } context;
    using Codec = engine::FieldCodec<Adspref>;
    EXPECT_EQ(Codec::Read("Selection", context), Adspref::Selection);
    EXPECT_EQ(Codec::Read("GamePause", context), Adspref::GamePause);
    EXPECT_EQ(Codec::Read(2, context), Adspref::GameEnd);
    for (const nlohmann::json& bad : {nlohmann::json(4), nlohmann::json("Pause"), nlohmann::json(true)})
        EXPECT_THROW(Codec::Read(bad, context), engine::FieldError) << bad;
}

// The shipped scenes: the first scene leaves the configuration, the adapters and the
// rewarded-video request behind for the whole run; the menu's and the selection's loading
// overlays are placements.
TEST(AdScenes, TheFirstSceneStartsTheAdaptersForTheRunAndTheOverlaysArePlacements) {
    AdStage::ResetClassWideValues();
    struct Run {
        cake_test::SceneTest t{nullptr};
        platform::ads_sim::ManualSimClock clock;
        platform::ads_sim::SimAdNetworks sim{t.World(), platform::ads_sim::AdSimConfig{}, clock};
        ~Run() { t.Services().ads = nullptr; }
    } run;
    auto& t = run.t;
    auto& sim = run.sim;
    t.Services().ads = &sim;
    t.Open("Splash");
    t.Frame();
    const platform::BuildSettings& build = platform::Build();
    ASSERT_TRUE(AdsIds::instance.Alive());
    // The adapters start after the configuration has published the ids.
    const auto& calls = sim.Calls();
    const auto made = [&](const std::string& call) { return std::count(calls.begin(), calls.end(), call); };
    EXPECT_EQ(made("AdMob.RewardBasedVideo.LoadAd(" + build.Text("ads.admob_rewarded") + ")"), 1);
    EXPECT_EQ(made("AdMob.CreateInterstitial(" + build.Text("ads.admob_interstitial") + ")"), 1);
    EXPECT_EQ(made("IronSource.Init(" + build.Text("ads.ironsource_key") + ", rewardedvideo, interstitial)"), 1);
    EXPECT_EQ(made("AppLovin.PreloadInterstitial"), 1);
    ASSERT_TRUE(AdmobIntilization::_instance.Alive());
    ASSERT_TRUE(WatchVideo::instance.Alive());

    t.Advance(3.5f);  // on to the menu
    ASSERT_EQ(t.World().CurrentScene(), "Main");
    EXPECT_TRUE(AdmobIntilization::_instance.Alive()) << "the adapters outlive the splash";
    EXPECT_TRUE(WatchVideo::instance.Alive());
    EXPECT_EQ(t.Get("Loading").RequireBehaviour<AdCaller>().AdsType, Adspref::Menu);
    run.clock.Advance(1.0);  // the interstitials asked for at the splash arrive
    sim.Scheduler().Pump();
    t.Frame();

    sim.ClearCalls();
    t.Get("Loading").SetActive(true);  // the first placement of the run
    t.Frame();
    EXPECT_THAT(sim.Calls(), IsEmpty());
    EXPECT_EQ(AdsIds::adsCounter, 1);

    t.Open("Selection_Scene");
    t.Frame();
    EXPECT_EQ(t.Get("Loading").RequireBehaviour<AdCaller>().AdsType, Adspref::Selection);
    sim.ClearCalls();
    t.Get("Loading").SetActive(true);  // the splash's sequence asks AppLovin first here
    EXPECT_THAT(sim.Calls(), ElementsAre("AppLovin.HasPreloadedInterstitial", "AppLovin.ShowInterstitial"));
    sim.Scheduler().Pump();
    t.Frame();
    EXPECT_EQ(sim.ShowingNetwork(), "AppLovin") << "preloaded since the splash";
    EXPECT_EQ(AdsIds::adsCounter, 2);
    AdStage::ResetClassWideValues();
}
