/*
 * Pairs each press with its release: place remembered and hand shown, then place restored and hand
 * hidden, the hand only for the object named "cone_tool".
 */
#include "scenes/topping/drag_topping_2.h"

#include "engine/registry.h"

void Drag_Topping_2::Describe(engine::BehaviourInfo&) {}

void Drag_Topping_2::OnPointerDown() {
    Grab();
    RememberPlace();
    ShowHand(true);
}

void Drag_Topping_2::OnPointerUp() {
    ActionUpEvent.Fire();
    PutBack();
    ShowHand(false);
}

void Drag_Topping_2::ShowHand(bool visible) const {
    if (Object().Name() == "cone_tool") Require("hand_cone")->RequireSprite().visible = visible;
}

CAKE_REGISTER_BEHAVIOUR(Drag_Topping_2);
