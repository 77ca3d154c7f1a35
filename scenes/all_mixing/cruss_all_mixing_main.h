#pragma once
#include <string>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the all-ingredients kitchen: the two bottle caps and the OK button. What the
// bowl does with each ingredient is Crush_All_Mixing_Coll's business.
class Cruss_All_Mixing_MAin : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    engine::StepSequence Vanilla_Bottle_Cap();
    engine::StepSequence Juice_Bottle_Cap();
    engine::StepSequence Ok_Btn();

    engine::ObjectHandle Cheese_Active_center_plate;  // the butter and crumbs in the bowl
    engine::ObjectHandle loading;

private:
    // The cap comes off and its bottle can be picked up.
    engine::StepSequence OpenCap(std::string cap, std::string bottle);
};
