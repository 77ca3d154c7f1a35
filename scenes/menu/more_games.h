#pragma once
#include "engine/behaviour.h"

// Takes its object off the screen the first time the object is enabled, and only then.
class MoreGames : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

private:
    bool hidden_ = false;
};
