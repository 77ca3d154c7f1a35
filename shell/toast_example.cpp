/*
 * Registers the empty Toast operation, so that it can be called by name.
 */
#include "shell/toast_example.h"

#include "engine/registry.h"

void ToastExample::Describe(engine::BehaviourInfo& info) { info.Operation("Toast", &ToastExample::Toast); }

CAKE_REGISTER_BEHAVIOUR(ToastExample);
