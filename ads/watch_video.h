#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// The rewarded-video request of a scene. The stored "rewarded_ads_sequence" names the
// network asked first and a fixed chain asks the others; the first with a video shows it.
// Whichever network showed it passes the outcome to the object waiting for it, as the
// message "VideoWatches" or "RewardedVideoFailed". The one that asks registers itself in
// callBackObject before asking. Problems the player can do something about are long toasts.
//
// Network index: 0 AdMob, 1 VireoAds, 2 AppLovin, 3 IronSource; any other asks none.
class WatchVideo : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    // The object waiting for the outcome of the video in progress, or none. Kept until the
    // next request, also after its object is gone; a message is sent only to a living one.
    static engine::ObjectHandle callBackObject;
    // The WatchVideo that started last: the one locks ask.
    static engine::Ref<WatchVideo> instance;

    int32_t rewardedAdsSequence = 0;  // the index the last request read

    void CallRewardedAd();
    void CallRewardedAdPerAdmobe();
    void CallRewardedAdVireo();
    void CallRewardedAdPerLovin();
    void CallRewardedAdIronSource();

    // The outcome of a VireoAds rewarded video. Class-wide, since the show may end after the
    // scene that asked has gone.
    static void AdCallbackhanler(platform::VireoShowResult result);

    // Whether any network connection is up; without one the player gets a toast instead.
    static bool Online();
    // A tap on a video button: `asker` waits for the outcome; the popup asks first when shown.
    static void RequestFor(engine::ObjectHandle asker, bool showPopup, const engine::ObjectHandle& popup);
    // The steps the fallback chains share.
    // True when there is no connection; the toast has then been shown.
    static bool Offline();
    static void ShowVireo();
    // No network had a video: the waiting object hears so, and the child is told.
    static void NothingReady();

    // Toasts are for the child's own request only, one per request: a failure that nobody
    // asked about (the launch's preload) or a second handler for the same request stays quiet.
    static void BeginRequest() { toastsLeft = 1; }
    static void EndRequest() { toastsLeft = 0; }
    static void ToastForRequest(const std::string& text);
    static int toastsLeft;
};

namespace engine {
// A WatchVideo set in a scene file by the name of the object that carries it.
template <>
struct FieldCodec<Ref<WatchVideo>> {
    static std::string TypeName() { return "an object with a WatchVideo"; }
    static Ref<WatchVideo> Read(const nlohmann::json& j, const FieldContext& context);
    static void Remap(Ref<WatchVideo>& ref, const std::function<ObjectHandle(const ObjectHandle&)>& remap);
};
}  // namespace engine
