#pragma once
#include "engine/behaviour.h"

// Hides its own object the first time that object is enabled.
class LoadingScreen : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

private:
    bool hidden_ = false;
};
