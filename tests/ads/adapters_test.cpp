/*
 * Tests the ad adapters, the Chartboost listener and the test panel against simulated networks.
 * The Adapters fixture owns a test scene, a hand-driven clock and the simulator; a test adds a
 * behaviour, runs a frame so that it starts, and moves time on with Wait so that delayed answers
 * arrive. Results are read from the recorded network calls, the info log, the toasts, the mails
 * and a probe that takes a lock's place. The adapters keep state in static members, so the fixture
 * resets those around each test.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "ads/chart_boost_listeners.h"
#include "ads/iron_source_ads.h"
#include "ads/lovin_intiize.h"
#include "ads/test_panel.h"
#include "ads/watch_video.h"
#include "engine/error.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "platform/ad_networks.h"
#include "platform/ads_sim/sim_networks.h"
#include "platform/services.h"
#include "shell/general_script.h"
#include "tests/support/scene_test.h"

using namespace platform;
using namespace platform::ads_sim;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;

// Stands where a lock would: counts the outcome messages it is sent.
class AdapterRewardProbe : public engine::Behaviour {
public:
    // The outcome reaches the waiting object by operation name, so these names have to match the
    // messages the ad code sends.
    static void Describe(engine::BehaviourInfo& info) {
        info.Operation("VideoWatches", &AdapterRewardProbe::VideoWatches);
        info.Operation("RewardedVideoFailed", &AdapterRewardProbe::RewardedVideoFailed);
    }
    void VideoWatches() { ++watched; }
    void RewardedVideoFailed() { ++failed; }
    // Counters rather than flags, so that a doubled outcome shows: two IronSource adapters give 2.
    int watched = 0;
    int failed = 0;
};
// Add creates behaviours by class name from the registry, so the probe must be registered before a
// test can make one.
CAKE_REGISTER_BEHAVIOUR(AdapterRewardProbe);

namespace {

// GoogleTest builds a new instance for each test, so the world, the clock and the call record
// start fresh without further work.
class Adapters : public ::testing::Test {
public:
    Adapters() {
        // Class-wide values outlive a test; start each from what a fresh run would have.
        AdmobIntilization::bannerView = nullptr;
        AdmobIntilization::interstitial = nullptr;
        AdmobIntilization::rewardBasedVideo = nullptr;
        AdmobIntilization::_instance = {};
        // An empty handle means nobody is waiting, so an outcome cannot go to a probe left over
        // from an earlier test.
        WatchVideo::callBackObject = {};
        GeneralScript::_instance = {};
        // Each id has its own readable text, so the expected calls show which id went into which
        // request.
        AdsIds::admobBan = "unit-banner";
        AdsIds::admobInter = "unit-inter";
        AdsIds::admobReward = "unit-reward";
        AdsIds::_adsposition = AdMobPosition::Bottom;
        AdsIds::Banner_Type = BannerType::Simple_Banner;
        AdsIds::_lovinid = "lovin-key";
        AdsIds::_ironId = "iron-key";
        // The simulator runs on the manual clock, so a load is answered when a test moves time on,
        // not after real seconds.
        ads = std::make_unique<SimAdNetworks>(t.World(), AdSimConfig{}, clock);
        // The service holds a plain pointer; ownership stays with the fixture, which has to clear
        // it before the simulator goes.
        t.Services().ads = ads.get();
        Add<GeneralScript>("GeneralScript", "Reports");  // caught errors become mails
        // GeneralScript starts in this frame, and the log is cleared afterwards so that nothing
        // from the setup enters a test's counts.
        t.Frame();
        t.log.Clear();
    }
    ~Adapters() override {
        // Cleared before the simulator is destroyed, so that nothing finds a dead object through
        // the service.
        t.Services().ads = nullptr;
        ads.reset();
        // These statics can still refer to ads of the simulator just destroyed, so they must not
        // stay behind for the next test.
        AdmobIntilization::bannerView = nullptr;
        AdmobIntilization::interstitial = nullptr;
        AdmobIntilization::rewardBasedVideo = nullptr;
    }

    // A new object of the scene with one behaviour; it starts in the next frame.
    template <class T>
    T& Add(const std::string& className, const std::string& objectName) {
        auto o = t.World().NewObject(objectName);
        auto& b = o->AddBehaviour(engine::BehaviourRegistry::Instance().Make(className));
        t.World().AddToScene(o);
        // The cast is not checked at run time, so className has to be the registered name of T
        // itself.
        return static_cast<T&>(b);
    }
    // An object waiting for a rewarded video's outcome.
    AdapterRewardProbe& Waiting(const std::string& name = "Lock_1") {
        auto& probe = Add<AdapterRewardProbe>("AdapterRewardProbe", name);
        // Storing the handle is what makes this probe the waiting object; a later call replaces
        // the earlier probe.
        WatchVideo::callBackObject = probe.Handle();
        return probe;
    }
    // The frame runs the adapter's start, which sends its load requests. Their answers come with a
    // later Wait, so a test can still look at the state before them.
    AdmobIntilization& StartAdMob() {
        auto& admob = Add<AdmobIntilization>("AdmobIntilization", "Admob_Ads");
        t.Frame();
        return admob;
    }
    // Moves the simulator's clock, delivers the answers due by then and runs one frame so that the
    // game handles them. The playing time of a video goes through t.Advance instead.
    void Wait(double seconds) {
        clock.Advance(seconds);
        ads->Scheduler().Pump();
        t.Frame();
    }
    // Compares whole lines, so a line that ends in an error message is counted only when the
    // message is given too.
    int Lines(const std::string& text) const {
        auto lines = t.log.Texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }
    // The text has to match with its arguments, and calls from before the last ClearCalls are not
    // counted.
    int CallCount(const std::string& call) const {
        return static_cast<int>(std::count(ads->Calls().begin(), ads->Calls().end(), call));
    }
    std::vector<std::string> Mails() const {
        std::vector<std::string> bodies;
        for (auto& m : t.mailer.sent) bodies.push_back(m.body);
        return bodies;
    }

    // Declared ahead of ads, because the simulator is built on this world and on the clock.
    cake_test::SceneTest t{nullptr};
    ManualSimClock clock;
    std::unique_ptr<SimAdNetworks> ads;
};

// ---- AdMob ---------------------------------------------------------------------------------

TEST_F(Adapters, AdMobStartsTheRewardedVideoTheInterstitialAndTheBannerThenAnswersForThem) {
    auto& admob = StartAdMob();
    // ElementsAre checks order as well as content: the rewarded video is asked for first, then the
    // interstitial, and the banner is shown right after its load request, without waiting for the
    // answer.
    EXPECT_THAT(ads->Calls(), ElementsAre("AdMob.RewardBasedVideo.LoadAd(unit-reward)", "AdMob.CreateInterstitial(unit-inter)",
                                          "AdMob.Interstitial.LoadAd", "AdMob.CreateBannerView(unit-banner, Banner, Bottom)",
                                          "AdMob.Banner.LoadAd", "AdMob.Banner.Show"));
    EXPECT_EQ(AdmobIntilization::_instance.Raw(), &admob);
    // The requests are out but unanswered, so neither ad may be reported as available yet.
    EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
    EXPECT_FALSE(admob.HasRewardedAvaiable());
    Wait(1.0);
    EXPECT_TRUE(admob.HasAdmobInterstialAvaible());
    EXPECT_TRUE(admob.HasRewardedAvaiable());
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received"), 1);
    EXPECT_EQ(Lines("HandleAdLoaded event received"), 2);  // the banner and the interstitial
    // The simulator shows its banner as a scene object, so its visibility can be read from the
    // active state.
    EXPECT_TRUE(t.Get("AdSim_Banner").ActiveSelf());

    // The scenes hide and show the banner through the adapter.
    admob.HideBanner();
    EXPECT_FALSE(t.Get("AdSim_Banner").ActiveSelf());
    admob.ShowBanner();
    EXPECT_TRUE(t.Get("AdSim_Banner").ActiveSelf());
}

TEST_F(Adapters, AdMobBannerIsStandardOnlyForSimpleBannerAndSitsWhereAdsIdsSays) {
    // The value 7 takes the same path as Smart_Banner: among the tried values, Simple_Banner alone
    // leads to the standard size, and the rest get the smart one.
    const std::pair<BannerType, const char*> cases[] = {
        {BannerType::Simple_Banner, "Banner"},
        {BannerType::Smart_Banner, "SmartBanner"},
        {static_cast<BannerType>(7), "SmartBanner"},
    };
    for (auto& [type, size] : cases) {
        SCOPED_TRACE(size);
        AdsIds::Banner_Type = type;
        AdsIds::_adsposition = AdMobPosition::TopRight;
        ads->ClearCalls();
        // Drops the instance left by the previous round, so each round starts as a fresh run
        // would.
        AdmobIntilization::_instance = {};
        StartAdMob().RequestBanner();
        // Two creations per round: one from the adapter's start and one from the direct
        // RequestBanner call.
        EXPECT_EQ(CallCount(std::string("AdMob.CreateBannerView(unit-banner, ") + size + ", TopRight)"), 2);
    }
    // Caught errors would arrive as mails, so an empty list shows that the value 7 raised none.
    EXPECT_TRUE(t.mailer.sent.empty());
}

TEST_F(Adapters, AnAdMobInterstitialIsShownOnceAndThenNeverAvailableAgain) {
    auto& admob = StartAdMob();
    Wait(1.0);
    ASSERT_TRUE(admob.HasAdmobInterstialAvaible());
    admob.ShowInterstialAd();
    // Availability ends with the show call itself, before the frame that brings the ad on screen.
    EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
    t.Frame();
    EXPECT_EQ(ads->ShowingNetwork(), "AdMob");
    EXPECT_EQ(Lines("HandleAdOpened event received"), 1);
    t.TapOn("AdSim_Close");
    t.Frame();
    EXPECT_EQ(Lines("HandleAdClosed event received"), 1);
    Wait(30.0);  // nothing reloads it
    EXPECT_FALSE(admob.HasAdmobInterstialAvaible());
    // The count includes the adapter's start, so 1 is that first request alone.
    EXPECT_EQ(CallCount("AdMob.Interstitial.LoadAd"), 1);
}

// The network's one video object gets the rewarded handlers once, however often it is asked.
TEST_F(Adapters, AdMobRewardedHandlersAreAddedOnceSoOneRewardReachesTheWaitingObjectOnce) {
    auto& admob = StartAdMob();
    // The start has already made one request, so these two bring it to three on the same video
    // object.
    admob.RequestRewardBasedVideo();
    admob.RequestRewardBasedVideo();
    auto& lock = Waiting();
    Wait(1.0);
    // Three requests, one line: a handler added at every request would have repeated it.
    EXPECT_EQ(Lines("HandleRewardBasedVideoLoaded event received"), 1);
    ASSERT_TRUE(admob.HasRewardedAvaiable());
    admob.ShowRewardedAds();
    t.Frame();
    EXPECT_EQ(Lines("HandleRewardBasedVideoOpened event received"), 1);
    EXPECT_EQ(Lines("HandleRewardBasedVideoStarted event received"), 1);
    // Takes the video just past its end, where the reward is given while the ad is still open;
    // closing it is a separate step below.
    t.Advance(5.1f);
    EXPECT_EQ(lock.watched, 1);
    EXPECT_EQ(Lines("HandleRewardBasedVideoRewarded event received for 10 coins"), 1);
    t.TapOn("AdSim_Close");
    t.Frame();
    EXPECT_EQ(Lines("HandleRewardBasedVideoClosed event received"), 1);
    // Closing the ad after the reward must not count as a failure as well.
    EXPECT_EQ(lock.failed, 0);
}

// Toasts are for the child's own request: the launch's preload fails quietly (over the splash,
// nobody asked for a video), and a request the child made is told once.
TEST_F(Adapters, AdMobLaunchWithoutNetworkFailsQuietlyAndARequestIsToldOnce) {
    // All three kinds have to be set before the adapter starts, since its launch requests are what
    // should fail. This setting answers with a network error, while fill = false answers with "No
    // fill".
    for (auto kind : {SimAdKind::Banner, SimAdKind::Interstitial, SimAdKind::Rewarded})
        ads->Behaviour(SimNetwork::AdMob, kind).failToLoad = true;
    StartAdMob();
    Wait(1.0);
    const std::string failure = "Network error: the test server did not answer";
    // The banner and the interstitial write the same failure line, which makes two; the rewarded
    // video has a line of its own.
    EXPECT_EQ(Lines("HandleFailedToReceiveAd event received with message: " + failure), 2);
    EXPECT_EQ(Lines("HandleRewardBasedVideoFailedToLoad event received with message: " + failure), 1);
    EXPECT_THAT(t.toasts.shown, IsEmpty()) << "nobody asked for a video";
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << "no message was sent to anyone";

    // Asked again with a lock waiting, for the child: the lock hears of it once, one toast.
    auto& lock = Waiting();
    // Marks the next outcome as one the child asked for. Without this call a failure shows no
    // toast, as at the launch above.
    WatchVideo::BeginRequest();
    AdmobIntilization::_instance->RequestRewardBasedVideo();
    AdmobIntilization::_instance->RequestRewardBasedVideo();
    Wait(1.0);
    // Two requests on the one video object still end in a single failure message and a single
    // toast.
    EXPECT_EQ(lock.failed, 1);
    EXPECT_THAT(t.toasts.shown, ElementsAre("Rewarded Ad Failed"));

    // A waiting lock that is gone gets nothing; a preload after the request tells nobody.
    t.World().Destroy(lock.Handle());
    t.Frame();
    AdmobIntilization::_instance->RequestRewardBasedVideo();
    Wait(1.0);
    // This is still the toast from before: that request has been told, and the new one came
    // without BeginRequest.
    EXPECT_EQ(t.toasts.shown.size(), 1u);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);
    EXPECT_TRUE(t.mailer.sent.empty());
}

TEST_F(Adapters, AdMobCatchAllsReportEachFailedRequestAndTheOtherOperationsThrow) {
    // With the service gone, each use of the networks raises an error inside the adapter.
    t.Services().ads = nullptr;
    auto& admob = StartAdMob();
    const std::string body = "function not set\nplatform service \"ad networks\" is not set";
    // One mail each for the rewarded video, the interstitial and the banner, because every request
    // catches its own error.
    ASSERT_EQ(t.mailer.sent.size(), 3u) << "one failed request does not stop the next";
    for (auto& m : Mails()) EXPECT_THAT(m, StartsWith(body));
    EXPECT_EQ(AdmobIntilization::_instance.Raw(), &admob);
    // ShowBanner catches the error and mails it, which makes four. The three operations below let
    // it out to their caller, so the mail count stays at four.
    admob.ShowBanner();
    EXPECT_EQ(t.mailer.sent.size(), 4u);
    EXPECT_THROW(admob.HideBanner(), engine::EngineError);
    EXPECT_THROW(admob.HasAdmobInterstialAvaible(), engine::EngineError);
    EXPECT_THROW(admob.ShowRewardedAds(), engine::EngineError);
    EXPECT_EQ(t.mailer.sent.size(), 4u);
}

TEST_F(Adapters, AFailingRewardedHandlerIsReportedAndStopsThere) {
    ads->Behaviour(SimNetwork::AdMob, SimAdKind::Rewarded).fill = false;
    StartAdMob();
    auto& lock = Waiting();
    // Needed for the failure to occur at all: the handler turns to the toast service only for a
    // request the child made.
    WatchVideo::BeginRequest();
    // Taking the toast service away makes the failure handler itself throw when it wants to tell
    // the child.
    t.Services().toasts = nullptr;
    Wait(1.0);
    // The lock is told before the toast is tried, so it has its message despite the error.
    EXPECT_EQ(lock.failed, 1);
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_THAT(t.mailer.sent[0].body, StartsWith("function not set\nplatform service \"toasts\" is not set"));
    // The handler writes this line after the toast, so the error keeps it out of the log.
    EXPECT_EQ(Lines("HandleRewardBasedVideoFailedToLoad event received with message: No fill"), 0);
}

// ---- IronSource ------------------------------------------------------------------------------

TEST_F(Adapters, IronSourceAdsStartsBothUnitsSubscribesAndLoadsAnInterstitial) {
    Add<IronSourceAds>("IronSourceAds", "Iron_Ads");
    t.Frame();
    // One Init covers both units. An interstitial has to be loaded by request, while the rewarded
    // video becomes available without one, as the end of this test shows.
    EXPECT_THAT(ads->Calls(), ElementsAre("IronSource.Init(iron-key, rewardedvideo, interstitial)", "IronSource.LoadInterstitial"));
    // Seven interstitial and seven rewarded events. A count of 0 would be an event nobody handles,
    // and 2 a handler added twice.
    auto& iron = ads->IronSource();
    const size_t counts[] = {iron.InterstitialAdReadyEvent.Count(),        iron.InterstitialAdLoadFailedEvent.Count(),
                             iron.InterstitialAdShowSucceededEvent.Count(), iron.InterstitialAdShowFailedEvent.Count(),
                             iron.InterstitialAdClickedEvent.Count(),       iron.InterstitialAdOpenedEvent.Count(),
                             iron.InterstitialAdClosedEvent.Count(),        iron.RewardedVideoAdOpenedEvent.Count(),
                             iron.RewardedVideoAdClosedEvent.Count(),       iron.RewardedVideoAvailabilityChangedEvent.Count(),
                             iron.RewardedVideoAdStartedEvent.Count(),      iron.RewardedVideoAdEndedEvent.Count(),
                             iron.RewardedVideoAdRewardedEvent.Count(),     iron.RewardedVideoAdShowFailedEvent.Count()};
    for (size_t c : counts) EXPECT_EQ(c, 1u);
    Wait(1.0);
    EXPECT_TRUE(iron.IsInterstitialReady());
    EXPECT_TRUE(iron.IsRewardedVideoAvailable());
}

TEST_F(Adapters, IronSourceStartedTwiceRewardsTwiceAndItsShowFailureToastsOncePerRequest) {
    Add<IronSourceAds>("IronSourceAds", "Iron_Ads");
    // Each adapter adds its own handlers, so with two objects every outcome below reaches the lock
    // twice.
    Add<IronSourceAds>("IronSourceAds", "Iron_Ads_2");
    t.Frame();
    auto& iron = ads->IronSource();
    EXPECT_EQ(iron.RewardedVideoAdRewardedEvent.Count(), 2u);

    // Nothing available, nobody waiting, nobody asked: nothing to tell.
    iron.ShowRewardedVideo();
    t.Frame();
    EXPECT_THAT(t.toasts.shown, IsEmpty());
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);

    // The child asked: both handlers tell the lock, the child sees one toast.
    auto& lock = Waiting();
    WatchVideo::BeginRequest();
    // No time has passed for a load, so this show fails too. The first handler uses up the toast
    // of the request, and the second finds it already told.
    iron.ShowRewardedVideo();
    t.Frame();
    EXPECT_EQ(lock.failed, 2);
    EXPECT_THAT(t.toasts.shown, ElementsAre("Rewarded Ad Failed"));

    Wait(1.0);
    ASSERT_TRUE(iron.IsRewardedVideoAvailable());
    iron.ShowRewardedVideo();
    t.Frame();
    t.Advance(5.1f);
    // The limit of one per request holds for toasts, not for rewards: two handlers send two
    // messages.
    EXPECT_EQ(lock.watched, 2);
    EXPECT_TRUE(t.mailer.sent.empty());
}

TEST_F(Adapters, IronSourceInterstialStartsInterstitialsOnlyWithTheBuildKeyAndLoadsNothing) {
    Add<IronSourceInterstial>("IronSourceInterstial", "Iron_Inter");
    t.Frame();
    // The key comes from the build's values rather than from AdsIds, and the rewarded unit is
    // absent from Init.
    EXPECT_THAT(ads->Calls(), ElementsAre("IronSource.Init(" + t.build->Text("ads.ironsource_interstitial_key") + ", interstitial)"));
    // The comparison above would hold for any key, so the key's length is checked on its own.
    EXPECT_EQ(t.build->Text("ads.ironsource_interstitial_key").size(), 8u);
    auto& iron = ads->IronSource();
    EXPECT_EQ(iron.InterstitialAdReadyEvent.Count(), 1u);
    EXPECT_EQ(iron.InterstitialAdClosedEvent.Count(), 1u);
    EXPECT_EQ(iron.RewardedVideoAdRewardedEvent.Count(), 0u);
    // One second is enough for a load in the other tests, so after five a missing interstitial
    // means that none was asked for.
    Wait(5.0);
    EXPECT_FALSE(iron.IsInterstitialReady());
    EXPECT_FALSE(iron.IsRewardedVideoAvailable());

    t.Services().ads = nullptr;  // no network to start: reported, nothing subscribed
    Add<IronSourceInterstial>("IronSourceInterstial", "Iron_Inter_2");
    t.Frame();
    ASSERT_EQ(t.mailer.sent.size(), 1u);
    EXPECT_THAT(t.mailer.sent[0].body, StartsWith("function not set\n"));
    // Still the one handler of the first object: the second failed at the start of the network and
    // did not get as far as subscribing.
    EXPECT_EQ(iron.InterstitialAdReadyEvent.Count(), 1u);
}

// ---- AppLovin --------------------------------------------------------------------------------

TEST_F(Adapters, LovinIntiizeStartsInOrderAndNamesItsObjectAsTheListener) {
    Add<LovinIntiize>("LovinIntiize", "Lovin_Ads");
    t.Frame();
    // The key is set before the SDK is initialised. SetListener takes the object's name, because
    // AppLovin's events come back as texts sent to an object by that name.
    EXPECT_THAT(ads->Calls(), ElementsAre("AppLovin.SetSdkKey(lovin-key)", "AppLovin.InitializeSdk",
                                          "AppLovin.LoadRewardedInterstitial", "AppLovin.SetListener(Lovin_Ads)",
                                          "AppLovin.PreloadInterstitial"));
}

// Hands event texts straight to the handler, without a network, and checks for each what it loads,
// whom it rewards and whether it reports an error.
TEST_F(Adapters, AppLovinEventTexts) {
    auto& lovin = Add<LovinIntiize>("LovinIntiize", "Lovin_Ads");
    t.Frame();
    struct Case {
        std::string event;
        int loads;    // new rewarded interstitials asked for
        int watched;  // "VideoWatches" to the waiting lock
        int reports;  // crash-report mails
    };
    // A reward needs an amount and a currency field. The currency may be empty, spaces around the
    // amount are accepted and further fields are ignored, so "| 7 |Gems|extra" passes while "|10"
    // alone does not. Event names match exactly: lower case or a trailing space makes an unknown
    // event, which does nothing.
    const Case cases[] = {
        {"REWARDAPPROVEDINFO|10|Coins", 1, 1, 0},
        {"REWARDAPPROVEDINFO|2.5|", 1, 1, 0},
        {"REWARDAPPROVEDINFO| 7 |Gems|extra", 1, 1, 0},
        {"LOADFAILED", 1, 0, 0},
        {"LOADEDINTER", 0, 0, 0},
        {"HIDDENREWARDED", 0, 0, 0},
        {"loadfailed", 0, 0, 0},
        {"LOADFAILED ", 0, 0, 0},
        {"", 0, 0, 0},
        {"REWARDAPPROVEDINFO|ten|Coins", 0, 0, 1},
        {"REWARDAPPROVEDINFO||Coins", 0, 0, 1},
        {"REWARDAPPROVEDINFO|10", 0, 0, 1},
        {"REWARDAPPROVEDINFO", 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("\"" + c.event + "\"");
        // The pointer difference is the row's index, so each row gets its own lock whose count
        // starts at 0.
        auto& lock = Waiting("Lock_" + std::to_string(&c - cases));
        ads->ClearCalls();
        t.mailer.sent.clear();
        lovin.onAppLovinEventReceived(c.event);
        t.Frame();
        EXPECT_EQ(CallCount("AppLovin.LoadRewardedInterstitial"), c.loads);
        EXPECT_EQ(lock.watched, c.watched);
        EXPECT_EQ(t.mailer.sent.size(), static_cast<size_t>(c.reports));
        // A reward that cannot be parsed stops the handler before it asks for the next video or
        // messages the lock; the mail is the one trace it leaves.
        if (c.reports) {
            EXPECT_THAT(t.mailer.sent[0].body, StartsWith("function not set\nthe reward"));
        }
    }

    // Nobody waiting: the next video is still asked for, no message goes anywhere.
    WatchVideo::callBackObject = {};
    ads->ClearCalls();
    lovin.onAppLovinEventReceived("REWARDAPPROVEDINFO|10|Coins");
    EXPECT_EQ(CallCount("AppLovin.LoadRewardedInterstitial"), 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0);

    // The handler's effects show neither amount nor currency, so the parser is checked directly.
    auto reward = LovinIntiize::ParseReward("REWARDAPPROVEDINFO|2.5|Gems");
    EXPECT_EQ(reward.amount, 2.5);
    EXPECT_EQ(reward.currency, "Gems");
}

// The whole road: the network sends its texts to the listener object by name.
TEST_F(Adapters, AnAppLovinRewardedVideoWatchedToTheEndRewardsOnceAndAsksForTheNext) {
    Add<LovinIntiize>("LovinIntiize", "Lovin_Ads");
    t.Frame();
    auto& lock = Waiting();
    Wait(1.0);
    auto& lovin = ads->AppLovin();
    ASSERT_TRUE(lovin.IsRewardedInterstitialReady());
    // Drops the calls of the launch, so the count below covers what follows the reward.
    ads->ClearCalls();
    lovin.ShowRewardedInterstitial();
    t.Frame();
    t.Advance(5.1f);
    EXPECT_EQ(lock.watched, 1);
    // The next video is asked for on the reward, while this one is still open.
    EXPECT_EQ(CallCount("AppLovin.LoadRewardedInterstitial"), 1);

    // A failed load asks again, after every failure.
    t.TapOn("AdSim_Close");
    Wait(1.0);  // the next video, asked for on the reward, arrives
    ads->Behaviour(SimNetwork::AppLovin, SimAdKind::Rewarded).fill = false;
    ads->ClearCalls();
    lovin.LoadRewardedInterstitial();
    Wait(1.0);
    Wait(1.0);
    // Three loads: the one made by hand above, then one more after the failure that each of the
    // two Waits delivers.
    EXPECT_EQ(CallCount("AppLovin.LoadRewardedInterstitial"), 3);
    EXPECT_EQ(lock.watched, 1);
}

// ---- Chartboost ------------------------------------------------------------------------------

TEST_F(Adapters, ChartboostEventsEachWriteTheirLine) {
    Add<ChartBoostListeners>("ChartBoostListeners", "CB_Listeners");
    t.Frame();
    auto& cb = ads->Chartboost();
    const std::string at = "Main Menu";
    const auto no = ChartboostError::NoAdFound;
    // Each pair raises one event on the simulated SDK and gives the exact line the listener has to
    // write. The wording differs between events ("at location", "at location:" or just the place),
    // so a row cannot be derived from its neighbour. Events that want an answer are raised with
    // Ask instead of Invoke.
    const std::pair<std::function<void()>, std::string> events[] = {
        {[&] { cb.didFailToLoadInterstitial.Invoke(at, no); }, "didFailToLoadInterstitial: NoAdFound at location Main Menu"},
        {[&] { cb.didDismissInterstitial.Invoke(at); }, "didDismissInterstitial: Main Menu"},
        {[&] { cb.didCloseInterstitial.Invoke(at); }, "didCloseInterstitial: Main Menu"},
        {[&] { cb.didClickInterstitial.Invoke(at); }, "didClickInterstitial: Main Menu"},
        {[&] { cb.didCacheInterstitial.Invoke(at); }, "didCacheInterstitial: Main Menu"},
        {[&] { cb.shouldDisplayInterstitial.Ask(at); }, "shouldDisplayInterstitial: Main Menu"},
        {[&] { cb.didDisplayInterstitial.Invoke(at); }, "didDisplayInterstitial: Main Menu"},
        {[&] { cb.didFailToLoadMoreApps.Invoke(at, ChartboostError::Internet); },
         "didFailToLoadMoreApps: Internet at location: Main Menu"},
        {[&] { cb.didDismissMoreApps.Invoke(at); }, "didDismissMoreApps at location: Main Menu"},
        {[&] { cb.didCloseMoreApps.Invoke(at); }, "didCloseMoreApps at location: Main Menu"},
        {[&] { cb.didClickMoreApps.Invoke(at); }, "didClickMoreApps at location: Main Menu"},
        {[&] { cb.didCacheMoreApps.Invoke(at); }, "didCacheMoreApps at location: Main Menu"},
        {[&] { cb.shouldDisplayMoreApps.Ask(at); }, "shouldDisplayMoreApps at location: Main Menu"},
        {[&] { cb.didDisplayMoreApps.Invoke(at); }, "didDisplayMoreApps: Main Menu"},
        {[&] { cb.didFailToRecordClick.Invoke(at, ChartboostError::UriInvalid); },
         "didFailToRecordClick: UriInvalid at location: Main Menu"},
        {[&] { cb.didFailToLoadRewardedVideo.Invoke(at, no); }, "didFailToLoadRewardedVideo: NoAdFound at location Main Menu"},
        {[&] { cb.didDismissRewardedVideo.Invoke(at); }, "didDismissRewardedVideo: Main Menu"},
        {[&] { cb.didCloseRewardedVideo.Invoke(at); }, "didCloseRewardedVideo: Main Menu"},
        {[&] { cb.didClickRewardedVideo.Invoke(at); }, "didClickRewardedVideo: Main Menu"},
        {[&] { cb.didCacheRewardedVideo.Invoke(at); }, "didCacheRewardedVideo: Main Menu"},
        {[&] { cb.shouldDisplayRewardedVideo.Ask(at); }, "shouldDisplayRewardedVideo: Main Menu"},
        {[&] { cb.didCompleteRewardedVideo.Invoke(at, 25); }, "didCompleteRewardedVideo: reward 25 at location Main Menu"},
        {[&] { cb.didDisplayRewardedVideo.Invoke(at); }, "didDisplayRewardedVideo: Main Menu"},
        {[&] { cb.didCacheInPlay.Invoke(at); }, "didCacheInPlay called: Main Menu"},
        {[&] { cb.didFailToLoadInPlay.Invoke(at, ChartboostError::NetworkFailure); },
         "didFailToLoadInPlay: NetworkFailure at location: Main Menu"},
        {[&] { cb.didPauseClickForConfirmation.Invoke(); }, "didPauseClickForConfirmation called"},
    };
    // Guards the table itself, so that a row lost in an edit does not go unnoticed.
    ASSERT_EQ(std::size(events), 26u);
    for (auto& [raise, line] : events) {
        // Cleared for every event, so that a second line from some other handler would fail the
        // match too.
        t.log.Clear();
        raise();
        EXPECT_THAT(t.log.Texts(engine::LogLevel::Info), ElementsAre(line));
    }
    // The loop throws away what Ask returns, so the answers are taken from the static handlers
    // directly.
    EXPECT_TRUE(ChartBoostListeners::shouldDisplayInterstitialEvent(at));
    EXPECT_TRUE(ChartBoostListeners::shouldDisplayMoreAppsEvent(at));
    EXPECT_TRUE(ChartBoostListeners::shouldDisplayRewardedVideoEvent(at));

    // Disabled, it hears nothing; enabled again, it is subscribed once.
    t.Get("CB_Listeners").SetActive(false);
    t.log.Clear();
    for (auto& [raise, line] : events) raise();
    EXPECT_TRUE(t.log.Texts(engine::LogLevel::Info).empty());
    EXPECT_EQ(cb.didCloseInterstitial.Count(), 0u);
    EXPECT_EQ(cb.shouldDisplayMoreApps.Count(), 0u);
    t.Get("CB_Listeners").SetActive(true);
    // Back to 1 and not 2: what enabling subscribes, disabling has to take off again.
    EXPECT_EQ(cb.didCloseInterstitial.Count(), 1u);
    EXPECT_EQ(cb.didPauseClickForConfirmation.Count(), 1u);
}

TEST_F(Adapters, AChartboostInterstitialOnScreenPausesTheGamesAudioUntilItIsDismissed) {
    Add<ChartBoostListeners>("ChartBoostListeners", "CB_Listeners");
    t.Frame();
    auto& cb = ads->Chartboost();
    cb.CacheInterstitial(ChartboostSdk::kMainMenu);
    Wait(1.0);
    ASSERT_TRUE(cb.HasInterstitial(ChartboostSdk::kMainMenu));
    cb.ShowInterstitial(ChartboostSdk::kMainMenu);
    // The show call alone does not pause the audio; that comes with the next frame, once the ad is
    // on screen.
    EXPECT_FALSE(t.device.audioPaused);
    t.Frame();
    EXPECT_TRUE(t.device.audioPaused);
    t.TapOn("AdSim_Close");
    t.Frame();
    EXPECT_FALSE(t.device.audioPaused);
    // Five events over the life of one ad, each heard once. Closing it raises both the dismiss and
    // the close event.
    EXPECT_EQ(Lines("didCacheInterstitial: Main Menu"), 1);
    EXPECT_EQ(Lines("shouldDisplayInterstitial: Main Menu"), 1);
    EXPECT_EQ(Lines("didDisplayInterstitial: Main Menu"), 1);
    EXPECT_EQ(Lines("didDismissInterstitial: Main Menu"), 1);
    EXPECT_EQ(Lines("didCloseInterstitial: Main Menu"), 1);
}

// ---- the test panel --------------------------------------------------------------------------

TEST_F(Adapters, TheTestPanelShowsEachNetworksAdOnlyWhenItIsReady) {
    // The AdMob rows need the ads this adapter creates; the other networks are asked without an
    // adapter in the scene.
    StartAdMob();
    Add<test>("test", "Test_Panel");
    t.Frame();
    struct Case {
        const char* operation;
        SimNetwork network;
        SimAdKind kind;
        std::vector<std::string> whenNotReady;  // what the network was asked
        std::string show;                       // the show call once it is ready
    };
    // When nothing is ready, eight of the nine operations ask once and stop. The Chartboost one
    // also requests a cache, so that a later press may find an ad.
    const Case cases[] = {
        {"interadmob", SimNetwork::AdMob, SimAdKind::Interstitial, {"AdMob.Interstitial.IsLoaded"}, "AdMob.Interstitial.Show"},
        {"rewardAdmob", SimNetwork::AdMob, SimAdKind::Rewarded, {"AdMob.RewardBasedVideo.IsLoaded"},
         "AdMob.RewardBasedVideo.Show"},
        {"callIronRewarded", SimNetwork::IronSource, SimAdKind::Rewarded, {"IronSource.IsRewardedVideoAvailable"},
         "IronSource.ShowRewardedVideo"},
        {"CallIronInter", SimNetwork::IronSource, SimAdKind::Interstitial, {"IronSource.IsInterstitialReady"},
         "IronSource.ShowInterstitial"},
        {"CallApplovinInt", SimNetwork::AppLovin, SimAdKind::Interstitial, {"AppLovin.HasPreloadedInterstitial"},
         "AppLovin.ShowInterstitial"},
        {"CallApplovinRew", SimNetwork::AppLovin, SimAdKind::Rewarded, {"AppLovin.IsRewardedInterstitialReady"},
         "AppLovin.ShowRewardedInterstitial"},
        {"vireoAds", SimNetwork::Vireo, SimAdKind::Interstitial, {"VireoAds.IsReady"}, "VireoAds.Show"},
        {"vireoReard", SimNetwork::Vireo, SimAdKind::Rewarded, {"VireoAds.IsReady(rewardedVideo)"},
         "VireoAds.Show(rewardedVideo)"},
        {"CBinterstitial", SimNetwork::Chartboost, SimAdKind::Interstitial,
         {"Chartboost.HasInterstitial(Main Menu)", "Chartboost.CacheInterstitial(Main Menu)"},
         "Chartboost.ShowInterstitial(Main Menu)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.operation);
        // Readiness is set by hand in both directions, so loads from the adapter's start or an
        // earlier row do not decide the result.
        ads->SetReady(c.network, c.kind, false);
        ads->ClearCalls();
        // SendMessage finds the operation by name, so this also checks that the panel has
        // registered it.
        t.Get("Test_Panel").SendMessage(c.operation);
        EXPECT_EQ(ads->Calls(), c.whenNotReady);
        ads->SetReady(c.network, c.kind, true);
        ads->ClearCalls();
        t.Get("Test_Panel").SendMessage(c.operation);
        // The readiness query and then the show, with no further load in between.
        EXPECT_EQ(ads->Calls().size(), 2u);
        EXPECT_EQ(ads->Calls().back(), c.show);
        t.Frame();
        EXPECT_EQ(ads->ShowingNetwork(), NetworkName(c.network));
        // Closed again so that the next row starts with no ad on screen.
        ads->PressClose();
        t.Frame();
    }
    ads->ClearCalls();
    t.Get("Test_Panel").SendMessage("CallBaner");
    // The banner is shown straight away, with no readiness query before it.
    EXPECT_THAT(ads->Calls(), ElementsAre("AdMob.Banner.Show"));
}

TEST_F(Adapters, TheTestPanelsVireoResultHandlerLogsTheOutcome) {
    auto& panel = Add<test>("test", "Test_Panel");
    t.Frame();
    ads->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
    panel.vireoReard();
    t.Frame();
    // Skipping before the end gives the skipped result, which the handler logs without a reward
    // line.
    t.TapOn("AdSim_Skip");
    t.Frame();
    EXPECT_EQ(Lines("Ad Skipped"), 1);
    ads->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
    panel.vireoReard();
    t.Frame();
    // This time the video runs to its end before it is closed, which turns the result into a
    // finished one.
    t.Advance(5.1f);
    t.TapOn("AdSim_Close");
    t.Frame();
    EXPECT_EQ(Lines("Ad Finished. Rewarding player..."), 1);
    // The failed result is passed to the static handler directly, with no ad on screen.
    test::AdCallbackhanler(VireoShowResult::Failed);
    EXPECT_EQ(Lines("Ad failed"), 1);
}

}  // namespace
