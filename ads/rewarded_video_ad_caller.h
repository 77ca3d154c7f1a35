#pragma once
#include <cstdint>

#include "engine/behaviour.h"

namespace engine {
class BehaviourInfo;
}

// A video button that rewards nothing: it asks for a rewarded video the way a lock does,
// and takes the outcome messages without acting on them.
class RewardedVideoAdCaller : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    bool showPopup = false;
    engine::ObjectHandle confirmationPopup;
    int32_t RewardInteger = 0;  // nothing reads it

    void WatchRewardedVideo();
    void VideoWatches() {}
    void RewardedVideoFailed() {}
};
