#pragma once
#include "ads/watch_video.h"
#include "engine/behaviour.h"

namespace engine {
class BehaviourInfo;
}

// The "watch a video?" popup a lock may open. Hidden when it starts; its confirm button asks
// for a rewarded video. Its own buttons close it in the scene.
class VideoConfirmationPopup : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    engine::Ref<WatchVideo> watchVideoScript;  // looked up when the scene leaves it empty

    void ShowRewardedAd();
};
