#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// Director of the baking kitchen. The oven button is pressed twice: the first press opens the
// door for the cake (see Cake_Collider, on the oven button), the second takes the baked cake
// out. In between the timer button starts the bake, which the countdown display follows.
// The juicer on the counter can be tapped at any time.
class Baking_Scene : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void Update() override;

    engine::StepSequence Oven_Btn();
    engine::StepSequence Timer_Btn();
    engine::StepSequence Juicer_Machine();
    engine::StepSequence Next_Scene();

    // The countdown as the display writes it: two decimals while it runs, never below zero.
    static std::string Running(float seconds);
    // And once it has run out: the whole number.
    static std::string RunOut(float seconds);

    std::vector<engine::ObjectHandle> cake;  // one per cake kind, by GameManager::cake - 1
    int32_t oven = 0;                        // oven-button presses handled so far
    bool time_start = false;                 // the timer has been started
    float timeLeft = 60;
    bool stop = true;  // the countdown stands still
    engine::ComponentRef<engine::UiText> text;
    engine::ObjectHandle text_Active_Time;
    engine::ObjectHandle loading;
    engine::ComponentRef<engine::AudioSource> open_door;
    engine::ComponentRef<engine::AudioSource> ready;
    engine::ComponentRef<engine::AudioSource> timmer_watch;
    engine::ObjectHandle Green_Light_Anim;
    engine::ObjectHandle Red_Light;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    void ShowChosenCake();
    void CountDown();
    void OvenIdle();
};
