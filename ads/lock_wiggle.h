#pragma once
#include "engine/behaviour.h"
#include "engine/field_types.h"

namespace engine {
class BehaviourInfo;
}

// Beside a lock's DestroyRewardedVideoAdCaller: a tap on the locked item itself (not on the
// padlock) would otherwise do nothing at all, so the padlock wiggles and its play sign pulses
// twice, showing the child where to tap. It asks for no video; only the padlock does.
class LockWiggle : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;
    engine::StepSequence Wiggle();

    engine::ObjectHandle play;  // the play sign on the padlock

private:
    engine::Vec3 rest_{1, 1, 1};  // the play sign's own scale, which a second tap must not take for it
};
