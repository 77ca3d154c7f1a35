/*
 * Runs five simulated ad networks in a headless scene and checks their settings, load answers,
 * on-screen test ads, callbacks and call log. The tests share one fixture that owns the scene, a
 * hand-driven clock and the networks. A request falls due on that clock, pumping the scheduler
 * queues its answer for the main thread, and the next scene frame delivers it to the handlers.
 * Rewarded countdowns run on scene time instead, moved by the scene's own advance call. The table
 * tests rebuild the networks for each case, so settings and loaded ads do not carry over, while
 * the scene and the clock do.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/error.h"
#include "engine/main_thread_queue.h"
#include "engine/world.h"
#include "platform/ad_networks.h"
#include "platform/ads_sim/sim_config.h"
#include "platform/ads_sim/sim_networks.h"
#include "platform/ads_sim/sim_overlay.h"
#include "tests/support/scene_test.h"

using namespace platform;
using namespace platform::ads_sim;

namespace {

// Takes AppLovin's event texts the way the game's listener does.
class LovinProbe : public engine::Behaviour, public AppLovinEventReceiver {
public:
    void onAppLovinEventReceived(const std::string& event) override { events.push_back(event); }
    // Kept in order of arrival, so back() is the latest answer and whole sequences can be
    // compared.
    std::vector<std::string> events;
};

// The table cases below reach into the fixture through a reference, so all of it is public.
class AdsSim : public ::testing::Test {
public:
    void SetUp() override { MakeAds(); }
    // Drops the networks while the scene and the clock they were built on still exist. The ad
    // objects held by the fixture may outlive them.
    void TearDown() override { ads.reset(); }

    void MakeAds(AdSimConfig config = {}) {
        // Without this reset the old networks would live until the assignment below, so two sets
        // would share one scene while the new one is being built.
        ads.reset();
        ads = std::make_unique<SimAdNetworks>(t.World(), std::move(config), clock);
    }
    // Lets `seconds` pass on the networks' clock, then runs one frame.
    void Wait(double seconds) {
        // The order matters: the clock makes answers due, Pump queues the due ones, and the frame
        // runs the queued handlers. Leave out Pump and a due answer stays in the scheduler, since
        // no worker runs here.
        clock.Advance(seconds);
        ads->Scheduler().Pump();
        t.Frame();
    }
    LovinProbe& Listener(const std::string& name = "Lovin_Listener") {
        auto o = t.World().NewObject(name);
        // The local pointer ends with this call, so the returned reference is good only while the
        // scene object keeps the behaviour. Do not use it after the object is destroyed.
        auto probe = std::make_shared<LovinProbe>();
        o->AddBehaviour(probe);
        t.World().AddToScene(o);
        return *probe;
    }
    void StartLovin() {
        // From here a non-null `lovin` also tells the table loops to read the answers from the
        // listener and not from handlers. The object's name must equal the one given to
        // SetListener, because the events are addressed by name.
        lovin = &Listener();
        ads->AppLovin().SetSdkKey("key");
        ads->AppLovin().InitializeSdk();
        ads->AppLovin().SetListener("Lovin_Listener");
    }
    bool ScreenUp() const { return bool(t.Find("AdSim_Screen")); }
    std::string Text(const std::string& name) const { return t.Get(name).RequireUiText().text; }

    // Declared before `ads`, and so destroyed after it. The networks work on this scene's world
    // and must not outlast it; the same holds for the clock.
    cake_test::SceneTest t{nullptr};
    ManualSimClock clock;
    std::unique_ptr<SimAdNetworks> ads;
    // Null unless StartLovin has run. A loop that uses it must destroy the object and set this
    // back to null before its next pass.
    LovinProbe* lovin = nullptr;
    // Held here so that an ad made inside a case's lambda is still alive when its answer arrives
    // in a later frame.
    std::shared_ptr<AdMobInterstitial> interstitial;
    std::shared_ptr<AdMobBannerView> banner;
    std::vector<std::string> events;
};

// ---- the file --------------------------------------------------------------------------------

TEST(AdsSimConfig, ReadsEachNetworkAndKindAndRefusesMistakesWithTheirPath) {
    // Settings given for a network apply to its three kinds, and a kind's own object overrides
    // them key by key. Networks left out of the text keep the defaults.
    auto c = AdSimConfig::Parse(R"({"video_seconds": 3,
        "AdMob": {"fill": false, "delay": 2.5},
        "IronSource": {"fail_to_show": true, "rewarded": {"fail_to_show": false, "fail_to_load": true}}})");
    EXPECT_EQ(c.videoSeconds, 3);
    for (auto k : {SimAdKind::Banner, SimAdKind::Interstitial, SimAdKind::Rewarded}) {
        // The fields are, in order, fill, delay, fail to show and fail to load.
        EXPECT_EQ(c.For(SimNetwork::AdMob, k), (SimBehaviour{false, 2.5, false, false}));
        EXPECT_EQ(c.For(SimNetwork::Chartboost, k), SimBehaviour{});
    }
    // The interstitial takes the network's fail_to_show, while the rewarded entry turns it off
    // again and adds fail_to_load. No delay is given, so both keep the default of 1.0.
    EXPECT_EQ(c.For(SimNetwork::IronSource, SimAdKind::Interstitial), (SimBehaviour{true, 1.0, true, false}));
    EXPECT_EQ(c.For(SimNetwork::IronSource, SimAdKind::Rewarded), (SimBehaviour{true, 1.0, false, true}));

    // A message that starts with a colon is about the root of the document, whose path is a lone
    // slash. The check below then adds no separator of its own, and looks for "ads_sim.json: /:
    // expected an object" in the array case.
    const std::pair<const char*, const char*> bad[] = {
        {R"({"AdMob": {"fill": "yes"}})", "/AdMob/fill: expected true or false"},
        {R"({"AdMob": {"delay": -1}})", "/AdMob/delay: expected 0 to 3600 seconds"},
        {R"({"AdMob": {"rewarded": {"banner": {}}}})", "/AdMob/rewarded/banner: unknown key"},
        {R"({"Admob": {}})", "/Admob: unknown key"},
        {R"({"video_seconds": "5"})", "/video_seconds: expected a number"},
        {R"([1, 2])", ": /: expected an object"},
        {R"({"AdMob": )", ": /: not valid JSON"},
    };
    for (auto& [text, message] : bad) {
        try {
            AdSimConfig::Parse(text, "ads_sim.json");
            // Reached when Parse returns normally. An exception of another type is not caught here
            // and fails the test as well.
            ADD_FAILURE() << text << " was taken";
        } catch (const engine::EngineError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("ads_sim.json") + (message[0] == ':' ? "" : ": ") + message),
                      std::string::npos)
                << e.what();
        }
    }
}

TEST(AdsSimConfig, AMissingFileIsWrittenWithTheDefaultsAndABadOneFallsBackToThem) {
    cake_test::SceneTest t{nullptr};
    auto first = LoadAdSimConfig(*t.files);
    ASSERT_TRUE(t.files->Exists(AdSimConfig::kFileName));
    // Reads the new file back through the strict parser, which proves that the writer and the
    // parser agree on the format as well as on the values.
    auto written = AdSimConfig::Parse(*t.files->ReadText(AdSimConfig::kFileName));
    for (auto n : {SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin, SimNetwork::IronSource, SimNetwork::Chartboost})
        for (auto k : {SimAdKind::Banner, SimAdKind::Interstitial, SimAdKind::Rewarded}) {
            EXPECT_EQ(written.For(n, k), SimBehaviour{});
            EXPECT_TRUE(first.For(n, k).fill);
        }

    // A valid file is now in place, so the false has to come from reading it; defaults would give
    // true.
    t.files->WriteText(AdSimConfig::kFileName, R"({"Chartboost": {"fill": false}})");
    EXPECT_FALSE(LoadAdSimConfig(*t.files).For(SimNetwork::Chartboost, SimAdKind::Interstitial).fill);

    // The number 0 is not accepted as false. Parse would throw on this text, but the loader logs
    // the message and returns the defaults, so fill reads true again.
    t.files->WriteText(AdSimConfig::kFileName, R"({"Chartboost": {"fill": 0}})");
    EXPECT_TRUE(LoadAdSimConfig(*t.files).For(SimNetwork::Chartboost, SimAdKind::Interstitial).fill);
    EXPECT_TRUE(t.log.Contains("ads_sim.json: /Chartboost/fill: expected true or false"));
}

// ---- loads -------------------------------------------------------------------------------------

// Every kind of ad of every network: a filled load answers after the delay, "no fill" and a
// network error answer as failures the way each network reports them.
TEST_F(AdsSim, EachLoadAnswersAfterItsDelayWithFillNoFillOrAnError) {
    struct Case {
        const char* name;
        SimNetwork network;
        SimAdKind kind;
        // The handlers keep a reference to the text, which lives for one pass of the loop below.
        // The next pass begins with MakeAds, which drops the old networks before anything can be
        // pumped into a dead string.
        std::function<void(AdsSim&, std::string&)> load;  // asks, and reports the answer into the text
        std::function<bool(AdsSim&)> ready;
        // An empty text in these three fields means that the network sends nothing for that
        // outcome, so readiness is the sole sign of it.
        const char* filled;
        const char* noFill;
        const char* error;
    };
    // Reduces a network's wording to one of two words, so the table does not depend on the full
    // message. Text without "No fill" counts as an error.
    auto failure = [](const std::string& m) { return m.find("No fill") != std::string::npos ? "no fill" : "error"; };
    const Case cases[] = {
        {"AdMob interstitial", SimNetwork::AdMob, SimAdKind::Interstitial,
         [&](AdsSim& f, std::string& out) {
             // Handlers go on before LoadAd, and the ad is kept in the fixture because the lambda
             // returns long before the answer comes.
             f.interstitial = f.ads->AdMob().CreateInterstitial("unit-i");
             f.interstitial->OnAdLoaded.Add([&] { out = "loaded"; });
             f.interstitial->OnAdFailedToLoad.Add([&](const std::string& m) { out = failure(m); });
             f.interstitial->LoadAd(AdMobRequest::Builder().Build());
         },
         [](AdsSim& f) { return f.interstitial->IsLoaded(); }, "loaded", "no fill", "error"},
        {"AdMob rewarded video", SimNetwork::AdMob, SimAdKind::Rewarded,
         [&](AdsSim& f, std::string& out) {
             // Asking for the rewarded video again must give the same ad: the readiness check
             // below calls RewardBasedVideo anew and expects to see this load.
             auto v = f.ads->AdMob().RewardBasedVideo();
             v->OnAdLoaded.Add([&] { out = "loaded"; });
             v->OnAdFailedToLoad.Add([&](const std::string& m) { out = failure(m); });
             v->LoadAd(AdMobRequest::Builder().Build(), "unit-r");
         },
         [](AdsSim& f) { return f.ads->AdMob().RewardBasedVideo()->IsLoaded(); }, "loaded", "no fill", "error"},
        {"AdMob banner", SimNetwork::AdMob, SimAdKind::Banner,
         [&](AdsSim& f, std::string& out) {
             // Readiness of a banner is judged from the scene: the strip must exist and be active,
             // because a loaded banner appears without a call to Show.
             f.banner = f.ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::Banner, AdMobPosition::Bottom);
             f.banner->OnAdLoaded.Add([&] { out = "loaded"; });
             f.banner->OnAdFailedToLoad.Add([&](const std::string& m) { out = failure(m); });
             f.banner->LoadAd(AdMobRequest::Builder().Build());
         },
         [](AdsSim& f) { return bool(f.t.Find("AdSim_Banner")) && f.t.Get("AdSim_Banner").ActiveSelf(); }, "loaded",
         "no fill", "error"},
        {"VireoAds default placement", SimNetwork::Vireo, SimAdKind::Interstitial,
         [](AdsSim& f, std::string&) { f.ads->Vireo().Initialize("1000001"); },
         [](AdsSim& f) { return f.ads->Vireo().IsReady(); }, "", "", ""},
        {"VireoAds rewarded placement", SimNetwork::Vireo, SimAdKind::Rewarded,
         [](AdsSim& f, std::string&) { f.ads->Vireo().Initialize("1000001"); },
         [](AdsSim& f) { return f.ads->Vireo().IsReady("rewardedVideo"); }, "", "", ""},
        {"AppLovin interstitial", SimNetwork::AppLovin, SimAdKind::Interstitial,
         [](AdsSim& f, std::string&) {
             // The listener must be in place before the load, since this network reports through
             // it and leaves `out` empty. It sends the same text for no fill and for an error, so
             // the table cannot tell those two apart.
             f.StartLovin();
             f.ads->AppLovin().PreloadInterstitial();
         },
         [](AdsSim& f) { return f.ads->AppLovin().HasPreloadedInterstitial(); }, "LOADEDINTER", "LOADINTERFAILED",
         "LOADINTERFAILED"},
        {"AppLovin rewarded interstitial", SimNetwork::AppLovin, SimAdKind::Rewarded,
         [](AdsSim& f, std::string&) {
             f.StartLovin();
             f.ads->AppLovin().LoadRewardedInterstitial();
         },
         [](AdsSim& f) { return f.ads->AppLovin().IsRewardedInterstitialReady(); }, "LOADEDREWARDED", "LOADFAILED",
         "LOADFAILED"},
        {"IronSource interstitial", SimNetwork::IronSource, SimAdKind::Interstitial,
         [&](AdsSim& f, std::string& out) {
             // Unlike the rewarded video of this network, an interstitial needs its own load call
             // after Init.
             auto& s = f.ads->IronSource();
             s.InterstitialAdReadyEvent.Add([&] { out = "loaded"; });
             s.InterstitialAdLoadFailedEvent.Add([&](const IronSourceError& e) { out = failure(e.description); });
             s.Init("0c0ffee1", {"interstitial"});
             s.LoadInterstitial();
         },
         [](AdsSim& f) { return f.ads->IronSource().IsInterstitialReady(); }, "loaded", "no fill", "error"},
        {"IronSource rewarded video", SimNetwork::IronSource, SimAdKind::Rewarded,
         [](AdsSim& f, std::string& out) {
             // Added before Init because Init itself starts the rewarded load. A failed load
             // leaves availability at false, which is no change, so no event is expected for it.
             f.ads->IronSource().RewardedVideoAvailabilityChangedEvent.Add(
                 [&](bool available) { out = available ? "available" : "unavailable"; });
             f.ads->IronSource().Init("0c0ffee1", {"rewardedvideo", "interstitial"});
         },
         [](AdsSim& f) { return f.ads->IronSource().IsRewardedVideoAvailable(); }, "available", "", ""},
        {"Chartboost interstitial", SimNetwork::Chartboost, SimAdKind::Interstitial,
         [&](AdsSim& f, std::string& out) {
             auto& c = f.ads->Chartboost();
             c.didCacheInterstitial.Add([&](const std::string& at) { out = "loaded at " + at; });
             // This network reports failures as an enum with the location, so the outcome is read
             // from the code and not from a message.
             c.didFailToLoadInterstitial.Add([&](const std::string&, ChartboostError e) {
                 out = e == ChartboostError::NoAdFound ? "no fill" : "error";
             });
             c.CacheInterstitial(ChartboostSdk::kMainMenu);
         },
         [](AdsSim& f) { return f.ads->Chartboost().HasInterstitial(ChartboostSdk::kMainMenu); },
         "loaded at Main Menu", "no fill", "error"},
    };
    // Ten ads in three modes give thirty passes, each on freshly built networks.
    for (const Case& c : cases) {
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(std::string(c.name) + (mode == 0 ? " filled" : mode == 1 ? " no fill" : " error"));
            MakeAds();
            // A reference into the live settings, changed before the load is asked for.
            SimBehaviour& b = ads->Behaviour(c.network, c.kind);
            b.delay = 2.0;
            // In the error mode fill stays true, so the failure can come only from failToLoad.
            b.fill = mode != 1;
            b.failToLoad = mode == 2;
            std::string out;
            c.load(*this, out);
            // 1.9 seconds is short of the 2.0 delay, so nothing may be heard yet; the further 0.1
            // below reaches it. The clock is not set back between passes, so a delay has to count
            // from the moment of the request.
            Wait(1.9);
            EXPECT_EQ(lovin ? (lovin->events.empty() ? "" : lovin->events.back()) : out, "");
            EXPECT_FALSE(c.ready(*this));
            Wait(0.1);
            const char* expected = mode == 0 ? c.filled : mode == 1 ? c.noFill : c.error;
            EXPECT_EQ(lovin ? (lovin->events.empty() ? "" : lovin->events.back()) : out, expected);
            EXPECT_EQ(c.ready(*this), mode == 0);
            if (lovin) {
                // The listener belongs to the scene, which MakeAds does not rebuild. Left there,
                // it would share its name with the next case's listener, and a stale `lovin` would
                // make a case without one read the wrong list.
                t.World().Destroy(t.Find("Lovin_Listener"));
                t.Frame();
                lovin = nullptr;
            }
        }
    }
}

TEST_F(AdsSim, AnAnswerWaitsForTheFrameLoopEvenWhenAWorkerThreadPumps) {
    // The worker pumps on its own thread from now on, so this test does not use Wait, which would
    // pump on the test's thread and hide what is being checked.
    ads->Scheduler().StartWorker(std::chrono::milliseconds(1));
    auto v = ads->AdMob().RewardBasedVideo();
    std::vector<std::thread::id> heardOn;
    v->OnAdLoaded.Add([&] { heardOn.push_back(std::this_thread::get_id()); });
    v->LoadAd(AdMobRequest::Builder().Build(), "unit-r");
    // Equals the default delay, so the answer is due and the worker can pick it up at its next
    // round.
    clock.Advance(1.0);
    // Wait (in real time, not game time) until the worker has handed the answer over.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // The ten second limit turns a lost answer into a failed assertion below, not a test that
    // hangs.
    while (engine::MainThreadQueue::Main().Empty() && std::chrono::steady_clock::now() < giveUp)
        std::this_thread::yield();
    ASSERT_FALSE(engine::MainThreadQueue::Main().Empty());
    // The answer sits in the queue, yet neither the handler nor the loaded flag may show it before
    // a frame runs. Changing the flag on the worker would let the game see a loaded ad ahead of
    // its event.
    EXPECT_TRUE(heardOn.empty());
    EXPECT_FALSE(v->IsLoaded());
    t.Frame();
    ASSERT_EQ(heardOn.size(), 1u);
    EXPECT_EQ(heardOn[0], std::this_thread::get_id());
    EXPECT_TRUE(v->IsLoaded());
}

TEST_F(AdsSim, EventsNeverRunInsideTheCallThatCausedThem) {
    ads->IronSource().Init("0c0ffee1", {"interstitial"});
    int failures = 0;
    // The handler is in place before the show, so a count of 0 right after the call means that the
    // event was put off, not missed.
    ads->IronSource().InterstitialAdShowFailedEvent.Add([&](const IronSourceError&) { ++failures; });
    ads->IronSource().ShowInterstitial();  // nothing loaded
    EXPECT_EQ(failures, 0);
    t.Frame();
    EXPECT_EQ(failures, 1);
}

// ---- the test ads on screen --------------------------------------------------------------------

TEST_F(AdsSim, AShownInterstitialIsAFullScreenTestAdThatGoesOnClose) {
    struct Case {
        const char* network;
        // Most networks fill `events` through their handlers; AppLovin fills its listener's list
        // and leaves `events` empty.
        std::function<void(AdsSim&)> show;  // makes one ready and shows it; closes and clicks go to `events`
    };
    const Case cases[] = {
        {"AdMob",
         [](AdsSim& f) {
             f.interstitial = f.ads->AdMob().CreateInterstitial("unit-i");
             f.interstitial->OnAdOpening.Add([&f] { f.events.push_back("opened"); });
             f.interstitial->OnAdLeavingApplication.Add([&f] { f.events.push_back("clicked"); });
             f.interstitial->OnAdClosed.Add([&f] { f.events.push_back("closed"); });
             // Makes the ad ready without a load, so these cases need no clock time.
             f.ads->SetReady(SimNetwork::AdMob, SimAdKind::Interstitial, true);
             f.interstitial->Show();
         }},
        {"VireoAds",
         [](AdsSim& f) {
             f.ads->SetReady(SimNetwork::Vireo, SimAdKind::Interstitial, true);
             // This network has no opening callback in the case, so the entry is written by hand
             // to fit the shared expectation. The check on "opened" proves nothing here; the
             // screen checks do the work.
             f.events.push_back("opened");
             f.ads->Vireo().Show("video", {[&f](VireoShowResult) { f.events.push_back("closed"); }});
         }},
        {"AppLovin",
         [](AdsSim& f) {
             f.StartLovin();
             f.ads->SetReady(SimNetwork::AppLovin, SimAdKind::Interstitial, true);
             f.ads->AppLovin().ShowInterstitial();
         }},
        {"IronSource",
         [](AdsSim& f) {
             auto& s = f.ads->IronSource();
             s.InterstitialAdOpenedEvent.Add([&f] { f.events.push_back("opened"); });
             s.InterstitialAdClickedEvent.Add([&f] { f.events.push_back("clicked"); });
             s.InterstitialAdClosedEvent.Add([&f] { f.events.push_back("closed"); });
             f.ads->SetReady(SimNetwork::IronSource, SimAdKind::Interstitial, true);
             s.ShowInterstitial();
         }},
        {"Chartboost",
         [](AdsSim& f) {
             // SetReady names no location, yet the show at the main menu finds an ad.
             auto& c = f.ads->Chartboost();
             c.didDisplayInterstitial.Add([&f](const std::string&) { f.events.push_back("opened"); });
             c.didClickInterstitial.Add([&f](const std::string&) { f.events.push_back("clicked"); });
             c.didCloseInterstitial.Add([&f](const std::string&) { f.events.push_back("closed"); });
             f.ads->SetReady(SimNetwork::Chartboost, SimAdKind::Interstitial, true);
             c.ShowInterstitial(ChartboostSdk::kMainMenu);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.network);
        MakeAds();
        events.clear();
        c.show(*this);
        EXPECT_FALSE(ScreenUp());  // the network presents it on the frame loop
        t.Frame();
        // An assertion, because the lookups that follow need the screen's objects to exist.
        ASSERT_TRUE(ScreenUp());
        EXPECT_TRUE(ads->Showing());
        EXPECT_EQ(ads->ShowingNetwork(), c.network);
        EXPECT_GE(t.Get("AdSim_Screen").RequireSprite().order, kFullScreenOrder);
        EXPECT_EQ(Text("AdSim_Title"), c.network);
        EXPECT_TRUE(t.Get("AdSim_Close").ActiveInHierarchy());
        // The name is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the address.
        if (c.network != std::string("AppLovin")) EXPECT_EQ(events, std::vector<std::string>{"opened"});
        else EXPECT_EQ(lovin->events, std::vector<std::string>{"DISPLAYEDINTER"});

        // Says whether a click shows up in `events`. VireoAds registers no click handler here, and
        // AppLovin's click is checked in its own list.
        const bool clicks = c.network != std::string("VireoAds") && c.network != std::string("AppLovin");
        // A click is reported but leaves the ad open, which is why the screen must still be up
        // after the next frame.
        t.TapAt({-3, 1});  // on the ad, away from its buttons
        t.Frame();
        ASSERT_TRUE(ScreenUp());
        // The screen goes within the tap itself, while the closing event waits for the frame after
        // it. The game can thus see no ad on screen and still be owed the event.
        t.TapOn("AdSim_Close");
        EXPECT_FALSE(ScreenUp());
        t.Frame();
        if (c.network == std::string("AppLovin"))
            EXPECT_EQ(lovin->events, (std::vector<std::string>{"DISPLAYEDINTER", "CLICKED", "HIDDENINTER"}));
        else if (clicks)
            EXPECT_EQ(events, (std::vector<std::string>{"opened", "clicked", "closed"}));
        else
            EXPECT_EQ(events, (std::vector<std::string>{"opened", "closed"}));
        EXPECT_FALSE(ads->Showing());
        if (lovin) {
            t.World().Destroy(t.Find("Lovin_Listener"));
            t.Frame();
            lovin = nullptr;
        }
    }
}

// A rewarded video counts down and then rewards; skipped, it closes with no reward.
TEST_F(AdsSim, ARewardedVideoCountsDownThenRewardsOrIsSkippedWithoutReward) {
    struct Case {
        const char* network;
        std::function<void(AdsSim&)> show;  // "reward" and "closed" go to `events`
        // False for networks that report the reward as soon as the countdown ends. For those,
        // closing adds just the "closed" entry.
        bool rewardAtClose = false;          // the network tells the outcome when the video closes
    };
    // Translates the listener's texts into the words the other cases record. It starts from an
    // empty list and reads the full history, so it can be called several times in one pass without
    // doubling entries.
    auto lovinEvents = [](AdsSim& f) {
        f.events.clear();
        for (auto& e : f.lovin->events) {
            // The whole text must match, so an amount other than 10 or another currency name would
            // count as no reward.
            if (e == "REWARDAPPROVEDINFO|10|Coins") f.events.push_back("reward");
            if (e == "HIDDENREWARDED") f.events.push_back("closed");
        }
    };
    const Case cases[] = {
        {"AdMob",
         [](AdsSim& f) {
             auto v = f.ads->AdMob().RewardBasedVideo();
             v->OnAdRewarded.Add([&f](const AdMobReward& r) {
                 f.events.push_back("reward");
                 EXPECT_EQ(r.Amount, 10);
             });
             v->OnAdClosed.Add([&f] { f.events.push_back("closed"); });
             f.ads->SetReady(SimNetwork::AdMob, SimAdKind::Rewarded, true);
             v->Show();
         }},
        {"VireoAds",
         [](AdsSim& f) {
             f.ads->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
             f.ads->Vireo().Show("rewardedVideo", {[&f](VireoShowResult r) {
                                     // One result can stand for two entries: a finished video
                                     // gives "reward" and then "closed", a skipped one gives
                                     // "closed" alone, and a failed one gives neither.
                                     if (r == VireoShowResult::Finished) f.events.push_back("reward");
                                     if (r != VireoShowResult::Failed) f.events.push_back("closed");
                                 }});
         },
         true},
        {"AppLovin",
         [](AdsSim& f) {
             f.StartLovin();
             f.ads->SetReady(SimNetwork::AppLovin, SimAdKind::Rewarded, true);
             f.ads->AppLovin().ShowRewardedInterstitial();
         }},
        {"IronSource",
         [](AdsSim& f) {
             auto& s = f.ads->IronSource();
             s.RewardedVideoAdRewardedEvent.Add([&f](const IronSourcePlacement&) { f.events.push_back("reward"); });
             s.RewardedVideoAdClosedEvent.Add([&f] { f.events.push_back("closed"); });
             f.ads->SetReady(SimNetwork::IronSource, SimAdKind::Rewarded, true);
             s.ShowRewardedVideo();
         }},
    };
    for (const Case& c : cases) {
        // Both endings start from new networks, so a reward from the watched run cannot leak into
        // the skipped one.
        for (bool skip : {false, true}) {
            SCOPED_TRACE(std::string(c.network) + (skip ? " skipped" : " watched"));
            MakeAds();
            events.clear();
            c.show(*this);
            t.Frame();
            ASSERT_TRUE(ScreenUp());
            EXPECT_EQ(Text("AdSim_Title"), c.network);
            // The default configuration gives a five second video. Until it has run out, Skip is
            // offered in place of Close.
            EXPECT_EQ(Text("AdSim_Countdown"), "Reward in 5");
            EXPECT_FALSE(t.Get("AdSim_Close").ActiveInHierarchy());
            EXPECT_TRUE(t.Get("AdSim_Skip").ActiveInHierarchy());
            if (skip) {
                // Moves scene time, which drives the countdown; the networks' clock stands still
                // throughout this test.
                t.Advance(2.0f);
                t.TapOn("AdSim_Skip");
                EXPECT_FALSE(ScreenUp());
                t.Frame();
                if (lovin) lovinEvents(*this);
                EXPECT_EQ(events, std::vector<std::string>{"closed"});
            } else {
                // Two of the five seconds have passed, so 3 are left. The 2.7 seconds after the
                // tap bring the total to 4.7, still too early for a reward, and the last 0.4 makes
                // 5.1, just past the end.
                t.Advance(2.0f);
                EXPECT_EQ(Text("AdSim_Countdown"), "Reward in 3");
                t.TapAt({-3, 1});  // a tap on the video is no skip
                t.Advance(2.7f);
                if (lovin) lovinEvents(*this);
                EXPECT_TRUE(events.empty());
                t.Advance(0.4f);
                if (lovin) lovinEvents(*this);
                // The network that reports at close must still be silent here, although the screen
                // already says that the reward is earned.
                EXPECT_EQ(events, c.rewardAtClose ? std::vector<std::string>{} : std::vector<std::string>{"reward"});
                EXPECT_EQ(Text("AdSim_Countdown"), "Reward earned!");
                EXPECT_TRUE(t.Get("AdSim_Close").ActiveInHierarchy());
                EXPECT_FALSE(t.Get("AdSim_Skip").ActiveInHierarchy());
                t.TapOn("AdSim_Close");
                EXPECT_FALSE(ScreenUp());
                t.Frame();
                if (lovin) lovinEvents(*this);
                // Both kinds of network end with the same list; they differ in when the reward
                // entry arrived.
                EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
            }
            if (lovin) {
                t.World().Destroy(t.Find("Lovin_Listener"));
                t.Frame();
                lovin = nullptr;
            }
        }
    }
}

TEST_F(AdsSim, OnlyOneFullScreenAdAtATimeAndAFailedShowShowsNothing) {
    auto& s = ads->IronSource();
    std::vector<std::string> failed;
    // The prefix tells which of the two failure events fired, as both write into one list.
    s.InterstitialAdShowFailedEvent.Add([&](const IronSourceError& e) { failed.push_back("inter " + e.description); });
    s.RewardedVideoAdShowFailedEvent.Add([&](const IronSourceError& e) { failed.push_back("video " + e.description); });
    ads->SetReady(SimNetwork::IronSource, SimAdKind::Interstitial, true);
    ads->SetReady(SimNetwork::Chartboost, SimAdKind::Interstitial, true);
    ads->Chartboost().ShowInterstitial(ChartboostSdk::kMainMenu);
    // Asked for before a frame has put the first ad on screen, so the first request must already
    // hold the place.
    s.ShowInterstitial();
    t.Frame();
    EXPECT_EQ(ads->ShowingNetwork(), "Chartboost");
    ASSERT_EQ(failed.size(), 1u);
    EXPECT_NE(failed[0].find("another ad is on screen"), std::string::npos);
    EXPECT_FALSE(s.IsInterstitialReady());  // spent on the failed show
    // Frees the screen for the second half. Otherwise the shows below could fail because another
    // ad is up, and not because of the setting under test.
    ads->PressClose();
    t.Frame();

    failed.clear();
    // This setting affects the show alone, so SetReady can still make the ad ready and the refusal
    // happens at the right step.
    ads->Behaviour(SimNetwork::IronSource, SimAdKind::Rewarded).failToShow = true;
    ads->SetReady(SimNetwork::IronSource, SimAdKind::Rewarded, true);
    s.ShowRewardedVideo();
    std::vector<VireoShowResult> results;
    ads->Behaviour(SimNetwork::Vireo, SimAdKind::Rewarded).failToShow = true;
    ads->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
    ads->Vireo().Show("rewardedVideo", {[&](VireoShowResult r) { results.push_back(r); }});
    // An unknown placement reports failure through its callback too, so a caller waiting for the
    // outcome is not left hanging.
    ads->Vireo().Show("nowhere", {[&](VireoShowResult r) { results.push_back(r); }});
    t.Frame();
    EXPECT_FALSE(ScreenUp());
    EXPECT_EQ(failed, std::vector<std::string>{"video Show failed: the test ad was set to fail"});
    EXPECT_EQ(results, (std::vector<VireoShowResult>{VireoShowResult::Failed, VireoShowResult::Failed}));
}

TEST_F(AdsSim, ABannerIsAStripAtItsPositionShownAndHidden) {
    banner = ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::SmartBanner, AdMobPosition::Top);
    banner->LoadAd(AdMobRequest::Builder().Build());
    EXPECT_FALSE(t.Find("AdSim_Banner"));
    // The default delay. No strip exists before the answer, as the check above shows.
    Wait(1.0);
    auto& strip = t.Get("AdSim_Banner");
    EXPECT_TRUE(strip.ActiveSelf());
    EXPECT_EQ(strip.RequireSprite().art, "ad_banner_smart");
    EXPECT_GE(strip.RequireSprite().order, kBannerOrder);
    EXPECT_NEAR(strip.Position().x, 0, 1e-4);
    // The expected centre is 4.55, just inside the top edge, with x at 0 because a top banner is
    // centred.
    EXPECT_NEAR(strip.Position().y, 5 - 0.45, 1e-4);
    EXPECT_EQ(strip.FindChild("AdSim_Banner_Text")->RequireUiText().text, "AdMob test banner");
    banner->Hide();
    // Hide and Show work at once, without a frame, and switch the same object on and off, so
    // `strip` stays valid.
    EXPECT_FALSE(strip.ActiveSelf());
    banner->Show();
    EXPECT_TRUE(strip.ActiveSelf());

    // A standard banner in a corner; the first one stays where it was.
    auto corner = ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::Banner, AdMobPosition::BottomLeft);
    // Hidden before there is a strip to hide: the view has to remember the wish and apply it when
    // the load creates the strip.
    corner->Hide();
    corner->LoadAd(AdMobRequest::Builder().Build());
    Wait(1.0);
    std::vector<engine::SceneObject*> strips;
    // Both strips have the same name, so a lookup by name cannot pick one. Index 1 is taken as the
    // newer, which relies on objects being visited in the order of their creation.
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (o.Name() == "AdSim_Banner") strips.push_back(&o);
    });
    ASSERT_EQ(strips.size(), 2u);
    EXPECT_FALSE(strips[1]->ActiveSelf());  // loaded while hidden
    corner->Show();
    EXPECT_TRUE(strips[1]->ActiveSelf());
    EXPECT_EQ(strips[1]->RequireSprite().art, "ad_banner");
    // The expected centre is (-4.3, -4.5), moved inward from the left and bottom edges.
    EXPECT_NEAR(strips[1]->Position().x, -7.5 + 3.2, 1e-4);
    EXPECT_NEAR(strips[1]->Position().y, -5 + 0.5, 1e-4);
    EXPECT_TRUE(strips[0]->ActiveSelf());
}

TEST_F(AdsSim, TheGamesCallsAreRecordedInOrder) {
    ads->IronSource().Init("0c0ffee1", {"rewardedvideo", "interstitial"});
    ads->IronSource().IsInterstitialReady();
    ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::SmartBanner, AdMobPosition::Bottom);
    ads->Chartboost().CacheInterstitial(ChartboostSdk::kMainMenu);
    ads->Vireo().IsReady("rewardedVideo");
    // Queries are recorded as well as commands, and at the moment of the call, since no frame runs
    // here. List arguments are joined with commas, enums appear by name and the location by its
    // text.
    EXPECT_EQ(ads->Calls(), (std::vector<std::string>{"IronSource.Init(0c0ffee1, rewardedvideo, interstitial)",
                                                      "IronSource.IsInterstitialReady",
                                                      "AdMob.CreateBannerView(unit-b, SmartBanner, Bottom)",
                                                      "Chartboost.CacheInterstitial(Main Menu)",
                                                      "VireoAds.IsReady(rewardedVideo)"}));
}

// The game keeps AdMob's objects in class-wide fields; they must outlive the networks harmlessly.
TEST_F(AdsSim, ObjectsKeptAfterTheNetworksAreGoneDoNothing) {
    interstitial = ads->AdMob().CreateInterstitial("unit-i");
    banner = ads->AdMob().CreateBannerView("unit-b", AdMobAdSize::Banner, AdMobPosition::Top);
    auto video = ads->AdMob().RewardBasedVideo();
    int heard = 0;
    interstitial->OnAdOpening.Add([&] { ++heard; });
    banner->LoadAd(AdMobRequest::Builder().Build());
    // Gets the strip on screen first, so that its absence after the reset means it was taken down
    // and not that it had never been made.
    Wait(1.0);
    ASSERT_TRUE(t.Find("AdSim_Banner"));
    ads->SetReady(SimNetwork::AdMob, SimAdKind::Interstitial, true);
    interstitial->Show();  // presented at the next frame, by then the networks are gone
    ads.reset();
    t.Frame();
    // The queued presentation still comes up in that frame and must notice that its networks are
    // gone.
    EXPECT_EQ(heard, 0);
    EXPECT_FALSE(ScreenUp());
    EXPECT_FALSE(t.Find("AdSim_Banner"));
    // From here on the calls must be harmless: a load leaves the ad unloaded, and the final frame
    // would bring out anything they had queued.
    interstitial->LoadAd(AdMobRequest::Builder().Build());
    EXPECT_FALSE(interstitial->IsLoaded());
    banner->Show();
    video->LoadAd(AdMobRequest::Builder().Build(), "unit-r");
    EXPECT_FALSE(video->IsLoaded());
    video->Show();
    t.Frame();
}

TEST(SdkEvents, AHandlerAddedTwiceRunsTwiceAndRemoveTakesBackOne) {
    platform::SdkEvent<const std::string&> e;
    std::vector<std::string> heard;
    // Only its address counts. Function objects cannot be compared, so a handler is taken off by
    // the owner it was added with.
    int owner = 0;
    auto handler = [&](const std::string& s) { heard.push_back(s); };
    e.Add(handler, &owner);
    e.Add(handler, &owner);
    // Added without an owner, so removing by &owner cannot reach it.
    e.Add([&](const std::string& s) { heard.push_back("other " + s); });
    e.Invoke("a");
    EXPECT_EQ(heard, (std::vector<std::string>{"a", "a", "other a"}));
    // Takes off one of the two entries. They do the same thing, so the test does not settle which
    // one goes.
    EXPECT_TRUE(e.Remove(&owner));
    heard.clear();
    e.Invoke("b");
    EXPECT_EQ(heard, (std::vector<std::string>{"b", "other b"}));
    EXPECT_TRUE(e.Remove(&owner));
    // False, as no entry with this owner is left; the one without an owner remains and makes the
    // count 1.
    EXPECT_FALSE(e.Remove(&owner));
    EXPECT_EQ(e.Count(), 1u);

    platform::SdkQuery<const std::string&> q;
    // With no handler the answer is true. Below, false followed by true also gives true, so a
    // single refusal does not decide; this pair would pass whether the last answer or any true one
    // wins.
    EXPECT_TRUE(q.Ask("x"));
    q.Add([](const std::string&) { return false; });
    q.Add([](const std::string&) { return true; });
    EXPECT_TRUE(q.Ask("x"));
}

}  // namespace
