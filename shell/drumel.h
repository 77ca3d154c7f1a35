#pragma once
#include "engine/behaviour.h"

// Registers the first live instance in the class-wide _Instance when its object is first
// enabled; a later one leaves a live registration alone.
class drumel : public engine::Behaviour {
public:
    static engine::Ref<drumel> _Instance;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

private:
    bool enabledOnce_ = false;
};
