#pragma once
#include "engine/behaviour.h"

// The first scene's director: shows the splash for 3 s, then opens the menu.
class Splash_Scene : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Awake() override;

private:
    engine::StepSequence ToMenu();
};
