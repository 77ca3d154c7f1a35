#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The cake choice: three cakes under lids slide in; the tapped one's lid opens, the choice
// goes into GameManager::cake (1 round, 2 square, 3 star) and the first cooking scene loads.
class Selection_Scene : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;

    engine::StepSequence Start_Action();
    // For buttons that can only call plain operations: each starts the sequence without _Canvas.
    void Cake_1_Btn_Canvas();
    void Cake_2_Btn_Canvas();
    void Cake_3_Btn_Canvas();
    engine::StepSequence Cake_1_Btn();
    engine::StepSequence Cake_2_Btn();
    engine::StepSequence Cake_3_Btn();
    engine::StepSequence Next_Scene();

    engine::ObjectHandle text;
    engine::ObjectHandle loading;
    engine::ComponentRef<engine::AudioSource> dish_s;
    engine::ComponentRef<engine::AudioSource> zoom_s;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    // Click, part sound, the choice burst and the lid sound: the start of every cake.
    void Chosen(int cake);
    // The first cake tapped is the choice: later taps change nothing, and the hint and the
    // other cakes' glows stop, so nothing invites a second tap.
    bool TakeChoice(int cake);
    int choice_ = 0;
};
