#pragma once
#include "engine/behaviour.h"

// The rewarded-video request of a scene. The networks' adapters pass a video's outcome to
// the object waiting for it, as the message "VideoWatches" or "RewardedVideoFailed".
class WatchVideo : public engine::Behaviour {
public:
    // The object waiting for the outcome of the video in progress, or none. Kept until the
    // next request, also after its object is gone; a message is sent only to a living one.
    static engine::ObjectHandle callBackObject;
};
