/*
 * Loads and shows AdMob's banner, interstitial and rewarded video with the ids that AdsIds holds
 * class-wide. Start makes the three requests, each under its own catch-all, and then publishes the
 * adapter as _instance. The ready and show methods work on the objects those requests left behind,
 * and Need turns a missing one into an engine error. Events arrive at static handlers that mostly
 * log; a failed or rewarded video also sends a message to the waiting object. AdsIds::Awake has to
 * run before Start, because the ids are read at the moment of each request.
 */
#include "ads/admob_intilization.h"


#include "ads/adapter_support.h"
#include "ads/ads_ids.h"
#include "engine/error.h"
#include "engine/log.h"
#include "engine/number_text.h"
#include "engine/registry.h"
#include "platform/services.h"
#include "platform/share.h"

using ads::CatchAll;
using ads::SendToWaitingObject;
using engine::Log;

// Empty until the matching request has created its object, which is why the methods that use them
// go through Need.
std::shared_ptr<platform::AdMobBannerView> AdmobIntilization::bannerView;
std::shared_ptr<platform::AdMobInterstitial> AdmobIntilization::interstitial;
std::shared_ptr<platform::AdMobRewardBasedVideo> AdmobIntilization::rewardBasedVideo;
engine::Ref<AdmobIntilization> AdmobIntilization::_instance;

namespace {

// The reference is good only while the shared pointer still holds the object, so use it at once
// and don't keep it. An empty interstitial gives "AdMob interstitial was not created: the adapter
// has not started".
template <class T>
T& Need(const std::shared_ptr<T>& p, const char* what) {
    if (!p) throw engine::EngineError(std::string("AdMob ") + what + " was not created: the adapter has not started");
    return *p;
}

// A decimal number in its shortest exact text: 10 -> "10", 2.5 -> "2.5".
std::string DecimalText(double value) {
    return engine::ShortestDecimal(value);
}

}  // namespace

void AdmobIntilization::Describe(engine::BehaviourInfo& info) {
    info.Operation("RequestRewardBasedVideo", &AdmobIntilization::RequestRewardBasedVideo);
    info.Operation("RequestInterstitial", &AdmobIntilization::RequestInterstitial);
    info.Operation("RequestBanner", &AdmobIntilization::RequestBanner);
    info.Operation("ShowInterstialAd", &AdmobIntilization::ShowInterstialAd);
    info.Operation("ShowRewardedAds", &AdmobIntilization::ShowRewardedAds);
    info.Operation("HideBanner", &AdmobIntilization::HideBanner);
    info.Operation("ShowBanner", &AdmobIntilization::ShowBanner);
}

void AdmobIntilization::Start() {
    RequestRewardBasedVideo();
    RequestInterstitial();
    RequestBanner();
    // Set even when a request failed, since each one catches its own errors; callers then learn of
    // a missing object from Need.
    _instance = this;
}

void AdmobIntilization::RequestRewardBasedVideo() {
    CatchAll([] {
        rewardBasedVideo = platform::Ads().AdMob().RewardBasedVideo();
        auto& video = *rewardBasedVideo;
        // The network has one video object: its handlers are added once, or every failure
        // would be told once per request made so far.
        static std::weak_ptr<platform::AdMobRewardBasedVideo> handled;
        // On the first call lock() gives null, which differs from the video, so the handlers are
        // added; a second call with the same object skips them. The pointer is weak so that it
        // doesn't keep the video alive, and if the network makes a new object the handlers are
        // added to that one.
        if (handled.lock() != rewardBasedVideo) {
            handled = rewardBasedVideo;
            AddVideoHandlers(video);
        }
        video.LoadAd(platform::AdMobRequest::Builder().Build(), AdsIds::admobReward);
    });
}

// The handlers are static functions, so a registration refers to no adapter and keeps working
// after the adapter's object is gone.
void AdmobIntilization::AddVideoHandlers(platform::AdMobRewardBasedVideo& video) {
    video.OnAdLoaded.Add(HandleRewardBasedVideoLoaded);
    video.OnAdFailedToLoad.Add(HandleRewardBasedVideoFailedToLoad);
    video.OnAdOpening.Add(HandleRewardBasedVideoOpened);
    video.OnAdStarted.Add(HandleRewardBasedVideoStarted);
    video.OnAdRewarded.Add(HandleRewardBasedVideoRewarded);
    video.OnAdClosed.Add(HandleRewardBasedVideoClosed);
    video.OnAdLeavingApplication.Add(HandleRewardBasedVideoLeftApplication);
}

void AdmobIntilization::RequestInterstitial() {
    CatchAll([] {
        // Each request makes a new interstitial and drops this class's hold on the old one, so its
        // handlers need no guard against being added twice.
        interstitial = platform::Ads().AdMob().CreateInterstitial(AdsIds::admobInter);
        interstitial->OnAdLoaded.Add(HandleOnAdLoadedIntersital);
        interstitial->OnAdFailedToLoad.Add(HandleOnAdFailedToLoadIntersital);
        interstitial->OnAdOpening.Add(HandleOnAdOpenedIntersital);
        interstitial->OnAdClosed.Add(HandleOnAdClosedIntersital);
        interstitial->OnAdLeavingApplication.Add(HandleOnAdLeavingApplicationIntersital);
        // Loading comes after the handlers are in place, so an early loaded or failed event is not
        // missed.
        interstitial->LoadAd(platform::AdMobRequest::Builder().Build());
    });
}

