#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

// Says "tap the cake to eat it" once the decorated cake is ready (GameManager::voice == 1),
// but never before the behaviour has run for 5 s.
class for_voic_Play : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Update() override;

    engine::ComponentRef<engine::AudioSource> eating_s;

private:
    engine::StepSequence CheckVoice();
};
