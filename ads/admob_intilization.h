#pragma once
#include <memory>
#include <string>

#include "engine/behaviour.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// Connects the game to AdMob: when its object starts it loads the rewarded video, one
// interstitial and one banner with the ids of AdsIds, and becomes the adapter the placements
// and the scenes call. Its fields are class-wide and outlive scene loads, so the banner stays
// on screen until a scene hides it. Nothing is reloaded by an event: the interstitial and the
// banner load once per start, the rewarded video when RequestRewardBasedVideo is called again.
//
// The handlers are class-wide too: their registrations on the network's rewarded-video object
// outlive the adapter, and add up with every RequestRewardBasedVideo.
class AdmobIntilization : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    static std::shared_ptr<platform::AdMobBannerView> bannerView;
    static std::shared_ptr<platform::AdMobInterstitial> interstitial;
    static std::shared_ptr<platform::AdMobRewardBasedVideo> rewardBasedVideo;
    static engine::Ref<AdmobIntilization> _instance;

    void RequestRewardBasedVideo();
    // Once per video object of the network.
    static void AddVideoHandlers(platform::AdMobRewardBasedVideo& video);
    void RequestInterstitial();
    void RequestBanner();
    // These throw (an engine error) when the adapter has not created what they use.
    bool HasAdmobInterstialAvaible();
    void ShowInterstialAd();
    bool HasRewardedAvaiable();
    void ShowRewardedAds();
    void HideBanner();
    void ShowBanner();

    // Banner.
    static void HandleOnAdLoaded();
    static void HandleOnAdFailedToLoad(const std::string& message);
    static void HandleOnAdOpened();
    static void HandleOnAdClosed();
    static void HandleOnAdLeavingApplication();
    // Interstitial.
    static void HandleOnAdLoadedIntersital();
    static void HandleOnAdFailedToLoadIntersital(const std::string& message);
    static void HandleOnAdOpenedIntersital();
    static void HandleOnAdClosedIntersital();
    static void HandleOnAdLeavingApplicationIntersital();
    // Rewarded video.
    static void HandleRewardBasedVideoLoaded();
    static void HandleRewardBasedVideoFailedToLoad(const std::string& message);
    static void HandleRewardBasedVideoOpened();
    static void HandleRewardBasedVideoStarted();
    static void HandleRewardBasedVideoRewarded(const platform::AdMobReward& reward);
    static void HandleRewardBasedVideoClosed();
    static void HandleRewardBasedVideoLeftApplication();
};
