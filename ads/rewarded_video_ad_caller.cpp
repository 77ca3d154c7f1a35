/*
 * Passes a button tap to WatchVideo::RequestFor, giving this object's own handle as the one that
 * waits for the outcome. Start looks for the popup beforehand, because the request switches it on
 * when showPopup is set.
 */
#include "ads/rewarded_video_ad_caller.h"

#include "ads/adapter_support.h"
#include "ads/video_confirmation_popup.h"
#include "ads/watch_video.h"
#include "engine/registry.h"
#include "engine/world.h"

using ads::CatchAll;

void RewardedVideoAdCaller::Describe(engine::BehaviourInfo& info) {
    info.Field("showPopup", &RewardedVideoAdCaller::showPopup);
    info.Field("confirmationPopup", &RewardedVideoAdCaller::confirmationPopup);
    info.Field("RewardInteger", &RewardedVideoAdCaller::RewardInteger);
    info.Operation("WatchRewardedVideo", &RewardedVideoAdCaller::WatchRewardedVideo);
    info.Operation("VideoWatches", &RewardedVideoAdCaller::VideoWatches);
    info.Operation("RewardedVideoFailed", &RewardedVideoAdCaller::RewardedVideoFailed);
}

void RewardedVideoAdCaller::Start() {
    // The popup may well be inactive by now: it hides itself when it starts.
    engine::ObjectHandle found;
    GetWorld().ForEachObject([&](engine::SceneObject& o) {
        // The Empty test keeps the first living match and ignores later ones.
        if (found.Empty() && !o.Destroyed() && o.GetBehaviour<VideoConfirmationPopup>()) found = &o;
    });
    // When the search finds nothing, the handle set in the scene stays as it was.
    if (!found.Empty()) confirmationPopup = found;
}

void RewardedVideoAdCaller::WatchRewardedVideo() {
    CatchAll([this] { WatchVideo::RequestFor(Handle(), showPopup, confirmationPopup); });
}

CAKE_REGISTER_BEHAVIOUR(RewardedVideoAdCaller);
