/*
 * Starts IronSource in one of two ways and subscribes static handlers to its events. IronSourceAds
 * uses the key published by AdsIds and covers rewarded videos and interstitials, while
 * IronSourceInterstial uses a build setting and covers interstitials alone. Both share one helper
 * for the interstitial events, whose handlers are empty. Game-visible results come from two
 * rewarded handlers, which send a message to the object waiting for the video.
 */
#include "ads/iron_source_ads.h"

#include "ads/adapter_support.h"
#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "platform/build_settings.h"
#include "platform/services.h"
#include "platform/share.h"

namespace {
// Both ways of starting IronSource hand the seven interstitial events to their own handlers.
template <class Handlers>
void AddInterstitialHandlers(platform::IronSourceSdk& iron) {
    // Handlers is resolved at compile time, so a class passed here must have static functions with
    // exactly these seven names and fitting parameters; a missing one stops the build.
    iron.InterstitialAdReadyEvent.Add(Handlers::InterstitialAdReadyEvent);
    iron.InterstitialAdLoadFailedEvent.Add(Handlers::InterstitialAdLoadFailedEvent);
    iron.InterstitialAdShowSucceededEvent.Add(Handlers::InterstitialAdShowSucceededEvent);
    iron.InterstitialAdShowFailedEvent.Add(Handlers::InterstitialAdShowFailedEvent);
    iron.InterstitialAdClickedEvent.Add(Handlers::InterstitialAdClickedEvent);
    iron.InterstitialAdOpenedEvent.Add(Handlers::InterstitialAdOpenedEvent);
    iron.InterstitialAdClosedEvent.Add(Handlers::InterstitialAdClosedEvent);
}
}  // namespace

void IronSourceAds::Describe(engine::BehaviourInfo&) {}

void IronSourceAds::Start() {
    ads::CatchAll([] {
        auto& iron = platform::Ads().IronSource();
        // The key is read once, at this moment, so AdsIds must have published _ironId before this
        // Start runs. A later change to the field doesn't reach the network from here.
        iron.Init(AdsIds::_ironId, {"rewardedvideo", "interstitial"});
        AddInterstitialHandlers<IronSourceAds>(iron);
        iron.RewardedVideoAdOpenedEvent.Add(RewardedVideoAdOpenedEvent);
        iron.RewardedVideoAdClosedEvent.Add(RewardedVideoAdClosedEvent);
        iron.RewardedVideoAvailabilityChangedEvent.Add(RewardedVideoAvailabilityChangedEvent);
        iron.RewardedVideoAdStartedEvent.Add(RewardedVideoAdStartedEvent);
        iron.RewardedVideoAdEndedEvent.Add(RewardedVideoAdEndedEvent);
        iron.RewardedVideoAdRewardedEvent.Add(RewardedVideoAdRewardedEvent);
        iron.RewardedVideoAdShowFailedEvent.Add(RewardedVideoAdShowFailedEvent);
        // Comes after the subscriptions so that the ready or load-failed event of this first
        // request finds its handler in place.
        iron.LoadInterstitial();
    });
}

// The empty handlers keep every subscribed event connected to a function without changing any
// state. Closing an interstitial, for example, doesn't load the next one here.
void IronSourceAds::InterstitialAdReadyEvent() {}
void IronSourceAds::InterstitialAdLoadFailedEvent(const platform::IronSourceError&) {}
void IronSourceAds::InterstitialAdShowSucceededEvent() {}
void IronSourceAds::InterstitialAdShowFailedEvent(const platform::IronSourceError&) {}
void IronSourceAds::InterstitialAdClickedEvent() {}
void IronSourceAds::InterstitialAdOpenedEvent() {}
void IronSourceAds::InterstitialAdClosedEvent() {}
void IronSourceAds::RewardedVideoAdOpenedEvent() {}
void IronSourceAds::RewardedVideoAdClosedEvent() {}
void IronSourceAds::RewardedVideoAvailabilityChangedEvent(bool) {}
void IronSourceAds::RewardedVideoAdStartedEvent() {}
void IronSourceAds::RewardedVideoAdEndedEvent() {}

// The reward hangs on this event and not on the video's ended or closed events, whose handlers are
// empty, so closing a video early grants nothing by itself.
void IronSourceAds::RewardedVideoAdRewardedEvent(const platform::IronSourcePlacement&) {
    ads::CatchAll([] { ads::SendToWaitingObject("VideoWatches"); });
}

// The waiting object is told first and the toast follows. A waiting DestroyRewardedVideoAdCaller
// answers the message with a toast request of its own and stays locked.
void IronSourceAds::RewardedVideoAdShowFailedEvent(const platform::IronSourceError&) {
    ads::CatchAll([] {
        ads::SendToWaitingObject("RewardedVideoFailed");
        WatchVideo::ToastForRequest("Rewarded Ad Failed");
    });
}

CAKE_REGISTER_BEHAVIOUR(IronSourceAds);

void IronSourceInterstial::Describe(engine::BehaviourInfo&) {}

void IronSourceInterstial::Start() {
    ads::CatchAll([] {
        auto& iron = platform::Ads().IronSource();
        // Names only the interstitial unit, so no rewarded handlers are subscribed below.
        iron.Init(platform::Build().Text("ads.ironsource_interstitial_key"), {"interstitial"});
        AddInterstitialHandlers<IronSourceInterstial>(iron);
    });
}

void IronSourceInterstial::InterstitialAdReadyEvent() {}
void IronSourceInterstial::InterstitialAdLoadFailedEvent(const platform::IronSourceError&) {}
void IronSourceInterstial::InterstitialAdShowSucceededEvent() {}
void IronSourceInterstial::InterstitialAdShowFailedEvent(const platform::IronSourceError&) {}
void IronSourceInterstial::InterstitialAdClickedEvent() {}
void IronSourceInterstial::InterstitialAdOpenedEvent() {}
void IronSourceInterstial::InterstitialAdClosedEvent() {}

CAKE_REGISTER_BEHAVIOUR(IronSourceInterstial);
