/*
 * Accepts the cut butter on contact: after 0.1 s and a check of both names, it stops the dragging,
 * slides the butter to the plate, then swaps the pictures and brings in Good_Btn.
 */
#include "scenes/butter_slice/butter_plate.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/drag/drag_all_piece_butter.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

void Butter_Plate::Describe(engine::BehaviourInfo& info) {
    info.Field("Butter_Platee", &Butter_Plate::Butter_Platee);
    info.Field("All_Butter", &Butter_Plate::All_Butter);
    info.Field("add_cheese", &Butter_Plate::add_cheese);
}

void Butter_Plate::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Landing(other), "Landing"); }

engine::StepSequence Butter_Plate::Landing(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    if (Object().Name() != "Plate" || other.Name() != "All_Cutting_Piece") co_return;

    add_cheese.Object()->PlayAudio();
    SoundManager::Instance->playClick();
    Require("Indicator_Plate")->RequireSprite().visible = false;
    // Butter brought back in within 0.1 s lands twice; the second run finds the drag gone.
    if (auto* drag = other->GetBehaviour<Drag_All_Piece_Butter>()) other->RemoveBehaviour(*drag);
    // Needs the drag gone first: letting go would otherwise put the butter back and rescale it
    // during the slide.
    GetWorld().GetTweens().Move(other, -4.85f, 1.1f).Time(0.3f).Ease(Ease::InBounce).InSpace(Space::Local);

    // As long as the slide above, so the butter is swapped only once it has arrived.
    co_await Wait(0.3f);
    Butter_Platee->SetActive(true);
    All_Butter->SetActive(false);
    GetWorld().GetTweens().Move(Require("Good_Btn"), -4.65f, -1.0f).Time(1.5f).Ease(Ease::InBounce).InSpace(Space::Local);
    SoundManager::Instance->PlayObjectsSounds(6);
}

CAKE_REGISTER_BEHAVIOUR(Butter_Plate);
