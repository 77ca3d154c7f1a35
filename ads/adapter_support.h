#pragma once
// What the network adapters share: their catch-alls and the outcome messages.
#include <exception>
#include <string>

#include "ads/watch_video.h"
#include "shell/general_script.h"

namespace ads {

// Runs `work`; a failure is reported as a crash-report mail and ends the work there.
template <class F>
void CatchAll(F&& work) {
    try {
        work();
    } catch (const std::exception& e) {
        GeneralScript::ReportCaught(e.what());
    } catch (...) {
        GeneralScript::ReportCaught("unknown error");
    }
}

// "VideoWatches" or "RewardedVideoFailed" to the object waiting for a rewarded video, if it
// is still there.
inline void SendToWaitingObject(const char* message) {
    if (WatchVideo::callBackObject) WatchVideo::callBackObject->SendMessage(message);
}

}  // namespace ads
