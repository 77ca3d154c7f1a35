/*
 * Both answers end by deactivating the object they sit on; yes first requests the video from the
 * VideoConfirmationPopup looked up on that same object.
 */
#include "scenes/topping/video_popup_buttons.h"

#include "ads/video_confirmation_popup.h"
#include "engine/registry.h"

void Video_Popup_Buttons::Describe(engine::BehaviourInfo& info) {
    info.Operation("Yes", &Video_Popup_Buttons::Yes);
    info.Operation("No", &Video_Popup_Buttons::No);
}

void Video_Popup_Buttons::Yes() {
    Object().RequireBehaviour<VideoConfirmationPopup>().ShowRewardedAd();
    Object().SetActive(false);
}

void Video_Popup_Buttons::No() { Object().SetActive(false); }

CAKE_REGISTER_BEHAVIOUR(Video_Popup_Buttons);
