#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

class Butter_Scene_Main;

// The first knife's blade: the right cut, then the left cut, after which this blade cuts no
// more and the second knife takes over.
class Knife_Coll : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ComponentRef<engine::AudioSource> cheese_cut;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    Butter_Scene_Main& Director() const;
    engine::StepSequence Cut(engine::ObjectHandle other);
    engine::StepSequence RightCut();
    engine::StepSequence LeftCut();
};
