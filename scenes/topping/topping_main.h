#pragma once
#include <string>
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/box_geometry.h"
#include "engine/field_types.h"

// Director of the decorating: shows the cake chosen at the start, pages the side menu of
// decorations, switches the round cake's colour layer, drives the edit bar of the topping
// placed last (see Topping_Cake_Collider) and, on "Next_Btn", turns the decorated cake into
// one that can be eaten.
//
// Pages: "Rank_Right_1" to "Rank_Right_4", in view at world x 0, out of view at 15 or -15.
// The round cake uses four pages, the square and star cakes the first three.
class Topping_Main : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

    // Page arrows: `right` changes at the press, the pages move 0.1 s later to match it.
    engine::StepSequence Right_Btn_Rank();
    engine::StepSequence Left_Btn_Rank();
    engine::StepSequence Right_Btn_Rank_other();
    engine::StepSequence Left_Btn_Rank_other();
    // `round` counts the layers from 1.
    engine::StepSequence Active_Layer_Round_Cake(int round);
    engine::StepSequence Croos_Menu_Btn();
    engine::StepSequence reload();
    engine::StepSequence Next_Btn();
    // A cream colour for the cone, `cone` from 1 to 5: its spots are cleared and armed, and
    // the cone slides in with that colour's picture.
    engine::StepSequence Cone_Tool_Btn(int cone);

    // Edit bar, acting on Topping_Cake_Collider::LastItem. The four hold buttons start a
    // turn or a slide when pressed and pause it when released; each press of a turn button
    // turns one step at once. Up and down run over the cake in view.
    engine::StepSequence rotate_left_Btn_Down();
    engine::StepSequence rotate_right_Btn_Down();
    engine::StepSequence Up_Btn_Down();
    engine::StepSequence Down_Btn_Down();
    engine::StepSequence Up_Btn_All();
    engine::StepSequence Del_Btn();

    engine::ObjectHandle menu_Bar;
    // The edit bar for behaviours that have no way to this director.
    static engine::ObjectHandle menu_BarStatic;
    std::vector<engine::ObjectHandle> Round_cake_Layer;
    std::vector<engine::ObjectHandle> Cake_Cone_Sprite_Mask;  // one cream layer per cone colour
    std::vector<engine::ArtId> Cone_tool_s;                   // one cone picture per colour
    engine::ObjectHandle Right_btn_round_cake;
    engine::ObjectHandle Left_btn_round_cake;
    engine::ObjectHandle Right_btn_other_cake;
    engine::ObjectHandle Left_btn_other_cake;
    engine::ObjectHandle Round_Cake;
    engine::ObjectHandle Square_Cake;
    engine::ObjectHandle Star_Cake;
    engine::ObjectHandle Main_Bg;
    engine::ObjectHandle Second_Bg;
    // Finished cream shown for eating, one per cone colour; the first also without a colour.
    std::vector<engine::ObjectHandle> After_Active_Layer;
    engine::ObjectHandle loading;
    engine::ComponentRef<engine::AudioSource> active_layer_s;
    engine::ComponentRef<engine::ParticleEffect> star_1;
    engine::ComponentRef<engine::ParticleEffect> end_p;
    // The cream spots of each cone colour: their boxes, and their masks in the same order.
    std::vector<engine::ComponentRef<engine::TriggerBox>> cone_Box_Collider_1;
    std::vector<engine::ComponentRef<engine::TriggerBox>> cone_Box_Collider_2;
    std::vector<engine::ComponentRef<engine::TriggerBox>> cone_Box_Collider_3;
    std::vector<engine::ComponentRef<engine::TriggerBox>> cone_Box_Collider_4;
    std::vector<engine::ComponentRef<engine::TriggerBox>> cone_Box_Collider_5;
    std::vector<engine::ComponentRef<engine::SpriteMask>> cone_SpriteMaskr_1;
    std::vector<engine::ComponentRef<engine::SpriteMask>> cone_SpriteMask_2;
    std::vector<engine::ComponentRef<engine::SpriteMask>> cone_SpriteMask_3;
    std::vector<engine::ComponentRef<engine::SpriteMask>> cone_SpriteMask_4;
    std::vector<engine::ComponentRef<engine::SpriteMask>> cone_SpriteMask_5;

    int32_t right = 0;         // the menu page in view, from 0
    bool cone_active = false;  // a cone colour was chosen in this scene

private:
    void ShowCake(int32_t cake);
    void MovePage(const char* page, float x);
    static std::string Page(int number);
    // After `right` moved on or back: the pages slide and the arrows show what is left.
    void PageForward(int pages, engine::ObjectHandle leftArrow, engine::ObjectHandle rightArrow);
    void PageBack(int pages, engine::ObjectHandle leftArrow, engine::ObjectHandle rightArrow);
    void BringNextButton();
    void ArmSpots(int cone);
    engine::StepSequence Turn(float degrees);
    static float TurnedOneStep(float now, float end);
    engine::StepSequence Slide(bool up);
    engine::Box CakeBox();
};
