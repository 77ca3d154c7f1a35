/*
 * Names its object as the music source on every enable and stops it when the music switch is off;
 * persistence is requested once per instance.
 */
#include "shell/bg_sound_script.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "shell/sound_switches.h"

void BgSoundScript::Describe(engine::BehaviourInfo&) {}

void BgSoundScript::OnEnable() {
    // The grown-ups' music switch holds from the first note.
    shell::InstallSoundSwitches(GetWorld());
    shell::SetMusicSource(Object().Id());
    if (!shell::MusicOn()) GetWorld().Audio().Stop(Object().Id());
    if (done_) return;
    done_ = true;
    MarkPersistent();
}

CAKE_REGISTER_BEHAVIOUR(BgSoundScript);
