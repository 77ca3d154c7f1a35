/*
 * Runs rewarded-video requests from the asking object to the outcome message. RequestFor remembers
 * the asker in the class-wide callBackObject and opens the popup or calls CallRewardedAd, which
 * picks a fallback chain by the configured sequence number. The chain tries the four networks in
 * its order until one shows a video; if none can, the waiting object gets a failure message.
 * Vireo's result comes back through AdCallbackhanler, and toastsLeft limits the toasts along the
 * whole path.
 */
#include "ads/watch_video.h"

#include "ads/ad_record.h"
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
// Zero until a request begins, so a toast asked for outside a request is only logged.
int WatchVideo::toastsLeft = 0;

void WatchVideo::ToastForRequest(const std::string& text) {
    if (toastsLeft <= 0) {
        engine::Log::Info("toast not shown, no request waits for it: " + text);
        return;
    }
    --toastsLeft;
    platform::ToastMessages().ShowLong(text);
}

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

// Points the reference at the WatchVideo of the object that remap returns for the current one. An
// empty reference stays empty, and one whose object maps to nothing is cleared.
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

// The WatchVideo started last becomes the one RequestFor calls when no popup is wanted.
void WatchVideo::Start() { instance = this; }

bool WatchVideo::Online() { return platform::ThisDevice().InternetReachable(); }

bool WatchVideo::Offline() {
    if (Online()) return false;
    ToastForRequest("Sorry,No Internet Connection");
    return true;
}

// Offline, the request ends before the asker is stored, so callBackObject keeps its earlier value
// and no outcome message is sent. Online, the asker is stored first because the outcome is sent to
// that object. The popup must be set when showPopup is true; otherwise a WatchVideo must have
// started.
void WatchVideo::RequestFor(engine::ObjectHandle asker, bool showPopup, const engine::ObjectHandle& popup) {
    BeginRequest();
    if (!Online()) {
        ToastForRequest("No, Network Available");
        return;
    }
    callBackObject = std::move(asker);
    if (showPopup) popup->SetActive(true);
    else instance->CallRewardedAd();
}

void WatchVideo::ShowVireo() {
    platform::VireoShowOptions options;
    // The result arrives later through this handler, so showing the ad does not itself report an
    // outcome.
    options.resultCallback = &WatchVideo::AdCallbackhanler;
    platform::Ads().Vireo().Show(kRewardedPlacement, options);
}

// A request shows one toast: the friendly one comes first, so the lock's own failure toast
// that follows is not shown over it.
void WatchVideo::NothingReady() {
    ToastForRequest("Sorry,No Video Available");
    SendToWaitingObject("RewardedVideoFailed");
}

void WatchVideo::CallRewardedAd() {
    BeginRequest();
    CatchAll([this] {
        if (Offline()) return;
        // The stored sequence wins and the value on AdsIds is the fallback. It is read at each
        // request, so a newly stored sequence takes effect without a restart.
        const int index = platform::Settings().GetInt(ads::record_keys::rewarded_ads_sequence.stored,
                                                      AdsIds::instance->rewarded_ads_sequence);
        rewardedAdsSequence = index;
        // The number chooses which network is tried first, not the only one: 2 starts with
        // AppLovin and can still end with a Vireo video.
        switch (index) {
            case 0: CallRewardedAdPerAdmobe(); break;
            case 1: CallRewardedAdVireo(); break;
            case 2: CallRewardedAdPerLovin(); break;
            case 3: CallRewardedAdIronSource(); break;
            default: break;  // no network: no video, no toast
        }
    });
}

namespace {

enum class Network { AdMob, Vireo, AppLovin, IronSource };

// Shows this network's video when it has one ready; otherwise asks it for one where it can be
// asked, so it may be ready next time.
bool ShowOrRequest(Network network) {
    // True means a show call was made, not that the video was watched; the outcome comes
    // separately. AdMob and AppLovin are asked to load when they have nothing ready, while Vireo
    // and IronSource are only queried.
    auto& ads = platform::Ads();
    switch (network) {
        case Network::AdMob:
            if (AdMob().HasRewardedAvaiable()) return AdMob().ShowRewardedAds(), true;
            AdMob().RequestRewardBasedVideo();
            return false;
        case Network::Vireo:
            if (ads.Vireo().IsReady(kRewardedPlacement)) return WatchVideo::ShowVireo(), true;
            return false;
        case Network::AppLovin:
            if (ads.AppLovin().IsRewardedInterstitialReady()) return ads.AppLovin().ShowRewardedInterstitial(), true;
            ads.AppLovin().LoadRewardedInterstitial();
            return false;
        case Network::IronSource:
            if (ads.IronSource().IsRewardedVideoAvailable()) return ads.IronSource().ShowRewardedVideo(), true;
            return false;
    }
    return false;
}

// One fallback chain: the first network with a video shows it; none, and the child is told.
void RunChain(std::initializer_list<Network> order) {
    WatchVideo::BeginRequest();
    // The copied initializer_list still refers to the caller's array, which lives only until the
    // RunChain call ends, so this body has to run before RunChain returns.
    CatchAll([order] {
        if (WatchVideo::Offline()) return;
        // The return leaves the whole lambda, so NothingReady is reached only after each network
        // has declined. With the AppLovin chain and only Vireo ready, AppLovin is asked to load,
        // Vireo shows its video, and AdMob and IronSource are not touched.
        for (Network network : order)
            if (ShowOrRequest(network)) return;
        WatchVideo::NothingReady();
    });
}

}  // namespace

void WatchVideo::CallRewardedAdPerAdmobe() {
    RunChain({Network::AdMob, Network::Vireo, Network::AppLovin, Network::IronSource});
}

void WatchVideo::CallRewardedAdVireo() {
    RunChain({Network::Vireo, Network::AdMob, Network::AppLovin, Network::IronSource});
}

void WatchVideo::CallRewardedAdPerLovin() {
    RunChain({Network::AppLovin, Network::Vireo, Network::AdMob, Network::IronSource});
}

void WatchVideo::CallRewardedAdIronSource() {
    RunChain({Network::IronSource, Network::Vireo, Network::AdMob, Network::AppLovin});
}

// Finished is the only result that sends the reward message. A skipped video is just logged, so
// the waiting object hears neither success nor failure.
void WatchVideo::AdCallbackhanler(platform::VireoShowResult result) {
    CatchAll([result] {
        switch (result) {
            case platform::VireoShowResult::Failed:
                SendToWaitingObject("RewardedVideoFailed");
                WatchVideo::ToastForRequest("Rewarded Ad Failed");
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
