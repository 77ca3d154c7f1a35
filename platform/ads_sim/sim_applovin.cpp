/*
 * Simulates the AppLovin network for the desktop, reporting each outcome as a text to one named
 * scene object. The SDK key must be set before initialization, and loads fail until that has
 * succeeded. A load sets a per-kind loaded flag, and a show spends it before posting the task that
 * opens the screen. Send queues a text on the scheduler, while Deliver hands it over at once and
 * serves code already running in a callback or posted task.
 */
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/quoted_text.h"
#include "engine/world.h"
#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {
namespace {
constexpr SimNetwork kNet = SimNetwork::AppLovin;
}

void SimAppLovin::SetSdkKey(const std::string& key) {
    ctx_.Record("AppLovin.SetSdkKey(" + key + ")");
    key_ = key;
}

void SimAppLovin::InitializeSdk() {
    ctx_.Record("AppLovin.InitializeSdk");
    // The key is checked only here, so setting one after a failed start changes nothing until
    // InitializeSdk is called again.
    if (key_.empty()) {
        engine::Log::Error("AppLovin: no SDK key; the network stays off");
        return;
    }
    initialized_ = true;
}

void SimAppLovin::SetListener(const std::string& objectName) {
    ctx_.Record("AppLovin.SetListener(" + objectName + ")");
    listener_ = objectName;
}

// The listener is looked up when the task runs, so a SetListener made in between decides who gets
// the text.
void SimAppLovin::Send(std::string event) {
    ctx_.scheduler.Post([this, event = std::move(event)] { Deliver(event); });
}

void SimAppLovin::Deliver(const std::string& event) {
    if (listener_.empty()) return;
    engine::ObjectHandle target = ctx_.world.Find(listener_);
    if (!target) {
        engine::Log::Info("AppLovin: no listener object " + engine::Quoted(listener_) + " for " + event);
        return;
    }
    // A local list, so a handler that adds or removes behaviours does not disturb this loop.
    auto behaviours = target->Behaviours();
    for (auto& b : behaviours)
        if (auto* receiver = dynamic_cast<AppLovinEventReceiver*>(b.get()))
            engine::RunHandler(*b, "onAppLovinEventReceived", [&] { receiver->onAppLovinEventReceived(event); });
}

void SimAppLovin::PreloadInterstitial() {
    ctx_.Record("AppLovin.PreloadInterstitial");
    if (!initialized_) {
        Send("LOADINTERFAILED");
        return;
    }
    ctx_.StartLoad(kNet, SimAdKind::Interstitial, interstitial_, [this](bool ok, const std::string&) {
        // Settled before the text goes out, so a handler that asks HasPreloadedInterstitial or
        // shows the ad straight away meets the new state.
        SimContext::Settle(interstitial_, ok);
        Deliver(ok ? "LOADEDINTER" : "LOADINTERFAILED");
    });
}

bool SimAppLovin::HasPreloadedInterstitial() {
    ctx_.Record("AppLovin.HasPreloadedInterstitial");
    return interstitial_.loaded;
}

void SimAppLovin::ShowInterstitial() {
    ctx_.Record("AppLovin.ShowInterstitial");
    if (!interstitial_.loaded || ctx_.For(kNet, SimAdKind::Interstitial).failToShow) {
        interstitial_.loaded = false;
        Send("DISPLAYFAILEDINTER");
        return;
    }
    // Cleared before the task is posted: a second show in the same frame gets DISPLAYFAILEDINTER
    // instead of a second screen.
    interstitial_.loaded = false;
    ctx_.scheduler.Post([this] {
        FullScreenSpec spec;
        spec.network = "AppLovin";
        spec.kind = "interstitial";
        spec.onClick = [this] { Send("CLICKED"); };
        spec.onClosed = [this](bool) { Send("HIDDENINTER"); };
        if (!ctx_.OpenScreen(std::move(spec))) {
            Deliver("DISPLAYFAILEDINTER");
            return;
        }
        Deliver("DISPLAYEDINTER");
    });
}

void SimAppLovin::LoadRewardedInterstitial() {
    ctx_.Record("AppLovin.LoadRewardedInterstitial");
    if (!initialized_) {
        Send("LOADFAILED");
        return;
    }
    ctx_.StartLoad(kNet, SimAdKind::Rewarded, rewarded_, [this](bool ok, const std::string&) {
        SimContext::Settle(rewarded_, ok);
        Deliver(ok ? "LOADEDREWARDED" : "LOADFAILED");
    });
}

bool SimAppLovin::IsRewardedInterstitialReady() {
    ctx_.Record("AppLovin.IsRewardedInterstitialReady");
    return rewarded_.loaded;
}

void SimAppLovin::ShowRewardedInterstitial() {
    ctx_.Record("AppLovin.ShowRewardedInterstitial");
    if (!rewarded_.loaded || ctx_.For(kNet, SimAdKind::Rewarded).failToShow) {
        rewarded_.loaded = false;
        Send("DISPLAYFAILEDREWARDED");
        return;
    }
    rewarded_.loaded = false;
    ctx_.scheduler.Post([this] {
        FullScreenSpec spec;
        spec.network = "AppLovin";
        spec.kind = "rewarded video";
        spec.rewarded = true;
        spec.seconds = ctx_.config.videoSeconds;
        spec.onClick = [this] { Send("CLICKED"); };
        spec.onCompleted = [this] {
            Send("VIDEOSTOPPED");
            Send("REWARDAPPROVEDINFO|10|Coins");
        };
        // A completed video has its stop and reward texts from onCompleted, so only HIDDENREWARDED
        // is added here. One closed early sends VIDEOSTOPPED, USERCLOSEDEARLY, HIDDENREWARDED.
        spec.onClosed = [this](bool completed) {
            if (!completed) {
                Send("VIDEOSTOPPED");
                Send("USERCLOSEDEARLY");
            }
            Send("HIDDENREWARDED");
        };
        // The ad is already spent, so after a refused screen a new load is needed.
        if (!ctx_.OpenScreen(std::move(spec))) {
            Deliver("DISPLAYFAILEDREWARDED");
            return;
        }
        Deliver("DISPLAYEDREWARDED");
        Deliver("VIDEOBEGAN");
    });
}

// Sets the flag alone: no text is sent, and initialization is not required.
void SimAppLovin::SetReady(SimAdKind kind, bool ready) {
    (kind == SimAdKind::Rewarded ? rewarded_ : interstitial_).loaded = ready;
}

}  // namespace platform::ads_sim
