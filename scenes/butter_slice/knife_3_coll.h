#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

class Butter_Scene_Main;

// The second knife's blade: the bottom cut, then the top cut, after which the knife is put
// aside and the cut butter waits to be carried to the plate.
class knife_3_coll : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ComponentRef<engine::AudioSource> cheese_cut;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    Butter_Scene_Main& Director() const;
    engine::StepSequence Cut(engine::ObjectHandle other);
    engine::StepSequence BottomCut();
    engine::StepSequence TopCut();
    void PutTheKnifeAside();
};
