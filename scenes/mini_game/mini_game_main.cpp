#include "scenes/mini_game/mini_game_main.h"

#include <cstdio>

#include "ads/admob_intilization.h"
#include "engine/registry.h"
#include "engine/world.h"

using engine::Wait;

namespace {
// Where the baskets stand, left to right (world coordinates, all at the same height).
constexpr float kLeft = -4.474f, kCentre = 0.401f, kRight = 5.174f, kBasketY = -2.134f;

std::string Fixed(float value, int decimals) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, static_cast<double>(value));
    return buffer;
}
}  // namespace

void Mini_Game_Main::Describe(engine::BehaviourInfo& info) {
    info.Field("apple_basket", &Mini_Game_Main::apple_basket);
    info.Field("plum_basket", &Mini_Game_Main::plum_basket);
    info.Field("pear_basket", &Mini_Game_Main::pear_basket);
    info.Field("timeLeft", &Mini_Game_Main::timeLeft);
    info.Field("stop", &Mini_Game_Main::stop);
    info.Field("text", &Mini_Game_Main::text);
    info.Field("Completition_Pop_Up", &Mini_Game_Main::Completition_Pop_Up);
    info.Field("Re_Play", &Mini_Game_Main::Re_Play);
    info.Field("loading", &Mini_Game_Main::loading);
    info.Field("pop_up_Success", &Mini_Game_Main::pop_up_Success);
    info.Operation("Start_Action", &Mini_Game_Main::Start_Action);
    info.Operation("Next_Btn", &Mini_Game_Main::Next_Btn);
    info.Operation("Replay_Btn", &Mini_Game_Main::Replay_Btn);
}

void Mini_Game_Main::Awake() {
    // A scene opened without the ad adapter (on its own, in a tool) has no banner to hide.
    if (AdmobIntilization* admob = AdmobIntilization::_instance.Raw()) admob->HideBanner();
    StartSequence(Start_Action(), "Start_Action");
}

void Mini_Game_Main::Update() {
    if (stop) return;
    if (timeLeft > 0) {
        timeLeft -= DeltaTime();
        text->text = Fixed(timeLeft, 2);
    } else {
        TimeUp();
    }
}

void Mini_Game_Main::TimeUp() {
    stop = true;
    // The last frame usually overshoots a little; a child should read 0, never "-0".
    text->text = Fixed(timeLeft < 0 ? 0.0f : timeLeft, 0);
    StopAllSequences();
    Re_Play->SetActive(true);
}

void Mini_Game_Main::MoveBasket(const engine::ObjectHandle& basket, float x) {
    GetWorld().GetTweens().Move(basket, x, kBasketY).Time(1.0f).Ease(engine::Ease::InBounce);
}

engine::StepSequence Mini_Game_Main::Start_Action() {
    // Three moves, then the cycle starts over: one run going round, as a fresh start would.
    for (;;) {
        co_await Wait(kShuffleStep);
        MoveBasket(apple_basket, kCentre);
        MoveBasket(pear_basket, kLeft);
        MoveBasket(plum_basket, kRight);
        co_await Wait(kShuffleStep);
        MoveBasket(plum_basket, kCentre);
        MoveBasket(apple_basket, kLeft);
        MoveBasket(pear_basket, kRight);
        co_await Wait(kShuffleStep);
        MoveBasket(pear_basket, kCentre);
        MoveBasket(plum_basket, kLeft);
        MoveBasket(apple_basket, kRight);
    }
}

void Mini_Game_Main::Complete() {
    pop_up_Success->SetActive(true);
    StopAllSequences();
    stop = true;
    Completition_Pop_Up->SetActive(true);
}

engine::StepSequence Mini_Game_Main::Next_Btn() {
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Main");
}

engine::StepSequence Mini_Game_Main::Replay_Btn() {
    co_await Wait(0.1f);
    LoadScene(GetWorld().CurrentScene());
}

CAKE_REGISTER_BEHAVIOUR(Mini_Game_Main);
