#pragma once
#include <functional>
#include <memory>

#include "engine/behaviour.h"

namespace engine {

class BehaviourInfo;

// The behaviour of objects that code builds at run time rather than a scene file (a test ad's
// buttons and countdown, say): its handlers are set by that code. A button bound to its
// operation "Press" calls `onPress`; `onFrame` runs every frame while it is active, with the
// frame's duration. Either may be left empty.
class RunTimeControl : public Behaviour {
public:
    static void Describe(BehaviourInfo& info);
    // Made through the registry, so that buttons find it by its class name.
    static std::shared_ptr<RunTimeControl> Make();

    void Press();
    void Update() override;

    std::function<void()> onPress;
    std::function<void(float seconds)> onFrame;
};

}  // namespace engine
