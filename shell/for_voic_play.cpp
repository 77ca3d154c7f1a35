#include "shell/for_voic_play.h"

#include "engine/registry.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

namespace {
constexpr const char* kLine = "tap_to_eat";
}

void for_voic_Play::Describe(engine::BehaviourInfo& info) { info.Field("eating_s", &for_voic_Play::eating_s); }

// One check per frame, each 5 s late: from 5 s on, one of them lands in every frame.
void for_voic_Play::Update() { StartSequence(CheckVoice(), "CheckVoice"); }

engine::StepSequence for_voic_Play::CheckVoice() {
    co_await engine::Wait(5.0f);
    auto& gm = GameManager::Instance();
    if (gm.voice != 1) co_return;
    // Said through the scene's table, so it is in the child's language; the source set in the
    // scene is the fallback for a scene without one.
    SoundManager* sounds = SoundManager::Instance.Raw();
    if (!sounds || !sounds->Hints() || !sounds->Hints()->Table().Find(kLine)) eating_s.Object()->PlayAudio();
    else sounds->SayLine(kLine);
    gm.voice = 0;
    Require("Tap-to-Eat-Text")->RequireSprite().visible = true;
}

CAKE_REGISTER_BEHAVIOUR(for_voic_Play);
