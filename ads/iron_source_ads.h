#pragma once
#include "engine/behaviour.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// Starts IronSource for rewarded videos and interstitials with the key of AdsIds, turns its
// rewarded outcome into the messages of the rewarded-video flow and loads the first
// interstitial. The network's event lists are class-wide: starting twice subscribes twice.
class IronSourceAds : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    static void InterstitialAdReadyEvent();
    static void InterstitialAdLoadFailedEvent(const platform::IronSourceError& error);
    static void InterstitialAdShowSucceededEvent();
    static void InterstitialAdShowFailedEvent(const platform::IronSourceError& error);
    static void InterstitialAdClickedEvent();
    static void InterstitialAdOpenedEvent();
    static void InterstitialAdClosedEvent();
    static void RewardedVideoAdOpenedEvent();
    static void RewardedVideoAdClosedEvent();
    static void RewardedVideoAvailabilityChangedEvent(bool available);
    static void RewardedVideoAdStartedEvent();
    static void RewardedVideoAdEndedEvent();
    // "VideoWatches" to the waiting object.
    static void RewardedVideoAdRewardedEvent(const platform::IronSourcePlacement& placement);
    // "RewardedVideoFailed" to the waiting object, then the toast "Rewarded Ad Failed".
    static void RewardedVideoAdShowFailedEvent(const platform::IronSourceError& error);
};

// The other way to start IronSource: interstitials only, with the build's fixed key
// ("ads.ironsource_interstitial_key"). It loads nothing; the placements do.
class IronSourceInterstial : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    static void InterstitialAdReadyEvent();
    static void InterstitialAdLoadFailedEvent(const platform::IronSourceError& error);
    static void InterstitialAdShowSucceededEvent();
    static void InterstitialAdShowFailedEvent(const platform::IronSourceError& error);
    static void InterstitialAdClickedEvent();
    static void InterstitialAdOpenedEvent();
    static void InterstitialAdClosedEvent();
};
