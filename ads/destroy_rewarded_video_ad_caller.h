#pragma once
#include "engine/behaviour.h"

namespace engine {
class BehaviourInfo;
}

// A lock: a small object placed as a child of a locked item. While it is there the item's
// trigger box is off. A tap asks for a rewarded video (through the popup when showPopup);
// a video watched to the end removes the lock for good, switches the item's box back on and
// stores 1 under the lock object's own name, so the lock opens itself in every later load.
class DestroyRewardedVideoAdCaller : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

    bool isRewardAd = false;  // carried with the lock; nothing reads it
    bool showPopup = false;
    engine::ObjectHandle confirmationPopup;

    void WatchRewardedVideo();
    void VideoWatches();
    void RewardedVideoFailed();
};
