#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// The centre plate of the butter mixing: takes the crumbs plate, then counts the spoon's
// stirring passes. There is no counter: each pass fades the separate crumb and butter
// pictures and fades in the mixed one, and the mixed picture's alpha says when it is done.
class Center_Plate_Butter_And_Crush_Mixing_Coll : public engine::Behaviour {
public:
    // The mixed picture counts as mixed from this alpha on.
    static constexpr float kMixedAlpha = 0.9f;

    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    engine::ComponentRef<engine::AudioSource> add_cheese;
    engine::ComponentRef<engine::AudioSource> mixing;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    engine::StepSequence Arrival(engine::ObjectHandle other);
    engine::StepSequence Landing(engine::ObjectHandle crumbs);
    void StirringPass(engine::ObjectHandle spoon);
    void FadeOnePass();
    void Finish(engine::ObjectHandle spoon);
    void Burst();
};
