#pragma once
#include "engine/behaviour.h"

// The small pause button in a kitchen's corner: opens a panel with resume and home (the panel
// carries the pause ad placement, which acts as it opens). Resume closes the panel again;
// home is the scene's ordinary home button. The panel takes every tap while it is up, so
// nothing behind it can be pressed.
class Pause_Menu : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    void Pause_Btn();
    void Resume_Btn();

    engine::ObjectHandle panel;
};
