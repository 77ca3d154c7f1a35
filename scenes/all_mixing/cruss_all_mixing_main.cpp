/*
 * Handles the two bottle caps and the OK button, each registered as an operation in Describe. Both
 * caps go through OpenCap, which enables the bottle's trigger box so that the bowl can take it; OK
 * shows the loading object and then changes scene. The class also holds the butter and crumbs
 * object, which the bowl's Landing switches on.
 */
#include "scenes/all_mixing/cruss_all_mixing_main.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "shell/sound_manager.h"

using engine::Wait;

void Cruss_All_Mixing_MAin::Describe(engine::BehaviourInfo& info) {
    info.Field("Cheese_Active_center_plate", &Cruss_All_Mixing_MAin::Cheese_Active_center_plate);
    info.Field("loading", &Cruss_All_Mixing_MAin::loading);
    info.Operation("Vanilla_Bottle_Cap", &Cruss_All_Mixing_MAin::Vanilla_Bottle_Cap);
    info.Operation("Juice_Bottle_Cap", &Cruss_All_Mixing_MAin::Juice_Bottle_Cap);
    info.Operation("Ok_Btn", &Cruss_All_Mixing_MAin::Ok_Btn);
}

engine::StepSequence Cruss_All_Mixing_MAin::Vanilla_Bottle_Cap() {
    co_await OpenCap("Vanilla_Bottle_Cap", "Vanilla_Bottle");
}

engine::StepSequence Cruss_All_Mixing_MAin::Juice_Bottle_Cap() {
    co_await OpenCap("Juice_Bottle_Cap", "Juice_Bottle");
}

// The names are taken by value, so they live in the sequence itself across its waits.
engine::StepSequence Cruss_All_Mixing_MAin::OpenCap(std::string cap, std::string bottle) {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    engine::ObjectHandle c = Require(cap);
    c->RequireAnimator().enabled = true;
    c->RequireButton().enabled = false;  // one tap opens it for good

    co_await Wait(0.1f);
    // Both bottles share these two indicators; BringNext shows the cap one again for the juice.
    Require("Indicator_Vanilla_Cap")->RequireSprite().visible = false;
    Require("Indicator_Vanilla_move")->RequireSprite().visible = true;
    Require(bottle)->RequireTriggerBox().enabled = true;
}

engine::StepSequence Cruss_All_Mixing_MAin::Ok_Btn() {
    SoundManager::Instance->playClick();
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Baking_Scene");
}

CAKE_REGISTER_BEHAVIOUR(Cruss_All_Mixing_MAin);
