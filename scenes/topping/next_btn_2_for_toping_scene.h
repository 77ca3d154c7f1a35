#pragma once
#include "engine/behaviour.h"

// The button that comes once the cake is eaten: on to the fruit-catching game.
class Next_Btn_2_for_Toping_Scene : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    engine::StepSequence Next_Btn_2();

    engine::ObjectHandle loading;  // the overlay shown on the way out
};
