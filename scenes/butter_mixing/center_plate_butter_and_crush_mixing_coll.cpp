/*
 * Runs the mixing on contact: each trigger entry starts its own Arrival sequence, which waits 0.1
 * s and then chooses by the name of what came in. The crumbs plate leads to Landing, which enables
 * the spoon's trigger box near its end; a spoon entry leads to StirringPass. Progress lives in the
 * sprites' alpha alone: FadeOnePass changes it, StirringPass reads it back from Bis_2_a, and
 * Finish takes the spoon away once it is high enough.
 */
#include "scenes/butter_mixing/center_plate_butter_and_crush_mixing_coll.h"

#include <array>
#include <utility>

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/butter_mixing/crush_butter_mixing_center_plate.h"
#include "scenes/drag/drag.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

namespace {

// Alpha change per pass, in the order the pass applies them. Not clamped: a picture faded
// past nothing keeps going below 0, the mixed one above 1.
constexpr std::array<std::pair<const char*, float>, 7> kFadePerPass{{
    {"Bis_1_a", -0.2f},
    {"Bis_1", -0.2f},
    {"Bis_2", -0.3f},
    {"Bis_3", -0.3f},
    {"Bis_4", -0.3f},
    {"Bis_5", -0.3f},
    {"Bis_2_a", 0.2f},
}};

}  // namespace

void Center_Plate_Butter_And_Crush_Mixing_Coll::Describe(engine::BehaviourInfo& info) {
    info.Field("add_cheese", &Center_Plate_Butter_And_Crush_Mixing_Coll::add_cheese);
    info.Field("mixing", &Center_Plate_Butter_And_Crush_Mixing_Coll::mixing);
    info.Field("End_p", &Center_Plate_Butter_And_Crush_Mixing_Coll::End_p);
    info.Field("Star_p", &Center_Plate_Butter_And_Crush_Mixing_Coll::Star_p);
}

void Center_Plate_Butter_And_Crush_Mixing_Coll::OnTriggerEnter(engine::ObjectHandle other) {
    StartSequence(Arrival(other), "Arrival");
}

engine::StepSequence Center_Plate_Butter_And_Crush_Mixing_Coll::Arrival(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    if (Object().Name() != "Plate_Center") co_return;
    // Landing has waits of its own and must be awaited; StirringPass is an ordinary call that
    // finishes at once.
    if (other.Name() == "Plate_Biscuitee_Anim") co_await Landing(other);
    else if (other.Name() == "Spoon_Mixing_Crush") StirringPass(other);
}

engine::StepSequence Center_Plate_Butter_And_Crush_Mixing_Coll::Landing(engine::ObjectHandle crumbs) {
    Burst();
    SoundManager::Instance->partSound_();
    add_cheese.Object()->PlayAudio();
    // A plate wiggled out and back in within 0.1 s lands twice; the second run finds the drag gone.
    if (Drag* drag = crumbs->GetBehaviour<Drag>()) crumbs->RemoveBehaviour(*drag);
    Require("Indicator_Plate")->RequireSprite().visible = false;
    crumbs->RequireAnimator().enabled = true;  // the crumbs pour out

    co_await Wait(1.5f);
    // Shown 1.5 s after the animation starts, so the pouring is seen before the crumbs appear on
    // the plate.
    Require("Butter_Crush_Mixing")
        ->RequireBehaviour<Crush_Butter_Mixing_Center_Plate>()
        .Active_Butter_Center_Plate->SetActive(true);

    co_await Wait(0.5f);
    Require("Indicator_Spoon")->RequireSprite().visible = true;
    // Enabled only now, about 2 s after the landing, so stirring starts with the crumbs already on
    // show.
    Require("Spoon_Mixing_Crush")->RequireTriggerBox().enabled = true;
    SoundManager::Instance->PlayObjectsSounds(9);
}

void Center_Plate_Butter_And_Crush_Mixing_Coll::StirringPass(engine::ObjectHandle spoon) {
    SoundManager::Instance->partSound_();
    mixing.Object()->PlayAudio();
    Burst();
    Require("Indicator_Spoon")->RequireSprite().visible = false;
    FadeOnePass();
    engine::ObjectHandle mixed = Require("Bis_2_a");
    mixed->RequireAnimator().enabled = true;
    // Read after the fade, so this pass counts. From an alpha of 0, passes give 0.2, 0.4, 0.6, 0.8
    // and 1.0, and the fifth is the first to reach 0.9.
    if (mixed->RequireSprite().color.a >= kMixedAlpha) Finish(spoon);
}

// Every pass paints the pictures white again: a tint set in the scene lasts until the first.
void Center_Plate_Butter_And_Crush_Mixing_Coll::FadeOnePass() {
    for (const auto& [name, change] : kFadePerPass) {
        engine::Sprite& sprite = Require(name)->RequireSprite();
        sprite.color = {1, 1, 1, sprite.color.a + change};
    }
}

// Has to run after StirringPass has enabled the animator of Bis_2_a, because it is switched off
// here. Another pass may still be in its 0.1 s wait when this runs, so the drag is looked for and
// may be absent.
void Center_Plate_Butter_And_Crush_Mixing_Coll::Finish(engine::ObjectHandle spoon) {
    Require("Bis_1_a")->RequireSprite().visible = false;
    if (Drag* drag = spoon->GetBehaviour<Drag>()) spoon->RemoveBehaviour(*drag);
    Require("Bis_2_a")->RequireAnimator().enabled = false;
    Require("Spoon_Mixing_Crush")->RequireTriggerBox().enabled = false;
    auto& tweens = GetWorld().GetTweens();
    tweens.Move(spoon, 4.46f, 0.98f).Time(0.3f).Ease(Ease::InBounce).InSpace(Space::Local);
    tweens.Move(Require("Good_Btn"), -4.65f, -1.0f).Time(1.5f).Ease(Ease::InBounce).InSpace(Space::Local);
    Burst();
    SoundManager::Instance->PlayObjectsSounds(8);
}

void Center_Plate_Butter_And_Crush_Mixing_Coll::Burst() {
    Star_p.Object()->PlayParticles();
    End_p.Object()->PlayParticles();
}

CAKE_REGISTER_BEHAVIOUR(Center_Plate_Butter_And_Crush_Mixing_Coll);
