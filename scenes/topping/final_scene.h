#pragma once
#include "engine/behaviour.h"

// Puts an eating mark (a copy of "DepthMask") at a tap, but only strictly inside the cake's
// rectangle: x between -2.4 and 2.4, y between -1.91 and 0.
class FinalScene : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void AddMask(float x, float y);

    static bool InsideEatingRect(float x, float y) { return y > -1.91f && x < 2.4f && x > -2.4f && y < 0; }
};
