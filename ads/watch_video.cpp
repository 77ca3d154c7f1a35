#include "ads/watch_video.h"

#include "ads/adapter_support.h"
#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/share.h"
#include "platform/stored_settings.h"

using ads::CatchAll;
using ads::SendToWaitingObject;

engine::ObjectHandle WatchVideo::callBackObject;
engine::Ref<WatchVideo> WatchVideo::instance;

namespace {

constexpr const char* kRewardedPlacement = "rewardedVideo";

AdmobIntilization& AdMob() { return AdmobIntilization::_instance.Get(); }

}  // namespace

namespace engine {

Ref<WatchVideo> FieldCodec<Ref<WatchVideo>>::Read(const nlohmann::json& j, const FieldContext& context) {
    if (j.is_null()) return {};
    const ObjectHandle object = ReadObjectWith(j, context, "a WatchVideo", [](const SceneObject& o) {
        return o.GetBehaviour<WatchVideo>() != nullptr;
    });
    return Ref<WatchVideo>(object->GetBehaviour<WatchVideo>());
}

void FieldCodec<Ref<WatchVideo>>::Remap(Ref<WatchVideo>& ref,
                                        const std::function<ObjectHandle(const ObjectHandle&)>& remap) {
    WatchVideo* current = ref.Raw();
    if (!current) return;
    const ObjectHandle copy = remap(current->Handle());
    ref = copy ? Ref<WatchVideo>(copy->GetBehaviour<WatchVideo>()) : Ref<WatchVideo>();
}

}  // namespace engine

void WatchVideo::Describe(engine::BehaviourInfo& info) {
    info.Operation("CallRewardedAd", &WatchVideo::CallRewardedAd);
    info.Operation("CallRewardedAdPerAdmobe", &WatchVideo::CallRewardedAdPerAdmobe);
    info.Operation("CallRewardedAdVireo", &WatchVideo::CallRewardedAdVireo);
    info.Operation("CallRewardedAdPerLovin", &WatchVideo::CallRewardedAdPerLovin);
    info.Operation("CallRewardedAdIronSource", &WatchVideo::CallRewardedAdIronSource);
}

void WatchVideo::Start() { instance = this; }

bool WatchVideo::Online() { return platform::ThisDevice().InternetReachable(); }

bool WatchVideo::Offline() {
    if (Online()) return false;
    platform::ToastMessages().ShowLong("Sorry,No Internet Connection");
    return true;
}

void WatchVideo::ShowVireo() {
    platform::VireoShowOptions options;
    options.resultCallback = &WatchVideo::AdCallbackhanler;
    platform::Ads().Vireo().Show(kRewardedPlacement, options);
}

void WatchVideo::NothingReady() {
    SendToWaitingObject("RewardedVideoFailed");
    platform::ToastMessages().ShowLong("Sorry,No Video Available");
}

void WatchVideo::CallRewardedAd() {
    CatchAll([this] {
        if (Offline()) return;
        const int index = platform::Settings().GetInt("rewarded_ads_sequence", AdsIds::instance->rewarded_ads_sequence);
        rewardedAdsSequence = index;
        switch (index) {
            case 0: CallRewardedAdPerAdmobe(); break;
            case 1: CallRewardedAdVireo(); break;
            case 2: CallRewardedAdPerLovin(); break;
            case 3: CallRewardedAdIronSource(); break;
            default: break;  // no network: no video, no toast
        }
    });
}

void WatchVideo::CallRewardedAdPerAdmobe() {
    CatchAll([] {
        if (Offline()) return;
        auto& ads = platform::Ads();
        if (AdMob().HasRewardedAvaiable()) {
            AdMob().ShowRewardedAds();
            return;
        }
        AdMob().RequestRewardBasedVideo();
        if (ads.Vireo().IsReady(kRewardedPlacement)) {
            ShowVireo();
        } else if (ads.AppLovin().IsRewardedInterstitialReady()) {
            ads.AppLovin().ShowRewardedInterstitial();
        } else {
            ads.AppLovin().LoadRewardedInterstitial();
            if (ads.IronSource().IsRewardedVideoAvailable()) ads.IronSource().ShowRewardedVideo();
            else NothingReady();
        }
    });
}

void WatchVideo::CallRewardedAdVireo() {
    CatchAll([] {
        if (Offline()) return;
        auto& ads = platform::Ads();
        if (ads.Vireo().IsReady(kRewardedPlacement)) {
            ShowVireo();
        } else if (AdMob().HasRewardedAvaiable()) {
            AdMob().ShowRewardedAds();
        } else {
            AdMob().RequestRewardBasedVideo();
            if (ads.AppLovin().IsRewardedInterstitialReady()) {
                ads.AppLovin().ShowRewardedInterstitial();
                return;
            }
            ads.AppLovin().LoadRewardedInterstitial();
            if (ads.IronSource().IsRewardedVideoAvailable()) ads.IronSource().ShowRewardedVideo();
            else NothingReady();
        }
    });
}

void WatchVideo::CallRewardedAdPerLovin() {
    CatchAll([] {
        if (Offline()) return;
        auto& ads = platform::Ads();
        if (ads.AppLovin().IsRewardedInterstitialReady()) {
            ads.AppLovin().ShowRewardedInterstitial();
            return;
        }
        ads.AppLovin().LoadRewardedInterstitial();
        if (ads.Vireo().IsReady(kRewardedPlacement)) {
            ShowVireo();
        } else if (AdMob().HasRewardedAvaiable()) {
            AdMob().ShowRewardedAds();
        } else {
            AdMob().RequestRewardBasedVideo();
            if (ads.IronSource().IsRewardedVideoAvailable()) ads.IronSource().ShowRewardedVideo();
            else NothingReady();
        }
    });
}

void WatchVideo::CallRewardedAdIronSource() {
    CatchAll([] {
        if (Offline()) return;
        auto& ads = platform::Ads();
        if (ads.IronSource().IsRewardedVideoAvailable()) {
            ads.IronSource().ShowRewardedVideo();
        } else if (ads.Vireo().IsReady(kRewardedPlacement)) {
            ShowVireo();
        } else if (AdMob().HasRewardedAvaiable()) {
            AdMob().ShowRewardedAds();
        } else {
            AdMob().RequestRewardBasedVideo();
            if (ads.AppLovin().IsRewardedInterstitialReady()) {
                ads.AppLovin().ShowRewardedInterstitial();
                return;
            }
            ads.AppLovin().LoadRewardedInterstitial();
            NothingReady();
        }
    });
}

void WatchVideo::AdCallbackhanler(platform::VireoShowResult result) {
    CatchAll([result] {
        switch (result) {
            case platform::VireoShowResult::Failed:
                SendToWaitingObject("RewardedVideoFailed");
                platform::ToastMessages().ShowLong("Rewarded Ad Failed");
                break;
            case platform::VireoShowResult::Skipped:
                engine::Log::Info("Ad Skipped");
                break;
            case platform::VireoShowResult::Finished:
                engine::Log::Info("Ad Finished. Rewarding player...");
                SendToWaitingObject("VideoWatches");
                break;
        }
    });
}

CAKE_REGISTER_BEHAVIOUR(WatchVideo);
