#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The plate beside the board: takes the cut butter, swaps the table's butter for the plate
// with butter on it and brings in the OK button.
class Butter_Plate : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ObjectHandle Butter_Platee;
    engine::ObjectHandle All_Butter;
    engine::ComponentRef<engine::AudioSource> add_cheese;

private:
    engine::StepSequence Landing(engine::ObjectHandle other);
};
