#pragma once
#include <string>

#include "engine/behaviour.h"

// A button that acts while it is held: the operation `press` of `target` when the pointer goes
// down on its box, `release` when that pointer is lifted, wherever it is then.
class Hold_Button : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;
    void OnPointerUp() override;

    engine::ObjectHandle target;
    std::string press;
    std::string release;
};
