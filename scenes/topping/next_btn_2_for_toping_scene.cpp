/*
 * Shows the overlay 0.1 s after the press and holds it for 2.1 s, so the scene changes about 2.2 s
 * after the press.
 */
#include "scenes/topping/next_btn_2_for_toping_scene.h"

#include "engine/registry.h"

void Next_Btn_2_for_Toping_Scene::Describe(engine::BehaviourInfo& info) {
    info.Field("loading", &Next_Btn_2_for_Toping_Scene::loading);
    info.Operation("Next_Btn_2", &Next_Btn_2_for_Toping_Scene::Next_Btn_2);
}

engine::StepSequence Next_Btn_2_for_Toping_Scene::Next_Btn_2() {
    co_await engine::Wait(0.1f);
    loading->SetActive(true);
    co_await engine::Wait(2.1f);
    LoadScene("Mini_Game_Scene");
}

CAKE_REGISTER_BEHAVIOUR(Next_Btn_2_for_Toping_Scene);
