/*
 * Plays the IronSource SDK on top of the shared SimContext: the game's calls are recorded, loads
 * go through StartLoad, shows go through OpenScreen, and outcomes come back as the network's
 * events. Interstitials load when the game asks, while rewarded videos start loading at Init and
 * again after a show has used one up. Showing clears the slot's `loaded` flag before anything else
 * happens, so an ad is spent even if the show then fails. Outcomes are handed to the scheduler and
 * not raised inside the game's own call.
 */
#include <algorithm>

#include "engine/log.h"
#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {
namespace {

constexpr SimNetwork kNet = SimNetwork::IronSource;
const IronSourceError kNotStarted{508, "Init failure: the network was not started for this ad unit"};
const IronSourceError kNoAds{509, "No ads to show"};
const IronSourceError kShowFailed{520, "Show failed: the test ad was set to fail"};
const IronSourceError kBusy{524, "Show failed: another ad is on screen"};

// Tells the two failures apart by their text, so "No fill" must stay identical to the message
// SimContext::StartLoad sends. Other messages are passed on under code 520.
IronSourceError LoadError(const std::string& message) {
    return message == "No fill" ? IronSourceError{509, "No fill"} : IronSourceError{520, message};
}

}  // namespace

// The call is recorded before the key is checked, so a refused Init shows up in the list too.
// Init("k", {"interstitial"}) is recorded as "IronSource.Init(k, interstitial)". With an empty key
// appKey_ is left alone, and LoadInterstitial takes an empty appKey_ as not started. Ad units add
// up over repeated calls.
void SimIronSource::Init(const std::string& appKey, const std::vector<std::string>& adUnits) {
    std::string call = "IronSource.Init(" + appKey;
    for (auto& u : adUnits) call += ", " + u;
    ctx_.Record(call + ")");
    if (appKey.empty()) {
        engine::Log::Error("IronSource: no app key; the network stays off");
        return;
    }
    appKey_ = appKey;
    units_.insert(adUnits.begin(), adUnits.end());
    if (units_.count("rewardedvideo")) LoadRewarded();
}

void SimIronSource::LoadRewarded() {
    // Rewarded videos load by themselves; the game hears of them through availability.
    ctx_.StartLoad(kNet, SimAdKind::Rewarded, rewarded_, [this](bool ok, const std::string& message) {
        // Read before Settle overwrites it, because the event announces changes, not answers. A
        // first load that fails goes from false to false and is merely logged; a reload after a
        // show goes from false to true and raises the event.
        const bool was = rewarded_.loaded;
        SimContext::Settle(rewarded_, ok);
        if (ok != was) RewardedVideoAvailabilityChangedEvent.Invoke(ok);
        if (!ok) engine::Log::Info("IronSource: no rewarded video: " + message);
    });
}

void SimIronSource::LoadInterstitial() {
    ctx_.Record("IronSource.LoadInterstitial");
    if (appKey_.empty() || !units_.count("interstitial")) {
        ctx_.scheduler.Post([this] { InterstitialAdLoadFailedEvent.Invoke(kNotStarted); });
        return;
    }
    // A second call while a load is running is dropped by StartLoad together with its answer, so
    // one event answers both calls.
    ctx_.StartLoad(kNet, SimAdKind::Interstitial, interstitial_, [this](bool ok, const std::string& message) {
        SimContext::Settle(interstitial_, ok);
        if (ok) InterstitialAdReadyEvent.Invoke();
        else InterstitialAdLoadFailedEvent.Invoke(LoadError(message));
    });
}

bool SimIronSource::IsInterstitialReady() {
    ctx_.Record("IronSource.IsInterstitialReady");
    return interstitial_.loaded;
}

