#pragma once
// What the network adapters share: their catch-alls and the outcome messages.
#include "ads/watch_video.h"
#include "shell/catch_all.h"

namespace ads {

using shell::CatchAll;

// "VideoWatches" or "RewardedVideoFailed" to the object waiting for a rewarded video, if it
// is still there.
inline void SendToWaitingObject(const char* message) {
    if (WatchVideo::callBackObject) WatchVideo::callBackObject->SendMessage(message);
}

}  // namespace ads
