#pragma once
// What the placement, rewarded-video and lock tests share: a world with the simulated ad
// networks and the ad objects a first scene would leave behind (configuration, adapters, the
// rewarded-video request, a crash reporter), all persistent so that test scenes can be
// opened over them.
#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "ads/watch_video.h"
#include "engine/registry.h"
#include "engine/scene_library.h"
#include "engine/scene_loader.h"
#include "platform/ads_sim/sim_networks.h"
#include "shell/general_script.h"
#include "tests/support/scene_test.h"

namespace ads_test {

using platform::ads_sim::SimAdKind;
using platform::ads_sim::SimNetwork;

// Stands where a lock would: counts the outcome messages it is sent.
class OutcomeProbe : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info) {
        info.Operation("VideoWatches", &OutcomeProbe::VideoWatches);
        info.Operation("RewardedVideoFailed", &OutcomeProbe::RewardedVideoFailed);
    }
    void VideoWatches() { ++watched; }
    void RewardedVideoFailed() { ++failed; }
    int watched = 0;
    int failed = 0;
};

// The four networks of the rotation by their index.
inline constexpr SimNetwork kByIndex[4] = {SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin,
                                           SimNetwork::IronSource};
inline const char* NameOf(SimNetwork n) { return platform::ads_sim::NetworkName(n); }

// A set of networks as a 4-bit mask over kByIndex, for tables of cases.
inline bool Has(unsigned mask, SimNetwork n) {
    for (int i = 0; i < 4; ++i)
        if (kByIndex[i] == n) return (mask >> i) & 1u;
    return false;
}
inline std::string Describe(unsigned mask) {
    std::string out;
    for (int i = 0; i < 4; ++i)
        if ((mask >> i) & 1u) out += std::string(out.empty() ? "" : "+") + NameOf(kByIndex[i]);
    return out.empty() ? "none" : out;
}

// The calls a placement or a rewarded request makes on one network.
struct NetworkCalls {
    const char* ready;
    const char* show;
    const char* load;  // nullptr: the game never asks this network to load
};

// What the game asks when it walks `order`: each network's ready test, then its show when it is
// ready (and the walk ends), or its load when it has one. `shows` names the network that showed.
inline std::vector<std::string> ExpectedWalk(const SimNetwork (&order)[4], unsigned ready,
                                             NetworkCalls (*callsOf)(SimNetwork), std::string& shows) {
    std::vector<std::string> calls;
    shows.clear();
    for (SimNetwork n : order) {
        const NetworkCalls c = callsOf(n);
        calls.push_back(c.ready);
        if (Has(ready, n)) {
            calls.push_back(c.show);
            shows = NameOf(n);
            return calls;
        }
        if (c.load) calls.push_back(c.load);
    }
    return calls;
}

struct StageOptions {
    bool admob = true;       // the AdMob adapter starts
    bool watchVideo = true;  // a persistent WatchVideo, as the first scene leaves one
};

class AdStage {
public:
    using Options = StageOptions;

    explicit AdStage(Options options = Options(), platform::StoredSettings* stored = nullptr) {
        ResetClassWideValues();
        if (stored) t.Services().settings = stored;
        sim = std::make_unique<platform::ads_sim::SimAdNetworks>(t.World(), platform::ads_sim::AdSimConfig{}, clock);
        t.Services().ads = sim.get();
        Persistent("Reports", "GeneralScript");
        ids = &Persistent<AdsIds>("Ads_Config", "AdsIds");
        if (options.admob) Persistent("Admob_Ads", "AdmobIntilization");
        Persistent("Lovin_Ads", "LovinIntiize");
        Persistent("Iron_Ads", "IronSourceAds");
        if (options.watchVideo) Persistent("Rewarded_Videos", "WatchVideo");
        t.Frame();  // the adapters start
        sim->ClearCalls();
        t.log.Clear();
    }
    ~AdStage() {
        t.Services().ads = nullptr;
        sim.reset();
        ResetClassWideValues();
    }

    // Class-wide values outlive a test; each stage starts from what a fresh run would have.
    static void ResetClassWideValues() {
        AdmobIntilization::bannerView = nullptr;
        AdmobIntilization::interstitial = nullptr;
        AdmobIntilization::rewardBasedVideo = nullptr;
        AdmobIntilization::_instance = {};
        WatchVideo::callBackObject = {};
        WatchVideo::instance = {};
        GeneralScript::_instance = {};
        AdsIds::instance = {};
        AdsIds::adsCounter = 0;
        AdsIds::CB_Promotion = false;
        GeneralScript::textToShareSource = nullptr;
    }

    // A new object with one behaviour in the open scene; it starts in the next frame.
    template <class T = engine::Behaviour>
    T& Add(const std::string& objectName, const std::string& className, bool active = true) {
        auto o = t.World().NewObject(objectName);
        o->SetActive(active);
        auto& b = o->AddBehaviour(engine::BehaviourRegistry::Instance().Make(className));
        t.World().AddToScene(o);
        return static_cast<T&>(b);
    }
    template <class T = engine::Behaviour>
    T& Persistent(const std::string& objectName, const std::string& className) {
        T& b = Add<T>(objectName, className);
        t.World().MarkPersistent(b.Object());
        return b;
    }
    OutcomeProbe& Waiting(const std::string& name = "Lock_Probe") {
        auto& probe = Add<OutcomeProbe>(name, "OutcomeProbe");
        WatchVideo::callBackObject = probe.Handle();
        return probe;
    }

    // Opens a scene of tests/fixtures/ads_scenes over the persistent objects.
    void OpenFixture(const std::string& file) {
        std::ifstream in(std::string(CAKE_TEST_FIXTURES) + "/ads_scenes/" + file);
        std::stringstream text;
        text << in.rdbuf();
        auto& world = t.World();
        world.CommitScene(file, engine::LoadScene(world, world.Scenes()->Assets(), nlohmann::json::parse(text.str()), file));
    }

    void Ready(unsigned mask, SimAdKind kind) {
        for (SimNetwork n : kByIndex) sim->SetReady(n, kind, Has(mask, n));
    }
    // Hands the networks' due answers to the game and runs a frame.
    void Pump() {
        sim->Scheduler().Pump();
        t.Frame();
    }
    // Lets a rewarded video on show run to its end and closes it.
    void WatchToTheEnd() {
        Pump();
        t.Advance(static_cast<float>(sim->VideoSeconds()) + 0.2f);
        Pump();
        sim->PressClose();
        Pump();
        Pump();
    }
    std::vector<std::string> Mails() const {
        std::vector<std::string> bodies;
        for (auto& m : t.mailer.sent) bodies.push_back(m.body);
        return bodies;
    }
    int Infos(const std::string& text) const {
        auto lines = t.log.Texts(engine::LogLevel::Info);
        return static_cast<int>(std::count(lines.begin(), lines.end(), text));
    }

    cake_test::SceneTest t{nullptr};
    platform::ads_sim::ManualSimClock clock;
    std::unique_ptr<platform::ads_sim::SimAdNetworks> sim;
    AdsIds* ids = nullptr;
};

}  // namespace ads_test
