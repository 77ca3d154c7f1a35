/*
 * Turns the blade's trigger entries into two cuts. Each entry starts its own Cut sequence, which
 * waits, checks the names of both objects and hands over to BottomCut or TopCut. The two share no
 * counter: their progress lives in the scene, since BottomCut is what shows the line that TopCut
 * answers to. The director is looked up again after each flash, because the sequence is suspended
 * while the twin blinks.
 */
#include "scenes/butter_slice/knife_3_coll.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/butter_slice/blink.h"
#include "scenes/butter_slice/butter_scene_main.h"
#include "scenes/drag/drag.h"
#include "shell/sound_manager.h"

using butter_slice::Blink;
using engine::Ease;
using engine::Space;
using engine::Wait;

void knife_3_coll::Describe(engine::BehaviourInfo& info) {
    info.Field("cheese_cut", &knife_3_coll::cheese_cut);
    info.Field("End_p", &knife_3_coll::End_p);
    info.Field("Star_p", &knife_3_coll::Star_p);
}

// Looked up when needed: a sequence keeps no references across its waits.
Butter_Scene_Main& knife_3_coll::Director() const {
    return Require("Butter_Slice_Scene_2")->RequireBehaviour<Butter_Scene_Main>();
}

void knife_3_coll::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Cut(other), "Cut"); }

engine::StepSequence knife_3_coll::Cut(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    // Both names are checked after the wait, so an entry on an object with another name, or with
    // anything but the two lines, ends here without effect.
    if (Object().Name() != "Knife_3_col") co_return;
    if (other.Name() == "Line_Bottom") co_await BottomCut();
    else if (other.Name() == "Line_Top") co_await TopCut();
}

engine::StepSequence knife_3_coll::BottomCut() {
    SoundManager::Instance->partSound_();
    cheese_cut.Object()->PlayAudio();
    Star_p.Object()->PlayParticles();
    Director().Line_Bottom->SetActive(false);
    co_await Blink(Director().Line_Bottom_W);

    // No wait follows in this method, so one reference can serve all the remaining steps.
    Butter_Scene_Main& d = Director();
    d.Line_Left->SetActive(false);
    d.Piece_Right_Full->SetActive(false);
    d.Piece_Center_Full->SetActive(false);
    d.Piece_Left_Full->SetActive(false);
    d.All_Cutting_Piece->SetActive(true);
    d.Line_Top->SetActive(true);
    SoundManager::Instance->partSound_();
    End_p.Object()->PlayParticles();
    Require("make a piece")->PlayAudio();
}

engine::StepSequence knife_3_coll::TopCut() {
    SoundManager::Instance->partSound_();
    cheese_cut.Object()->PlayAudio();
    Star_p.Object()->PlayParticles();
    // Switched off before the flash, so the blade starts no further cuts while the twin blinks.
    Object().RequireTriggerBox().enabled = false;
    // A blade that came back within 0.1 s cuts twice; the second run finds the drag gone.
    engine::ObjectHandle knife = Require("Knife_3");
    if (Drag* drag = knife->GetBehaviour<Drag>()) knife->RemoveBehaviour(*drag);
    Require("Knife_3_Hint")->RequireSprite().visible = false;  // the knife's work is done
    Director().Line_Top->SetActive(false);
    co_await Blink(Director().Line_Top_W, Director().Line_Top);

    // The tweens are not awaited: the plate's indicator and the closing sounds start while the
    // butter and the knife are still moving.
    GetWorld().GetTweens().Move(Require("Up_Move"), 0.0f, 0.27f).Time(0.1f).Ease(Ease::InBounce).InSpace(Space::Local);
    PutTheKnifeAside();
    Require("Indicator_Plate")->RequireSprite().visible = true;
    SoundManager::Instance->partSound_();
    SoundManager::Instance->PlayObjectsSounds(9);
    End_p.Object()->PlayParticles();
}

void knife_3_coll::PutTheKnifeAside() {
    engine::ObjectHandle knife = Require("Knife_3");
    auto& tweens = GetWorld().GetTweens();
    // Slide and turn share the same time and easing, so the knife comes to rest in both at once.
    tweens.Move(knife, 4.76f, 0.84f).Time(0.7f).Ease(Ease::InBounce).InSpace(Space::Local);
    tweens.RotateTo(knife, 45.0f).Time(0.7f).Ease(Ease::InBounce).InSpace(Space::Local);
}

CAKE_REGISTER_BEHAVIOUR(knife_3_coll);
