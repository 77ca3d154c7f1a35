#pragma once
#include <string>

#include "engine/behaviour.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// Listens to Chartboost while its object is enabled: every event is logged, the displays
// are allowed, and the game's audio is paused while an interstitial is on screen. The
// subscriptions are made on the network's class-wide lists when enabled and taken back when
// disabled.
class ChartBoostListeners : public engine::Behaviour {
public:
    using Location = const std::string&;
    using Error = platform::ChartboostError;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void OnDisable() override;

    static void didFailToLoadInterstitialEvent(Location location, Error error);
    static void didDismissInterstitialEvent(Location location);
    static void didCloseInterstitialEvent(Location location);
    static void didClickInterstitialEvent(Location location);
    static void didCacheInterstitialEvent(Location location);
    static bool shouldDisplayInterstitialEvent(Location location);
    static void didDisplayInterstitialEvent(Location location);
    static void didFailToLoadMoreAppsEvent(Location location, Error error);
    static void didDismissMoreAppsEvent(Location location);
    static void didCloseMoreAppsEvent(Location location);
    static void didClickMoreAppsEvent(Location location);
    static void didCacheMoreAppsEvent(Location location);
    static bool shouldDisplayMoreAppsEvent(Location location);
    static void didDisplayMoreAppsEvent(Location location);
    static void didFailToRecordClickEvent(Location location, Error error);
    static void didFailToLoadRewardedVideoEvent(Location location, Error error);
    static void didDismissRewardedVideoEvent(Location location);
    static void didCloseRewardedVideoEvent(Location location);
    static void didClickRewardedVideoEvent(Location location);
    static void didCacheRewardedVideoEvent(Location location);
    static bool shouldDisplayRewardedVideoEvent(Location location);
    static void didCompleteRewardedVideoEvent(Location location, int reward);
    static void didDisplayRewardedVideoEvent(Location location);
    static void didCacheInPlayEvent(Location location);
    static void didFailToLoadInPlayEvent(Location location, Error error);
    static void didPauseClickForConfirmationEvent();
};
