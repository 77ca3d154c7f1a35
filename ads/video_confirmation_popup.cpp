/*
 * Turns the popup's confirm tap into WatchVideo::CallRewardedAd and mails any error met on the
 * way. The object switches itself off in Start, and WatchVideo::RequestFor switches it on again
 * after storing who waits for the outcome, so the confirm tap has no asker to pass.
 */
#include "ads/video_confirmation_popup.h"

#include <exception>

#include "engine/error.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "shell/general_script.h"

void VideoConfirmationPopup::Describe(engine::BehaviourInfo& info) {
    info.Field("watchVideoScript", &VideoConfirmationPopup::watchVideoScript);
    info.Operation("ShowRewardedAd", &VideoConfirmationPopup::ShowRewardedAd);
}

void VideoConfirmationPopup::Start() {
    engine::Log::Info("Going to Deactive Object");
    Object().SetActive(false);
}

void VideoConfirmationPopup::ShowRewardedAd() {
    auto report = [](const std::string& message) {
        if (GeneralScript* script = GeneralScript::_instance.Raw())
            script->SendExceptionEmail(message, "VideoConfirmationPopup : ShowRewardedAd()");
    };
    try {
        // The search runs only while the reference is empty; its result is kept for later taps.
        if (!watchVideoScript) {
            WatchVideo* found = nullptr;
            GetWorld().ForEachObject([&](engine::SceneObject& o) {
                if (!found && !o.Destroyed()) found = o.GetBehaviour<WatchVideo>();
            });
            // Thrown to reach the handler below, which mails this text.
            if (!found) throw engine::EngineError("there is no WatchVideo in scene \"" + GetWorld().CurrentScene() + "\"");
            watchVideoScript = found;
        }
        watchVideoScript->CallRewardedAd();
    } catch (const std::exception& e) {
        report(e.what());
    } catch (...) {
        report("unknown error");
    }
}

CAKE_REGISTER_BEHAVIOUR(VideoConfirmationPopup);
