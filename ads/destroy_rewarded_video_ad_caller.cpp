/*
 * Keeps a locked item's trigger box off until a rewarded video is earned or an earlier unlock is
 * found in the stored settings. Enabling the lock picks between the two, a tap goes out through
 * WatchVideo, and the outcome comes back as a call to VideoWatches or RewardedVideoFailed.
 */
#include "ads/destroy_rewarded_video_ad_caller.h"

#include "ads/adapter_support.h"
#include "ads/watch_video.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "platform/services.h"
#include "platform/share.h"
#include "platform/stored_settings.h"

using ads::CatchAll;

namespace {

// Does nothing when the lock has no parent or the parent has no trigger box, so a lock placed on
// its own is harmless.
void SetParentBox(engine::SceneObject& lock, bool enabled) {
    if (engine::SceneObject* item = lock.Parent())
        if (engine::TriggerBox* box = item->GetTriggerBox()) box->enabled = enabled;
}

}  // namespace

void DestroyRewardedVideoAdCaller::Describe(engine::BehaviourInfo& info) {
    info.Field("isRewardAd", &DestroyRewardedVideoAdCaller::isRewardAd);
    info.Field("showPopup", &DestroyRewardedVideoAdCaller::showPopup);
    info.Field("confirmationPopup", &DestroyRewardedVideoAdCaller::confirmationPopup);
    // The operation names are texts that must match the messages the ad adapters send:
    // "VideoWatches" and "RewardedVideoFailed". Renaming a method means changing those senders
    // too.
    info.Operation("WatchRewardedVideo", &DestroyRewardedVideoAdCaller::WatchRewardedVideo);
    info.Operation("VideoWatches", &DestroyRewardedVideoAdCaller::VideoWatches);
    info.Operation("RewardedVideoFailed", &DestroyRewardedVideoAdCaller::RewardedVideoFailed);
}

void DestroyRewardedVideoAdCaller::OnEnable() {
    CatchAll([this] {
        // The object's name is the storage key, so two locks with the same name open together.
        // Only the value 1 counts as open; a missing entry reads as 0 and keeps the box off.
        if (platform::Settings().GetInt(Object().Name(), 0) == 1) VideoWatches();
        else SetParentBox(Object(), false);
    });
}

void DestroyRewardedVideoAdCaller::WatchRewardedVideo() {
    CatchAll([this] { WatchVideo::RequestFor(Handle(), showPopup, confirmationPopup); });
}

void DestroyRewardedVideoAdCaller::VideoWatches() {
    CatchAll([this] {
        engine::Log::Info("Rewarded Ad Showed Give Reward");
        // Stored before the box and the lock are touched, so the unlock is already recorded if a
        // later step fails. On a reload this simply writes 1 again.
        platform::Settings().SetInt(Object().Name(), 1);
        SetParentBox(Object(), true);
        Destroy(Handle());
    });
}

void DestroyRewardedVideoAdCaller::RewardedVideoFailed() {
    // Changes neither the stored value nor the box, so the lock stays in place and can be tapped
    // again.
    CatchAll([] { WatchVideo::ToastForRequest("Rewarded Video Ad Failed"); });
}

CAKE_REGISTER_BEHAVIOUR(DestroyRewardedVideoAdCaller);
