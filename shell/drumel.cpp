/*
 * The flag is per instance, so enabling an object again does not repeat its registration.
 */
#include "shell/drumel.h"

#include "engine/registry.h"

engine::Ref<drumel> drumel::_Instance;

void drumel::Describe(engine::BehaviourInfo&) {}

void drumel::OnEnable() {
    if (enabledOnce_) return;
    enabledOnce_ = true;
    if (!_Instance.Alive()) _Instance = this;
}

CAKE_REGISTER_BEHAVIOUR(drumel);
