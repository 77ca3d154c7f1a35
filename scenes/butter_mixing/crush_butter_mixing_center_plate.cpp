/*
 * Holds what the plate and the button need from this scene: the landing switches
 * Active_Butter_Center_Plate on, and Ok_Btn leads to the next scene.
 */
#include "scenes/butter_mixing/crush_butter_mixing_center_plate.h"

#include "engine/registry.h"
#include "shell/sound_manager.h"

using engine::Wait;

void Crush_Butter_Mixing_Center_Plate::Describe(engine::BehaviourInfo& info) {
    info.Field("Active_Butter_Center_Plate", &Crush_Butter_Mixing_Center_Plate::Active_Butter_Center_Plate);
    info.Field("loading", &Crush_Butter_Mixing_Center_Plate::loading);
    info.Operation("Ok_Btn", &Crush_Butter_Mixing_Center_Plate::Ok_Btn);
}

engine::StepSequence Crush_Butter_Mixing_Center_Plate::Ok_Btn() {
    loading->SetActive(true);
    SoundManager::Instance->playClick();
    // `loading` is switched on before this wait, so it shows for 5.1 s before the scene changes.
    co_await Wait(5.1f);
    LoadScene("Butter_All_Mixing_Scene_4");
}

CAKE_REGISTER_BEHAVIOUR(Crush_Butter_Mixing_Center_Plate);
