/*
 * Forwards press and release to one target as operation names held in fields, so the scene data
 * picks the operations.
 */
#include "scenes/topping/hold_button.h"

#include "engine/registry.h"

void Hold_Button::Describe(engine::BehaviourInfo& info) {
    info.Field("target", &Hold_Button::target);
    info.Field("press", &Hold_Button::press);
    info.Field("release", &Hold_Button::release);
}

void Hold_Button::OnPointerDown() { target->SendMessage(press); }

void Hold_Button::OnPointerUp() { target->SendMessage(release); }

CAKE_REGISTER_BEHAVIOUR(Hold_Button);
