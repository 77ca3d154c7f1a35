#include "shell/for_voic_play.h"

#include "engine/registry.h"
#include "shell/game_manager.h"

void for_voic_Play::Describe(engine::BehaviourInfo& info) { info.Field("eating_s", &for_voic_Play::eating_s); }

// One check per frame, each 5 s late: from 5 s on, one of them lands in every frame.
void for_voic_Play::Update() { StartSequence(CheckVoice(), "CheckVoice"); }

engine::StepSequence for_voic_Play::CheckVoice() {
    co_await engine::Wait(5.0f);
    auto& gm = GameManager::Instance();
    if (gm.voice != 1) co_return;
    eating_s.Object()->PlayAudio();
    gm.voice = 0;
    Require("Tap-to-Eat-Text")->RequireSprite().visible = true;
}

CAKE_REGISTER_BEHAVIOUR(for_voic_Play);
