/*
 * Turns each press into a world point, passes its x and y to the FinalScene, and fires
 * ActionDownEvent only after that request.
 */
#include "scenes/topping/eat_script.h"

#include "engine/pointer.h"
#include "engine/registry.h"
#include "scenes/topping/final_scene.h"

void EatScript::Describe(engine::BehaviourInfo& info) {
    info.Field("i", &EatScript::i);
    info.Field("fsScript", &EatScript::fsScript);
}

void EatScript::OnPointerDown() {
    offset = engine::PointerWorld(GetInput(), screenPoint.z);
    fsScript->RequireBehaviour<FinalScene>().AddMask(offset.x, offset.y);
    ActionDownEvent.Fire();
}

CAKE_REGISTER_BEHAVIOUR(EatScript);
