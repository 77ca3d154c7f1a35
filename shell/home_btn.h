#pragma once
#include "engine/behaviour.h"

// A home button for any scene: straight back to the menu, no sound, no overlay.
class Home_Btn : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Homee_Btn();
};
