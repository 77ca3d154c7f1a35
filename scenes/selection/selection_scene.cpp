/*
 * Runs the choice from the slide-in to the scene change as a chain of timed sequences. Awake
 * starts the entrance. A _Canvas operation asks TakeChoice and, if no cake was taken yet, starts
 * that cake's sequence, which calls Chosen, opens the lid, writes the number to GameManager and
 * starts Next_Scene. The number has to be written before the scene changes, because the topping
 * scene later reads it to pick the cake it shows.
 */
#include "scenes/selection/selection_scene.h"

#include "ads/admob_intilization.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Wait;

void Selection_Scene::Describe(engine::BehaviourInfo& info) {
    info.Field("text", &Selection_Scene::text);
    info.Field("loading", &Selection_Scene::loading);
    info.Field("dish_s", &Selection_Scene::dish_s);
    info.Field("zoom_s", &Selection_Scene::zoom_s);
    info.Field("End_p", &Selection_Scene::End_p);
    info.Field("Star_p", &Selection_Scene::Star_p);
    info.Operation("Start_Action", &Selection_Scene::Start_Action);
    info.Operation("Cake_1_Btn_Canvas", &Selection_Scene::Cake_1_Btn_Canvas);
    info.Operation("Cake_2_Btn_Canvas", &Selection_Scene::Cake_2_Btn_Canvas);
    info.Operation("Cake_3_Btn_Canvas", &Selection_Scene::Cake_3_Btn_Canvas);
    info.Operation("Cake_1_Btn", &Selection_Scene::Cake_1_Btn);
    info.Operation("Cake_2_Btn", &Selection_Scene::Cake_2_Btn);
    info.Operation("Cake_3_Btn", &Selection_Scene::Cake_3_Btn);
    info.Operation("Next_Scene", &Selection_Scene::Next_Scene);
}

void Selection_Scene::Awake() {
    // From here to the baking scene the banner stays up. A run without the adapter (a scene
    // opened on its own) has no banner to show, and the cakes must come in all the same.
    if (AdmobIntilization* admob = AdmobIntilization::_instance.Raw()) admob->ShowBanner();
    StartSequence(Start_Action(), "Start_Action");
}

engine::StepSequence Selection_Scene::Start_Action() {
    co_await Wait(0.1f);
    auto& tweens = GetWorld().GetTweens();
    // The three groups and the text get the same 2.5 s, so they come to rest together.
    for (const char* group : {"Cake_1_All_Items", "Cake_2_All_Items", "Cake_3_All_Items"})
        tweens.Move(Require(group), 0.0f, 0.0f).Time(2.5f).Ease(Ease::InBounce);
    tweens.Move(text, 0.0f, 2.81f).Time(2.5f).Ease(Ease::Linear);
}

void Selection_Scene::Cake_1_Btn_Canvas() {
    if (TakeChoice(1)) StartSequence(Cake_1_Btn(), "Cake_1_Btn");
}
void Selection_Scene::Cake_2_Btn_Canvas() {
    if (TakeChoice(2)) StartSequence(Cake_2_Btn(), "Cake_2_Btn");
}
void Selection_Scene::Cake_3_Btn_Canvas() {
    if (TakeChoice(3)) StartSequence(Cake_3_Btn(), "Cake_3_Btn");
}

// Tapping cake 2 first sets choice_ to 2 and switches off glows 1 and 3; a tap on cake 3 then
// finds choice_ at 2 and gets false. Hint and glows are skipped when absent, so a scene without
// them still takes the choice.
bool Selection_Scene::TakeChoice(int cake) {
    if (choice_ != 0) return false;
    choice_ = cake;
    if (engine::ObjectHandle hint = Find("Tap_Hint")) hint->SetActive(false);
    for (int other = 1; other <= 3; ++other)
        if (other != cake)
            if (engine::ObjectHandle glow = Find("Cake_" + std::to_string(other) + "_Glow")) glow->SetActive(false);
    return true;
}

void Selection_Scene::Chosen(int cake) {
    // One audio source: each sound cuts off the one before.
    SoundManager::Instance->playClick();
    SoundManager::Instance->partSound_();
    // The burst goes off over the cake that was chosen.
    engine::SceneObject& burst = *Star_p.Object();
    const engine::Vec3 over = Require("Cake_" + std::to_string(cake))->Position();
    // Only x comes from the cake; the burst keeps its own height and depth.
    burst.SetPosition({over.x, burst.Position().y, burst.Position().z});
    burst.PlayParticles();
    dish_s.Object()->PlayAudio();
}

engine::StepSequence Selection_Scene::Cake_1_Btn() {
    co_await Wait(0.1f);
    Chosen(1);
    SoundManager::Instance->PlayObjectsSounds(8);
    GetWorld().GetTweens().RotateTo(Require("Cap_1_Cake"), 159.0f).Time(4.5f).Ease(Ease::Linear);
    // Waits out the whole turn, so the lid is open before the choice goes on. With the other waits
    // of 0.1 and 5.1 s, the next scene loads about 9.7 s after the tap.
    co_await Wait(4.5f);
    GameManager::Instance().cake = 1;
    StartSequence(Next_Scene(), "Next_Scene");
}

engine::StepSequence Selection_Scene::Cake_2_Btn() {
    co_await Wait(0.1f);
    Chosen(2);
    engine::ObjectHandle lid = Require("Cap_2_Cake");
    GetWorld().GetTweens().Jump(lid, lid->Position(), {.height = 2.0f, .hops = 2, .seconds = 0.3f});
    // A new move replaces a running one, so the rise begins as the two hops end.
    co_await Wait(0.3f);
    GetWorld().GetTweens().Move(lid, 0.0f, 6.32f).Time(4.5f).Ease(Ease::Linear);
    // Just 1.2 s of the 4.5 s rise are waited for: the lid has 3.3 s still to go when Next_Scene
    // puts up the loading overlay.
    co_await Wait(1.2f);
    SoundManager::Instance->PlayObjectsSounds(5);
    GameManager::Instance().cake = 2;
    StartSequence(Next_Scene(), "Next_Scene");
}

engine::StepSequence Selection_Scene::Cake_3_Btn() {
    co_await Wait(0.1f);
    Chosen(3);
    zoom_s.Object()->PlayAudio();
    GetWorld().GetTweens().RotateTo(Require("Cap_3_Cake"), -159.0f).Time(4.5f).Ease(Ease::Linear);
    co_await Wait(4.5f);
    SoundManager::Instance->PlayObjectsSounds(6);
    // The zoom sound accompanies the lid's turn, so it is cut off once the turn is over.
    zoom_s.Object()->StopAudio();
    GameManager::Instance().cake = 3;
    StartSequence(Next_Scene(), "Next_Scene");
}

engine::StepSequence Selection_Scene::Next_Scene() {
    SoundManager::Instance->playClick();
    SoundManager::Instance->partSound_();
    End_p.Object()->PlayParticles();
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Biscuit_Crush_Scene_1");
}

CAKE_REGISTER_BEHAVIOUR(Selection_Scene);
