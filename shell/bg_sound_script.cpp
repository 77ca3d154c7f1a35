#include "shell/bg_sound_script.h"

#include "engine/registry.h"

void BgSoundScript::Describe(engine::BehaviourInfo&) {}

void BgSoundScript::OnEnable() {
    if (done_) return;
    done_ = true;
    MarkPersistent();
}

CAKE_REGISTER_BEHAVIOUR(BgSoundScript);
