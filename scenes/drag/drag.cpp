/*
 * Handles press and release: a press grabs the item, a release only fires ActionUpEvent and,
 * unlike Drag1, does no PutBack.
 */
#include "scenes/drag/drag.h"

#include "engine/registry.h"
#include "engine/world.h"

void Drag::Describe(engine::BehaviourInfo& info) { info.Field("hint", &Drag::hint); }

void Drag::OnPointerDown() {
    Grab();
    const std::string& name = Object().Name();
    float turnTime = 0;
    if (name == "Biscuit_Spoon") turnTime = 0.7f;
    else if (name == "Spoon_Mixing_Crush") turnTime = 0.3f;
    // Other names leave the time at 0 and start no turn.
    if (turnTime > 0) {
        GetWorld().GetTweens()
            .RotateTo(Require(name), 0.0f)
            .Time(turnTime)
            .Ease(engine::Ease::Linear)
            .InSpace(engine::Space::Local);
    }
}

void Drag::OnPointerUp() { ActionUpEvent.Fire(); }

CAKE_REGISTER_BEHAVIOUR(Drag);
