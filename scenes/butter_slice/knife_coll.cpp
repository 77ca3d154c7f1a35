/*
 * Makes the first two cuts. Cut waits 0.1 s after a contact, then goes by the name of the line;
 * each cut hides its line and awaits Blink on its twin before it moves a slice. RightCut shows the
 * left line, LeftCut shows the bottom one and swaps Knife_2 for Knife_3, so each step unlocks the
 * next through the handles in Butter_Scene_Main.
 */
#include "scenes/butter_slice/knife_coll.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/butter_slice/blink.h"
#include "scenes/butter_slice/butter_scene_main.h"
#include "shell/sound_manager.h"

using butter_slice::Blink;
using engine::Ease;
using engine::Space;
using engine::Wait;

void Knife_Coll::Describe(engine::BehaviourInfo& info) {
    info.Field("cheese_cut", &Knife_Coll::cheese_cut);
    info.Field("End_p", &Knife_Coll::End_p);
    info.Field("Star_p", &Knife_Coll::Star_p);
}

// Looked up when needed: a sequence keeps no references across its waits.
Butter_Scene_Main& Knife_Coll::Director() const {
    return Require("Butter_Slice_Scene_2")->RequireBehaviour<Butter_Scene_Main>();
}

void Knife_Coll::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Cut(other), "Cut"); }

engine::StepSequence Knife_Coll::Cut(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    if (Object().Name() != "Knife_2_col") co_return;
    if (other.Name() == "Line_Right") co_await RightCut();
    else if (other.Name() == "Line_Left") co_await LeftCut();
}

engine::StepSequence Knife_Coll::RightCut() {
    SoundManager::Instance->partSound_();
    Star_p.Object()->PlayParticles();
    cheese_cut.Object()->PlayAudio();
    Director().Line_Right->SetActive(false);
    co_await Blink(Director().Line_Right_W);

    Butter_Scene_Main& d = Director();
    d.Piece_Right_Full->SetActive(true);
    // Not awaited: the left line appears while the right slice is still sliding for its 0.5 s.
    GetWorld().GetTweens().MoveX(Require("Cut_Piece_Right"), 1.6f).Time(0.5f).Ease(Ease::Linear).InSpace(Space::Local);
    // Hidden in the same step that shows the three slices, so the whole block and the slices are
    // not seen together.
    Require("Full_Butter_Piece")->RequireSprite().visible = false;
    d.Line_Left->SetActive(true);
    d.Piece_Center_Full->SetActive(true);
    d.Piece_Left_Full->SetActive(true);
    SoundManager::Instance->partSound_();
    End_p.Object()->PlayParticles();
    Require("make a piece")->PlayAudio();
}

engine::StepSequence Knife_Coll::LeftCut() {
    SoundManager::Instance->partSound_();
    cheese_cut.Object()->PlayAudio();
    Star_p.Object()->PlayParticles();
    Object().RequireTriggerBox().enabled = false;  // the first knife cuts no more
    Director().Line_Left->SetActive(false);
    // Blink takes about 0.3 s and the next wait 0.5 s, so the knives change about 0.9 s after
    // contact, counting the 0.1 s in Cut.
    co_await Blink(Director().Line_Left_W);
    co_await Wait(0.5f);

    Butter_Scene_Main& d = Director();
    GetWorld().GetTweens().MoveX(Require("Cut_Piece_Left"), -1.67f).Time(0.5f).Ease(Ease::Linear).InSpace(Space::Local);
    d.Knife_2->SetActive(false);
    d.Knife_3->SetActive(true);
    d.Line_Bottom->SetActive(true);
    SoundManager::Instance->partSound_();
    End_p.Object()->PlayParticles();
    Require("make a piece")->PlayAudio();
}

CAKE_REGISTER_BEHAVIOUR(Knife_Coll);