void AdmobIntilization::RequestBanner() {
    CatchAll([] {
        // Any type other than Simple_Banner gets the smart size.
        const auto size = AdsIds::Banner_Type == BannerType::Simple_Banner ? platform::AdMobAdSize::Banner
                                                                            : platform::AdMobAdSize::SmartBanner;
        // The view made before stays where it is; only the new one is ours.
        bannerView = platform::Ads().AdMob().CreateBannerView(AdsIds::admobBan, size, AdsIds::_adsposition);
        bannerView->OnAdLoaded.Add(HandleOnAdLoaded);
        bannerView->OnAdFailedToLoad.Add(HandleOnAdFailedToLoad);
        bannerView->OnAdOpening.Add(HandleOnAdOpened);
        bannerView->OnAdClosed.Add(HandleOnAdClosed);
        bannerView->OnAdLeavingApplication.Add(HandleOnAdLeavingApplication);
        bannerView->LoadAd(platform::AdMobRequest::Builder().Build());
        // Shown without waiting for OnAdLoaded, whose handler only logs.
        bannerView->Show();
    });
}

// This and the next four methods let errors through to the caller; for interstitial placements
// RunChain in AdCaller catches them.
bool AdmobIntilization::HasAdmobInterstialAvaible() { return Need(interstitial, "interstitial").IsLoaded(); }
void AdmobIntilization::ShowInterstialAd() { Need(interstitial, "interstitial").Show(); }
bool AdmobIntilization::HasRewardedAvaiable() { return Need(rewardBasedVideo, "rewarded video").IsLoaded(); }
void AdmobIntilization::ShowRewardedAds() { Need(rewardBasedVideo, "rewarded video").Show(); }
void AdmobIntilization::HideBanner() { Need(bannerView, "banner").Hide(); }
void AdmobIntilization::ShowBanner() {
    // Unlike HideBanner, a missing banner is caught here and doesn't reach the caller.
    CatchAll([] { Need(bannerView, "banner").Show(); });
}

// ---- handlers ---------------------------------------------------------------------------------

void AdmobIntilization::HandleOnAdLoaded() { Log::Info("HandleAdLoaded event received"); }
void AdmobIntilization::HandleOnAdFailedToLoad(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobIntilization::HandleOnAdOpened() { Log::Info("HandleAdOpened event received"); }
void AdmobIntilization::HandleOnAdClosed() { Log::Info("HandleAdClosed event received"); }
void AdmobIntilization::HandleOnAdLeavingApplication() { Log::Info("HandleAdLeavingApplication event received"); }

// The interstitial's texts equal the banner's, so the log alone doesn't tell which of the two an
// event came from.
void AdmobIntilization::HandleOnAdLoadedIntersital() { Log::Info("HandleAdLoaded event received"); }
void AdmobIntilization::HandleOnAdFailedToLoadIntersital(const std::string& message) {
    Log::Info("HandleFailedToReceiveAd event received with message: " + message);
}
void AdmobIntilization::HandleOnAdOpenedIntersital() { Log::Info("HandleAdOpened event received"); }
void AdmobIntilization::HandleOnAdClosedIntersital() { Log::Info("HandleAdClosed event received"); }
void AdmobIntilization::HandleOnAdLeavingApplicationIntersital() {
    Log::Info("HandleAdLeavingApplication event received");
}

void AdmobIntilization::HandleRewardBasedVideoLoaded() { Log::Info("HandleRewardBasedVideoLoaded event received"); }

void AdmobIntilization::HandleRewardBasedVideoFailedToLoad(const std::string& message) {
    // The waiting object is told first; an exception there skips the toast and the log line. With
    // no object waiting the message is dropped and the other two still run.
    CatchAll([&] {
        SendToWaitingObject("RewardedVideoFailed");
        WatchVideo::ToastForRequest("Rewarded Ad Failed");
        Log::Info("HandleRewardBasedVideoFailedToLoad event received with message: " + message);
    });
}

void AdmobIntilization::HandleRewardBasedVideoOpened() { Log::Info("HandleRewardBasedVideoOpened event received"); }
void AdmobIntilization::HandleRewardBasedVideoStarted() { Log::Info("HandleRewardBasedVideoStarted event received"); }

// The message carries no amount: the reward's size and type go only to the log, where 10 and
// "coins" end the line as "for 10 coins".
void AdmobIntilization::HandleRewardBasedVideoRewarded(const platform::AdMobReward& reward) {
    CatchAll([&] {
        SendToWaitingObject("VideoWatches");
        Log::Info("HandleRewardBasedVideoRewarded event received for " + DecimalText(reward.Amount) + " " + reward.Type);
    });
}

// Closing sends nothing to the waiting object and requests no new video, so a video closed before
// its reward gives no "VideoWatches".
void AdmobIntilization::HandleRewardBasedVideoClosed() { Log::Info("HandleRewardBasedVideoClosed event received"); }
void AdmobIntilization::HandleRewardBasedVideoLeftApplication() {
    Log::Info("HandleRewardBasedVideoLeftApplication event received");
}

CAKE_REGISTER_BEHAVIOUR(AdmobIntilization);
