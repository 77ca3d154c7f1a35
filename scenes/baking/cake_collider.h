#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// On the oven button: when the cake is dragged onto it, the cake goes into the oven, the door
// closes and the timer is offered.
class Cake_Collider : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ComponentRef<engine::AudioSource> ready;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    engine::StepSequence Drop(engine::ObjectHandle other);
};
