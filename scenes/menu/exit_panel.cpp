/*
 * Swaps the menu's buttons for an exit question on a back press, and No swaps them back. Yes asks
 * the device to quit. No flag records which of the two is showing, so another back press simply
 * sets the same states again.
 */
#include "scenes/menu/exit_panel.h"

#include "engine/input.h"
#include "engine/registry.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

void Exit_Panel::Describe(engine::BehaviourInfo& info) {
    info.Field("Exit_Panel_Pop_Up", &Exit_Panel::Exit_Panel_Pop_Up);
    info.Field("All_Btn", &Exit_Panel::All_Btn);
    info.Operation("Exit_Panel_Yes_Btn", &Exit_Panel::Exit_Panel_Yes_Btn);
    info.Operation("Exit_Panel_No_Btn", &Exit_Panel::Exit_Panel_No_Btn);
}

void Exit_Panel::Update() {
    if (!GetInput().BackPressedThisFrame()) return;
    Exit_Panel_Pop_Up->SetActive(true);
    All_Btn->SetActive(false);
}

void Exit_Panel::Exit_Panel_Yes_Btn() { platform::ThisDevice().Quit(); }

void Exit_Panel::Exit_Panel_No_Btn() {
    Exit_Panel_Pop_Up->SetActive(false);
    // With nothing stored the key reads 0, and No then leaves both objects hidden.
    if (platform::Settings().GetInt("PrivacyPolicy", 0) == 1) All_Btn->SetActive(true);
}

CAKE_REGISTER_BEHAVIOUR(Exit_Panel);
