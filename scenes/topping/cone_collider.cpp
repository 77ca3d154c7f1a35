#include "scenes/topping/cone_collider.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/topping/drag_topping_2.h"
#include "shell/sound_manager.h"

void Cone_Collider::Describe(engine::BehaviourInfo& info) {
    info.Field("count", &Cone_Collider::count);
    info.Field("cone_s", &Cone_Collider::cone_s);
}

void Cone_Collider::OnEnable() { count = 0; }

void Cone_Collider::StartLayer() { count = 0; }

void Cone_Collider::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Reveal(std::move(other)), "Reveal"); }

engine::StepSequence Cone_Collider::Reveal(engine::ObjectHandle spot) {
    co_await engine::Wait(0.1f);
    if (Object().Name() != "cone_tool_col" || !spot || spot->Tag() != "cone_layer") co_return;
    // Already shown, or put away with its colour meanwhile: a spot touched twice within the
    // wait, or one of a colour no longer piped, adds nothing to this layer.
    if (const engine::TriggerBox* box = spot->GetTriggerBox(); !box || !box->enabled) co_return;
    ++count;
    cone_s.Object()->PlayAudio();
    spot->RequireSpriteMask().enabled = true;
    spot->RequireTriggerBox().enabled = false;  // a spot counts once
    if (count == kSpotsPerLayer) CompleteLayer();
}

// The cone leaves the finger that still holds it: otherwise its release would bring it back.
void Cone_Collider::CompleteLayer() {
    Require("hand_cone")->RequireSprite().visible = false;
    SoundManager::Instance->partSound_();
    engine::ObjectHandle tool = Require("cone_tool");
    if (auto* drag = tool->GetBehaviour<Drag_Topping_2>()) drag->SetEnabled(false);
    GetWorld().GetTweens().MoveX(tool, 10.78f).Time(0.5f).Ease(engine::Ease::Linear)
        .InSpace(engine::Space::Local);
    Require("Cone_Layer_White")->RequireSprite().visible = false;
    Require("Cone_Layer_White_After")->RequireSprite().color = {1, 1, 1, 1};
    Require("hand_cone")->RequireSprite().visible = false;
    count = 0;
}

CAKE_REGISTER_BEHAVIOUR(Cone_Collider);
