#pragma once
#include "engine/behaviour.h"

// The two answers of the "watch a video?" popup, on the popup's own object: yes asks for the
// video and closes the popup, no just closes it.
class Video_Popup_Buttons : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);

    void Yes();
    void No();
};
