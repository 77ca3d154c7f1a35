/*
 * Shakes the padlock and pulses its play sign through tweens. Awake has to record the sign's scale
 * before the first wiggle, because each pulse is computed from that value and ends on it.
 */
#include "ads/lock_wiggle.h"

#include "engine/registry.h"
#include "engine/world.h"

using engine::Ease;
using engine::Wait;

namespace {
constexpr float kPulse = 0.18f;  // each half of one pulse of the play sign
constexpr float kPulseScale = 1.5f;
}  // namespace

void LockWiggle::Describe(engine::BehaviourInfo& info) {
    info.Field("play", &LockWiggle::play);
    info.Operation("Wiggle", &LockWiggle::Wiggle);
}

void LockWiggle::Awake() {
    if (play) rest_ = play->LocalScale();
}

// Two pulses of two 0.18 s halves take 0.72 s, while the 0.45 s shake runs alongside unawaited;
// without a play sign only the shake happens.
engine::StepSequence LockWiggle::Wiggle() {
    auto& tweens = GetWorld().GetTweens();
    tweens.ShakeRotation(Handle(), -14.0f).Time(0.45f).Ease(Ease::Linear);
    if (!play) co_return;
    const engine::Vec3 rest = rest_;
    for (int pulse = 0; pulse < 2; ++pulse) {
        tweens.Scale(play, {rest.x * kPulseScale, rest.y * kPulseScale, rest.z}).Time(kPulse).Ease(Ease::OutQuad);
        co_await Wait(kPulse);
        tweens.Scale(play, rest).Time(kPulse).Ease(Ease::InQuad);
        co_await Wait(kPulse);
    }
}

CAKE_REGISTER_BEHAVIOUR(LockWiggle);
