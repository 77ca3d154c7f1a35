#pragma once
#include <cstdint>

#include "engine/behaviour.h"

namespace engine {
class BehaviourInfo;
}

// Beside the lock's DestroyRewardedVideoAdCaller: counts lock starts in the stored
// "lockAfter" (1, 2, 3 -> 0, across scenes and launches) and opens every third lock for free.
class LockItem : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    int32_t j = 0;  // the counter after this lock counted itself
};
