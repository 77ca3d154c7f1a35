// Ads in a game for young children: every request says so, every full-screen ad can be closed
// within five seconds, a click-through waits for a grown-up, and no control of any scene lies
// under the banner strip.
#include <cctype>
#include <functional>
#include <set>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_geometry.h"
#include "engine/camera.h"
#include "engine/scene_library.h"
#include "platform/ads_sim/sim_networks.h"
#include "platform/ads_sim/sim_overlay.h"
#include "shell/grown_ups_gate.h"
#include "shell/game_manager.h"
#include "tests/support/scene_test.h"

using namespace platform;
using namespace platform::ads_sim;

namespace {

// Holds a scene test, a clock moved by hand and the simulated networks built on both, so a test
// decides when ad work falls due.
class ChildAds : public ::testing::Test {
protected:
    void SetUp() override { ads = std::make_unique<SimAdNetworks>(t.World(), AdSimConfig{}, clock); }
    // Takes the networks down while the world and clock they were built on still exist.
    void TearDown() override { ads.reset(); }
    // Moves the ads' clock, lets the scheduler work off what came due, then steps one frame so the
    // scene catches up. Game time moves by that one frame only, however many seconds are passed
    // in.
    void Wait(double seconds) {
        clock.Advance(seconds);
        ads->Scheduler().Pump();
        t.Frame();
    }
    bool ScreenUp() const { return bool(t.Find("AdSim_Screen")); }
    // An object that does not exist counts as not shown, and so does one that is inactive through
    // its parent.
    bool Shown(const char* name) const {
        engine::ObjectHandle o = t.Find(name);
        return o && o->ActiveInHierarchy();
    }

    cake_test::SceneTest t{nullptr};
    ManualSimClock clock;
    std::unique_ptr<SimAdNetworks> ads;
    std::shared_ptr<AdMobInterstitial> interstitial;
    std::shared_ptr<AdMobBannerView> banner;
};

// Makes one full-screen ad of a network ready and shows it.
struct FullScreen {
    const char* name;
    SimNetwork network;
    SimAdKind kind;
    // The last argument is a place to keep an interstitial. Only the AdMob one uses it, since
    // there the ad is an object the caller has to hold.
    std::function<void(ChildAds&, SimAdNetworks&, std::shared_ptr<AdMobInterstitial>&)> show;
};

// One entry for each network and kind of full-screen ad. A new one is only covered by the test
// below once it is added here.
std::vector<FullScreen> EveryFullScreenAd() {
    return {
        {"AdMob interstitial", SimNetwork::AdMob, SimAdKind::Interstitial,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>& keep) {
             // Stored with the fixture, not in a local, so that the ad object is still there after
             // this function returns and its screen is up.
             keep = a.AdMob().CreateInterstitial("unit-i");
             // Makes the ad ready outright, so no load has to be requested and waited for before
             // it is shown.
             a.SetReady(SimNetwork::AdMob, SimAdKind::Interstitial, true);
             keep->Show();
         }},
        {"AdMob rewarded", SimNetwork::AdMob, SimAdKind::Rewarded,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::AdMob, SimAdKind::Rewarded, true);
             a.AdMob().RewardBasedVideo()->Show();
         }},
        {"VireoAds video", SimNetwork::Vireo, SimAdKind::Interstitial,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::Vireo, SimAdKind::Interstitial, true);
             a.Vireo().Show("video", {});
         }},
        {"VireoAds rewarded", SimNetwork::Vireo, SimAdKind::Rewarded,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
             a.Vireo().Show("rewardedVideo", {});
         }},
        {"AppLovin interstitial", SimNetwork::AppLovin, SimAdKind::Interstitial,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::AppLovin, SimAdKind::Interstitial, true);
             a.AppLovin().ShowInterstitial();
         }},
        {"AppLovin rewarded", SimNetwork::AppLovin, SimAdKind::Rewarded,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::AppLovin, SimAdKind::Rewarded, true);
             a.AppLovin().ShowRewardedInterstitial();
         }},
        {"IronSource interstitial", SimNetwork::IronSource, SimAdKind::Interstitial,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::IronSource, SimAdKind::Interstitial, true);
             a.IronSource().ShowInterstitial();
         }},
        {"IronSource rewarded", SimNetwork::IronSource, SimAdKind::Rewarded,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::IronSource, SimAdKind::Rewarded, true);
             a.IronSource().ShowRewardedVideo();
         }},
        {"Chartboost interstitial", SimNetwork::Chartboost, SimAdKind::Interstitial,
         [](ChildAds&, SimAdNetworks& a, std::shared_ptr<AdMobInterstitial>&) {
             a.SetReady(SimNetwork::Chartboost, SimAdKind::Interstitial, true);
             a.Chartboost().ShowInterstitial(ChartboostSdk::kMainMenu);
         }},
    };
}

