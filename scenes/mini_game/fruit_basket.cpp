#include "scenes/mini_game/fruit_basket.h"

#include <algorithm>

#include "engine/registry.h"
#include "engine/world.h"
#include "platform/device.h"
#include "platform/services.h"
#include "scenes/mini_game/mini_game_main.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"

using engine::Wait;

void Fruit_Basket::Describe(engine::BehaviourInfo& info) {
    info.Field("active_fruit", &Fruit_Basket::active_fruit);
    info.Field("bar", &Fruit_Basket::bar);
    info.Field("End_p", &Fruit_Basket::End_p);
    info.Field("Star_p", &Fruit_Basket::Star_p);
    info.Field("not_this_one", &Fruit_Basket::not_this_one);
}

// Each basket clears the shared count, so this has to happen before the first catch.
void Fruit_Basket::Awake() { GameManager::Instance().mini_count = 0; }

void Fruit_Basket::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Arrival(std::move(other)), "Arrival"); }

engine::StepSequence Fruit_Basket::Arrival(engine::ObjectHandle fruit) {
    co_await Wait(0.1f);
    if (Object().Name() != objectName_) co_return;
    // The fruit may have gone with the scene in the meantime; then there is nothing to judge.
    if (!fruit) co_return;
    // Caught meanwhile (its box goes off with the catch): a fruit that slipped out and back
    // within the wait started a second arrival, and counts once all the same.
    if (const engine::TriggerBox* box = fruit->GetTriggerBox(); !box || !box->enabled) co_return;
    const std::string& tag = fruit->Tag();
    if (tag == accepted_) Catch(*fruit);
    else if (tag == wrong1_ || tag == wrong2_) Refuse();
}

void Fruit_Basket::Catch(engine::SceneObject& fruit) {
    SoundManager::Instance->partSound_();
    Star_p.Object()->PlayParticles();
    // Six catches give 0.996, nearly a full bar; the seventh gives 1.162, which is cut to 1 below.
    fill += kFillPerCatch;
    ++count;
    int32_t& caught = GameManager::Instance().mini_count;
    ++caught;
    // With its box off and sprite hidden the fruit is out of play, though the object still exists.
    fruit.RequireTriggerBox().enabled = false;
    fruit.RequireSprite().visible = false;
    // A seventh fruit still counts, but the bar stops at its frame.
    GetWorld().GetTweens().Scale(bar, {std::min(fill, 1.0f), bar->LocalScale().y, bar->LocalScale().z})
        .Time(0.5f).Ease(engine::Ease::InBounce);
    active_fruit.at(0)->SetActive(true);
    // Catch 2 shows entry 1 and catch 4 shows entry 3; from the fifth on nothing new appears. A
    // list that is too short makes at() throw.
    if (count >= 2 && count <= 4) active_fruit.at(static_cast<size_t>(count - 1))->SetActive(true);
    // Equality, not >=, so a 19th catch cannot complete the game again.
    if (caught == kCatchesToWin) {
        SoundManager::Instance->partSound_();
        End_p.Object()->PlayParticles();
        Director().Complete();
    }
}

void Fruit_Basket::Refuse() {
    platform::ThisDevice().Vibrate();
    GetWorld().GetTweens().ShakeRotation(Require(objectName_), -7.0f).Time(0.3f).Ease(engine::Ease::Linear);
    if (not_this_one.Alive()) not_this_one.Object()->PlayAudio();
}

Mini_Game_Main& Fruit_Basket::Director() const {
    Mini_Game_Main* director = Require("Back_Ground")->GetBehaviour<Mini_Game_Main>();
    if (!director) throw engine::EngineError("object \"Back_Ground\" has no Mini_Game_Main");
    return *director;
}
