/*
 * Passes a button's Press and the frame's Update on to handlers set from outside, skipping empty
 * ones; Make needs the registration below to know the class.
 */
#include "engine/run_time_control.h"

#include "engine/registry.h"

namespace engine {

void RunTimeControl::Describe(BehaviourInfo& info) { info.Operation("Press", &RunTimeControl::Press); }

std::shared_ptr<RunTimeControl> RunTimeControl::Make() {
    return std::static_pointer_cast<RunTimeControl>(BehaviourRegistry::Instance().Make("RunTimeControl"));
}

void RunTimeControl::Press() {
    if (onPress) onPress();
}

void RunTimeControl::Update() {
    if (onFrame) onFrame(DeltaTime());
}

CAKE_REGISTER_BEHAVIOUR(RunTimeControl);

}  // namespace engine
