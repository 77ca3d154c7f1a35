#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the butter-and-crumbs mixing: holds the crumbs shown on the centre plate once
// the crumbs plate has landed (see Center_Plate_Butter_And_Crush_Mixing_Coll) and the OK
// button that leads on.
class Crush_Butter_Mixing_Center_Plate : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    engine::StepSequence Ok_Btn();

    engine::ObjectHandle Active_Butter_Center_Plate;
    engine::ObjectHandle loading;
};
