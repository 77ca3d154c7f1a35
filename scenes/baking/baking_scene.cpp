/*
 * Runs the oven scene as a set of timed sequences with a countdown beside them. The first Oven_Btn
 * press opens the door and arms the cake's trigger box, Timer_Btn starts the bake and later gives
 * the oven button back, and the second press takes the cake out. Sequences suspend at each Wait
 * while Update goes on ticking; they share time_start, which Timer_Btn sets to let the countdown
 * begin. Next_Scene shows the loading object and then changes scene.
 */
#include "scenes/baking/baking_scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/log.h"
#include "engine/registry.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

void Baking_Scene::Describe(engine::BehaviourInfo& info) {
    info.Field("cake", &Baking_Scene::cake);
    info.Field("timeLeft", &Baking_Scene::timeLeft);
    info.Field("stop", &Baking_Scene::stop);
    info.Field("text", &Baking_Scene::text);
    info.Field("text_Active_Time", &Baking_Scene::text_Active_Time);
    info.Field("loading", &Baking_Scene::loading);
    info.Field("open_door", &Baking_Scene::open_door);
    info.Field("ready", &Baking_Scene::ready);
    info.Field("timmer_watch", &Baking_Scene::timmer_watch);
    info.Field("Green_Light_Anim", &Baking_Scene::Green_Light_Anim);
    info.Field("Red_Light", &Baking_Scene::Red_Light);
    info.Field("End_p", &Baking_Scene::End_p);
    info.Field("Star_p", &Baking_Scene::Star_p);
    info.Operation("Oven_Btn", &Baking_Scene::Oven_Btn);
    info.Operation("Timer_Btn", &Baking_Scene::Timer_Btn);
    info.Operation("Juicer_Machine", &Baking_Scene::Juicer_Machine);
    info.Operation("Next_Scene", &Baking_Scene::Next_Scene);
}

void Baking_Scene::OnEnable() {
    time_start = false;
    ShowChosenCake();
}

void Baking_Scene::ShowChosenCake() {
    const int32_t chosen = GameManager::Instance().ChosenCake("Baking_Scene");
    // chosen counts from 1, so cake 3 needs at least three entries and uses cake[2]. With too few,
    // nothing is shown and the scene goes on.
    if (cake.size() < static_cast<size_t>(chosen)) {
        engine::Log::Error("Baking_Scene: no cake " + std::to_string(chosen) + " to show");
        return;
    }
    cake[static_cast<size_t>(chosen - 1)]->SetActive(true);
}

std::string Baking_Scene::Running(float seconds) {
    char out[32];
    // The last tick usually overshoots: 0.01 left minus a 0.017 s frame is below zero, and the
    // clamp shows "0.00" instead of a negative time.
    std::snprintf(out, sizeof out, "%.2f", static_cast<double>(std::max(seconds, 0.0f)));
    return out;
}

// Rounding to an integer first means a leftover of -0.007 shows as "0", with no sign.
std::string Baking_Scene::RunOut(float seconds) { return std::to_string(std::lround(seconds)); }

void Baking_Scene::Update() {
    if (!time_start) return;
    text_Active_Time->SetActive(true);
    if (stop) return;
    CountDown();
}

void Baking_Scene::CountDown() {
    // The tick that reaches zero still returns here, so the closing part below runs one frame
    // later. Setting stop there makes it run once.
    if (timeLeft > 0) {
        timeLeft -= DeltaTime();
        text->text = Running(timeLeft);
        return;
    }
    timmer_watch.Object()->StopAudio();
    stop = true;
    text->text = RunOut(timeLeft);
    OvenIdle();
}

// Undoes the light change made in Timer_Btn; both the end of the countdown and the second oven
// press use it.
void Baking_Scene::OvenIdle() {
    Green_Light_Anim->SetActive(false);
    Red_Light->SetActive(true);
}

