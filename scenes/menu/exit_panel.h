#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The exit question that the back key brings up while this behaviour's object is active.
class Exit_Panel : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Update() override;

    void Exit_Panel_Yes_Btn();
    // Puts the menu's buttons back only once the privacy policy has been accepted.
    void Exit_Panel_No_Btn();

    engine::ObjectHandle Exit_Panel_Pop_Up;
    engine::ObjectHandle All_Btn;
};