void SimIronSource::ShowInterstitial() {
    ctx_.Record("IronSource.ShowInterstitial");
    if (!interstitial_.loaded) {
        ctx_.scheduler.Post([this] { InterstitialAdShowFailedEvent.Invoke(kNoAds); });
        return;
    }
    // Spent here and not when the screen opens, so a second show before the posted step runs gets
    // kNoAds. After a failed show the game has to load again.
    interstitial_.loaded = false;
    if (ctx_.For(kNet, SimAdKind::Interstitial).failToShow) {
        ctx_.scheduler.Post([this] { InterstitialAdShowFailedEvent.Invoke(kShowFailed); });
        return;
    }
    // Whether another ad is on screen is decided when this step runs, not when the game called.
    ctx_.scheduler.Post([this] {
        FullScreenSpec spec;
        spec.network = "IronSource";
        spec.kind = "interstitial";
        spec.onClick = [this] { ctx_.scheduler.Post([this] { InterstitialAdClickedEvent.Invoke(); }); };
        spec.onClosed = [this](bool) { ctx_.scheduler.Post([this] { InterstitialAdClosedEvent.Invoke(); }); };
        if (!ctx_.OpenScreen(std::move(spec))) {
            InterstitialAdShowFailedEvent.Invoke(kBusy);
            return;
        }
        InterstitialAdOpenedEvent.Invoke();
        InterstitialAdShowSucceededEvent.Invoke();
    });
}

bool SimIronSource::IsRewardedVideoAvailable() {
    ctx_.Record("IronSource.IsRewardedVideoAvailable");
    return rewarded_.loaded;
}

void SimIronSource::ShowRewardedVideo() {
    ctx_.Record("IronSource.ShowRewardedVideo");
    if (!rewarded_.loaded) {
        ctx_.scheduler.Post([this] { RewardedVideoAdShowFailedEvent.Invoke(kNoAds); });
        return;
    }
    rewarded_.loaded = false;
    ctx_.scheduler.Post([this] { RewardedVideoAvailabilityChangedEvent.Invoke(false); });
    if (ctx_.For(kNet, SimAdKind::Rewarded).failToShow) {
        ctx_.scheduler.Post([this] { RewardedVideoAdShowFailedEvent.Invoke(kShowFailed); });
        // No screen will open, so no onClosed will come to start the next load.
        LoadRewarded();
        return;
    }
    ctx_.scheduler.Post([this] {
        FullScreenSpec spec;
        spec.network = "IronSource";
        spec.kind = "rewarded video";
        spec.rewarded = true;
        spec.seconds = ctx_.config.videoSeconds;
        // Empty but set: FullScreenAd::Click ignores a tap without a handler, and with this one it
        // still asks the grown-up. There is no click event for rewarded videos here.
        spec.onClick = [] {};
        spec.onCompleted = [this] {
            ctx_.scheduler.Post([this] {
                RewardedVideoAdEndedEvent.Invoke();
                RewardedVideoAdRewardedEvent.Invoke(IronSourcePlacement{"DefaultRewardedVideo", "Virtual Item", 1});
            });
        };
        // Also runs when the video was skipped. The reward events come from onCompleted alone, so
        // a skipped video raises the closed event without them.
        spec.onClosed = [this](bool) {
            ctx_.scheduler.Post([this] { RewardedVideoAdClosedEvent.Invoke(); });
            LoadRewarded();
        };
        // A refused spec is dropped without its onClosed being called, so the next load has to be
        // started here.
        if (!ctx_.OpenScreen(std::move(spec))) {
            RewardedVideoAdShowFailedEvent.Invoke(kBusy);
            LoadRewarded();
            return;
        }
        RewardedVideoAdOpenedEvent.Invoke();
        RewardedVideoAdStartedEvent.Invoke();
    });
}

// Leaves `loading` alone, so a load still under way can overwrite the value when it answers. Any
// kind other than Rewarded, Banner included, sets the interstitial.
void SimIronSource::SetReady(SimAdKind kind, bool ready) {
    (kind == SimAdKind::Rewarded ? rewarded_ : interstitial_).loaded = ready;
}

}  // namespace platform::ads_sim
