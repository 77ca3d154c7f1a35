/*
 * Takes the cake into the oven when it touches the oven button. Each contact starts its own Drop
 * sequence, which ends early unless the pair is the right one. Otherwise the cake is freed from
 * the finger and slides in, the door closes 1.6 s after contact, and the timer button comes on at
 * 3.1 s, which lets Baking_Scene::Timer_Btn follow.
 */
#include "scenes/baking/cake_collider.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/drag/draggable_item.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

void Cake_Collider::Describe(engine::BehaviourInfo& info) {
    info.Field("ready", &Cake_Collider::ready);
    info.Field("End_p", &Cake_Collider::End_p);
    info.Field("Star_p", &Cake_Collider::Star_p);
}

void Cake_Collider::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Drop(other), "Drop"); }

engine::StepSequence Cake_Collider::Drop(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    // Tested after the wait, since the other object may have gone in the meantime.
    if (!other || Object().Name() != "Oven_Btn" || other->Name() != "Cake_Move") co_return;
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(12);
    SoundManager::Instance->partSound_();
    SoundManager::Instance->playClick();
    Require("Indicator_Cake")->RequireSprite().visible = false;
    // With its box off, the cake cannot set off a second drop.
    other->RequireTriggerBox().enabled = false;
    // The cake belongs to the oven now: a finger still holding it must not carry it off again
    // once the slide in is over, nor send it back to the counter on letting go.
    if (auto* drag = other->GetBehaviour<DraggableItem>()) other->RemoveBehaviour(*drag);
    auto& tweens = GetWorld().GetTweens();
    tweens.Move(other, -2.5036f, -0.45f).Time(1.5f).Ease(Ease::Linear).InSpace(Space::Local);
    tweens.Scale(other, {0.2956433f, 0.2956433f, other->LocalScale().z}).Time(1.5f).Ease(Ease::Linear);

    // Matches the tween length, so the door closes once the cake is inside.
    co_await Wait(1.5f);
    ready.Object()->PlayAudio();
    engine::Sprite& door = Require("Oven_Outer")->RequireSprite();
    door.order = 154;
    door.flipY = false;

    co_await Wait(1.5f);
    Require("Indicator_timer")->RequireSprite().visible = true;
    Require("Clock_Bar")->RequireButton().enabled = true;
    End_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();
}

CAKE_REGISTER_BEHAVIOUR(Cake_Collider);
