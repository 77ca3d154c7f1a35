/*
 * Opens the slicing and holds the objects that the cuts switch on and off. Knife_Btn swaps Knife_1
 * for Knife_2 and shows the right line; from there Knife_Coll and knife_3_coll drive the scene
 * through the handles kept here, and Butter_Plate ends it by bringing in the button. Ok_Btn then
 * loads the next scene.
 */
#include "scenes/butter_slice/butter_scene_main.h"

#include "engine/registry.h"

using engine::Wait;

void Butter_Scene_Main::Describe(engine::BehaviourInfo& info) {
    info.Field("Knife_1", &Butter_Scene_Main::Knife_1);
    info.Field("Knife_2", &Butter_Scene_Main::Knife_2);
    info.Field("Knife_3", &Butter_Scene_Main::Knife_3);
    info.Field("Line_Right", &Butter_Scene_Main::Line_Right);
    info.Field("Line_Left", &Butter_Scene_Main::Line_Left);
    info.Field("Line_Top", &Butter_Scene_Main::Line_Top);
    info.Field("Line_Bottom", &Butter_Scene_Main::Line_Bottom);
    info.Field("Line_Right_W", &Butter_Scene_Main::Line_Right_W);
    info.Field("Line_Left_W", &Butter_Scene_Main::Line_Left_W);
    info.Field("Line_Top_W", &Butter_Scene_Main::Line_Top_W);
    info.Field("Line_Bottom_W", &Butter_Scene_Main::Line_Bottom_W);
    info.Field("Piece_Right_Full", &Butter_Scene_Main::Piece_Right_Full);
    info.Field("Piece_Center_Full", &Butter_Scene_Main::Piece_Center_Full);
    info.Field("Piece_Left_Full", &Butter_Scene_Main::Piece_Left_Full);
    info.Field("All_Cutting_Piece", &Butter_Scene_Main::All_Cutting_Piece);
    info.Field("loading", &Butter_Scene_Main::loading);
    info.Operation("Knife_Btn", &Butter_Scene_Main::Knife_Btn);
    info.Operation("Ok_Btn", &Butter_Scene_Main::Ok_Btn);
}

engine::StepSequence Butter_Scene_Main::Knife_Btn() {
    co_await Wait(0.1f);
    Require("Indicator_Knife")->RequireSprite().visible = false;
    Require("Knife_Glow")->RequireSprite().visible = true;
    co_await Wait(0.5f);
    // Comes about 0.6 s after the press: 0.1 s before the glow, then 0.5 s with it showing.
    Knife_1->SetActive(false);
    Knife_2->SetActive(true);
    // The first cut depends on this: RightCut starts when the blade enters the right line.
    Line_Right->SetActive(true);
    Require("make a piece")->PlayAudio();
    co_await Wait(0.5f);
}

// No click here, unlike the other scenes' OK buttons.
engine::StepSequence Butter_Scene_Main::Ok_Btn() {
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Butter_Crush_Mixing_Scene_3");
}

CAKE_REGISTER_BEHAVIOUR(Butter_Scene_Main);