TEST_F(ChildAds, EveryFullScreenAdLooksLikeAnAdAndClosesWithinFiveSeconds) {
    for (const FullScreen& c : EveryFullScreenAd()) {
        SCOPED_TRACE(c.name);
        // A fresh set for each ad, so nothing shown or made ready in one round carries over to the
        // next.
        ads = std::make_unique<SimAdNetworks>(t.World(), AdSimConfig{}, clock);
        t.Frame();
        c.show(*this, *ads, interstitial);
        t.Frame();
        ASSERT_TRUE(ScreenUp());
        EXPECT_EQ(t.Get("AdSim_Screen").RequireSprite().art, "ad_screen") << "its own plain look, not the game's cards";
        EXPECT_EQ(t.Get("AdSim_Corner").RequireUiText().text, std::string("Ad · ") + NetworkName(c.network));
        EXPECT_EQ(t.Get("AdSim_Audience").RequireUiText().text,
                  "Child-directed · under the age of consent · rated G");
        EXPECT_TRUE(t.Get("AdSim_Screen").Modal()) << "the game under it takes no tap";

        // The child (or a parent) finds a way out within five seconds, whatever the ad is.
        const double shown = t.Time();
        while (!Shown("AdSim_Close") && !Shown("AdSim_Skip") && t.Time() - shown < 5.0) t.Frame();
        // The loop ends on a way out or on running out of time; a time under five seconds tells
        // that it was the first.
        ASSERT_LT(t.Time() - shown, 5.0);
        // Takes the close button when there is one and otherwise skips; either must take the ad
        // down.
        t.TapOn(Shown("AdSim_Close") ? "AdSim_Close" : "AdSim_Skip");
        t.Frame();
        EXPECT_FALSE(ScreenUp());
        EXPECT_FALSE(ads->Showing());
    }
}

TEST_F(ChildAds, EveryRequestOfEveryNetworkCarriesTheChildAudience) {
    interstitial = ads->AdMob().CreateInterstitial("unit-i");
    interstitial->LoadAd(AdMobRequest::Builder().Build());
    ads->AdMob().RewardBasedVideo()->LoadAd(AdMobRequest::Builder().Build(), "unit-r");
    banner = ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::SmartBanner, AdMobPosition::Bottom);
    banner->LoadAd(AdMobRequest::Builder().Build());
    // The only call made to this network here, yet it is expected among the requests below:
    // initialising alone makes it ask for ads.
    ads->Vireo().Initialize("1000001");
    ads->AppLovin().SetSdkKey("key");
    ads->AppLovin().InitializeSdk();
    ads->AppLovin().PreloadInterstitial();
    ads->AppLovin().LoadRewardedInterstitial();
    ads->IronSource().Init("0c0ffee1", {"rewardedvideo", "interstitial"});
    ads->IronSource().LoadInterstitial();
    ads->Chartboost().CacheInterstitial(ChartboostSdk::kMainMenu);
    // Gives work the calls above may have left on the scheduler a chance to run before the
    // requests are read.
    Wait(1.0);

    std::set<SimNetwork> asked;
    for (const SimRequest& r : ads->Requests()) {
        SCOPED_TRACE(std::string(NetworkName(r.network)) + " " + KindName(r.kind));
        // Collected so that a network that asked for nothing is noticed; the loop alone would pass
        // on an empty list.
        asked.insert(r.network);
        EXPECT_TRUE(r.audience.childDirected);
        EXPECT_TRUE(r.audience.underAgeOfConsent);
        EXPECT_EQ(r.audience.maxContentRating, "G");
    }
    EXPECT_EQ(asked, (std::set<SimNetwork>{SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin,
                                           SimNetwork::IronSource, SimNetwork::Chartboost}));
    // The loads asked for by name make seven: three for AdMob, two for AppLovin, one each for
    // IronSource and Chartboost. The rest has to come from calls that only initialise a network.
    EXPECT_GE(ads->Requests().size(), 9u) << "one entry per request";
}

