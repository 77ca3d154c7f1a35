#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

class Working_Scene_Making;

// The centre plate of the biscuit crush: when the biscuit plate is brought onto it, the
// biscuits pour in, the crushing plate appears and the spoon is offered.
class Center_Plate_Coll_For_Biscuit_Plate : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ComponentRef<engine::AudioSource> biscuit_s;
    engine::ComponentRef<engine::ParticleEffect> star_1;
    engine::ComponentRef<engine::ParticleEffect> end_p;

private:
    Working_Scene_Making& Director() const;
    engine::StepSequence Landing(engine::ObjectHandle other);
};
