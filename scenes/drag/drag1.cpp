#include "scenes/drag/drag1.h"

#include "engine/registry.h"
#include "engine/world.h"

void Drag1::Describe(engine::BehaviourInfo&) {}

void Drag1::OnPointerDown() {
    Grab();
    RememberPlace();
    if (Object().Name() == "Flour_Box") {
        // Picking the flour up opens it: the cut top slides down over the bag, on every press.
        GetWorld().GetTweens()
            .Move(Require("Flour_Box_cut"), std::nullopt, -9.46f)
            .Time(4.5f)
            .Ease(engine::Ease::Linear)
            .InSpace(engine::Space::Local);
    }
}

void Drag1::OnPointerUp() {
    PutBack();
    ActionUpEvent.Fire();
}

CAKE_REGISTER_BEHAVIOUR(Drag1);