TEST_F(ChildAds, AClickThroughWaitsForAGrownUp) {
    // The gate has to be switched on before the ad is tapped, or there would be nothing to hold
    // the click back.
    t.SetGrownUpsGate(true);
    int clicks = 0;
    ads->IronSource().InterstitialAdClickedEvent.Add([&] { ++clicks; });
    ads->SetReady(SimNetwork::IronSource, SimAdKind::Interstitial, true);
    ads->IronSource().ShowInterstitial();
    t.Frame();
    ASSERT_TRUE(ScreenUp());

    t.TapAt({-3, 1});  // on the ad, away from its buttons
    t.Frame();
    ASSERT_TRUE(Shown("Grown_Ups_Gate")) << "over the ad";
    // The tap has been taken, but the click event must wait for the gate's answer.
    EXPECT_EQ(clicks, 0);
    t.TapOn("Grown_Ups_Gate_Back");
    t.Frame();
    EXPECT_FALSE(Shown("Grown_Ups_Gate"));
    EXPECT_EQ(clicks, 0) << "nothing left the game";
    EXPECT_TRUE(ScreenUp()) << "the ad is still there to be closed";

    // The next tap lands on the same spot, so the time in which it would count as a double tap has
    // to pass first.
    t.AfterDoubleTap();
    t.TapAt({-3, 1});
    t.Frame();
    t.AnswerGrownUpsGate();
    t.Frame();
    t.Frame();
    // Two taps, one click: the one turned back at the gate is forgotten, not kept and sent along
    // with the second.
    EXPECT_EQ(clicks, 1);
}

// The banner strip (up to a unit high, along the bottom) covers nothing a child must touch.
class EveryScene : public testing::TestWithParam<std::string> {};

TEST_P(EveryScene, PutsNoButtonOrTriggerBoxUnderTheBannerStrip) {
    cake_test::SceneTest t{nullptr};
    // This and the settings below must be in place before the scene opens, since its behaviours
    // may read them as they start.
    GameManager::Instance().cake = 1;
    t.settings.SetInt("privacy", 1);
    t.settings.SetInt("PrivacyPolicy", 1);
    t.Open(GetParam());
    // The view is centred on zero, so its lower edge is at minus half the height. With a height of
    // 10 the strip would reach from -5 to -4, and a button whose box goes down to -4.2 would fail.
    const float stripTop = -engine::Camera::kHeight / 2 + 1.0f;
    for (const float at : {0.5f, 3.0f}) {
        // Advance adds to the time already passed, so the first look comes 0.5 s after opening and
        // the second 3.5 s after it.
        t.Advance(at);
        t.World().ForEachObject([&](engine::SceneObject& o) {
            // Hidden controls too, where they stand: panels and OK buttons that come up later.
            if (o.SceneName() != GetParam()) return;
            // An object may have both a button and a trigger box, and each is checked on its own.
            // A disabled one is left out, but an inactive object is not.
            std::vector<engine::Box> boxes;
            if (const auto* b = o.GetButton(); b && b->enabled) boxes.push_back(engine::WorldBox(o, b->size));
            if (const auto* b = o.GetTriggerBox(); b && b->enabled)
                boxes.push_back(engine::WorldBox(o, b->size, b->offset));
            // Two kinds of box are let through. A dim must span the screen in both directions, so
            // a bar as wide as the screen but lower is still checked. A box off screen must lie
            // wholly beyond one edge; if part of it is in view, it is checked.
            for (const engine::Box& box : boxes) {
                // A dim over the whole screen is not a control.
                if (box.maxX - box.minX >= engine::Camera::kWidth && box.maxY - box.minY >= engine::Camera::kHeight)
                    continue;
                // Still off screen, waiting to slide in.
                if (box.maxY < -engine::Camera::kHeight / 2 || box.minY > engine::Camera::kHeight / 2 ||
                    box.maxX < -engine::Camera::kWidth / 2 || box.minX > engine::Camera::kWidth / 2)
                    continue;
                EXPECT_GE(box.minY, stripTop) << o.Describe() << " at " << at << " s reaches down to " << box.minY;
            }
        });
    }
}

// The scene names come from the shipped assets, so a scene added there is tested without a change
// here.
INSTANTIATE_TEST_SUITE_P(Shipped, EveryScene, testing::ValuesIn(engine::SceneLibrary(CAKE_SOURCE_ASSETS).Names()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             // Test names may hold only letters, digits and underscores, so "Beta
                             // Scene" would become "Beta_Scene". Two scenes whose names differ
                             // only in replaced characters would end up with the same test name,
                             // which must be unique.
                             std::string n;
                             // The cast is needed because isalnum is undefined for negative
                             // values, which a plain char outside ASCII can have.
                             for (char c : info.param) n += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                             return n;
                         });

}  // namespace