engine::StepSequence Baking_Scene::Oven_Btn() {
    co_await Wait(0.1f);
    // Counted after the short wait; the button is switched off right behind it, and only Timer_Btn
    // switches it on again. That is what puts the bake between press 1 and press 2.
    ++oven;
    Require("Oven_Btn")->RequireButton().enabled = false;
    Require("Indicator_Ovene")->RequireSprite().visible = false;
    SoundManager::Instance->playClick();
    open_door.Object()->PlayAudio();
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();

    if (oven == 1) {  // open the door for the cake
        SoundManager::Instance->PlayObjectsSounds(5);
        Require("Oven_Full_Glow_Green")->RequireSprite().visible = false;
        Require("Oven_Outer")->RequireSprite().flipY = true;
        co_await Wait(1.5f);
        Require("Indicator_Cake")->RequireSprite().visible = true;
        // The box is enabled only once the door has had its 1.5 s, so the cake cannot trigger
        // anything before that.
        Require("Cake_Move")->RequireTriggerBox().enabled = true;
        Require("Oven_Outer")->RequireSprite().order = 149;
    }
    if (oven == 2) {  // take the baked cake out
        SoundManager::Instance->PlayObjectsSounds(9);
        auto& tweens = GetWorld().GetTweens();
        engine::ObjectHandle cakeMove = Require("Cake_Move");
        tweens.Move(cakeMove, 0.0f, 0.0f).Time(1.5f).Ease(Ease::Linear).InSpace(Space::Local);
        // The current z is passed back in, so the tween changes only x and y.
        tweens.Scale(cakeMove, {1, 1, cakeMove->LocalScale().z}).Time(1.5f).Ease(Ease::Linear);
        // Shorter than the 1.5 s tweens, so the door flips back about 0.4 s before the cake has
        // finished moving.
        co_await Wait(1.1f);
        Require("Oven_Outer")->RequireSprite().flipY = false;
        // Puts the lights back even if the countdown has not reached zero yet.
        OvenIdle();
        tweens.Move(Require("Good_Btn"), -5.65f, -0.58f).Time(1.5f).Ease(Ease::InBounce).InSpace(Space::Local);
        engine::ObjectHandle clock = Require("Clock_Active");
        tweens.Scale(clock, {0, 0, clock->LocalScale().z}).Time(1.5f).Ease(Ease::Linear);
    }
    // After the second press the oven button stays off.
}

// The bake follows the waits in this sequence, not timeLeft: the oven button returns about 5.7 s
// after the call, whatever the countdown shows.
engine::StepSequence Baking_Scene::Timer_Btn() {
    co_await Wait(0.1f);
    Require("Clock_Bar")->RequireButton().enabled = false;
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();
    Green_Light_Anim->SetActive(true);
    Red_Light->SetActive(false);
    time_start = true;
    SoundManager::Instance->PlayObjectsSounds(8);
    Require("Clock_Active")->RequireAnimator().enabled = true;
    timmer_watch.Object()->PlayAudio();
    SoundManager::Instance->playClick();

    co_await Wait(1.1f);
    Require("Oven_Full_Glow_Red")->RequireSprite().visible = true;
    Require("Indicator_timer")->RequireSprite().visible = false;

    co_await Wait(3.0f);
    Require("Demo_Mould")->RequireSprite().visible = false;
    engine::ObjectHandle baked = Require("active_cake");
    baked->RequireSprite().visible = true;
    GetWorld().GetTweens().Scale(baked, {0.7f, 0.7f, baked->LocalScale().z}).Time(1.5f).Ease(Ease::Linear);

    co_await Wait(1.5f);
    // CountDown stops the same sound when time runs out; whichever comes first silences it.
    timmer_watch.Object()->StopAudio();
    ready.Object()->PlayAudio();
    End_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();
    engine::Sprite& door = Require("Oven_Outer")->RequireSprite();
    door.order = 149;
    door.flipY = true;
    Require("Oven_Btn")->RequireButton().enabled = true;
    Require("Indicator_Ovene")->RequireSprite().visible = true;
    Require("Clock_Active")->RequireAnimator().enabled = false;

    co_await Wait(1.0f);
}

engine::StepSequence Baking_Scene::Juicer_Machine() {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    Require("juicer top")->RequireAnimator().enabled = true;
}

engine::StepSequence Baking_Scene::Next_Scene() {
    co_await Wait(0.1f);
    SoundManager::Instance->playClick();
    // Shown before the long wait, so it covers the 5.1 s until the scene changes.
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Toping_Scene 1");
}

CAKE_REGISTER_BEHAVIOUR(Baking_Scene);
