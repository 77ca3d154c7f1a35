#pragma once
#include "engine/behaviour.h"

// A button target that does nothing, for a scene that wants a silent button.
class ToastExample : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Toast() {}
};
