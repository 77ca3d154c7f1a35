/*
 * Turns presses on the plate into crushing progress and finishes the work when enough have
 * counted. The landing on the centre plate sets `a`, and from then on Update passes each new press
 * to Tap, which either rejects it or advances `count` and `fill` together. When `count` reaches
 * kTapsToCrush, Complete runs in the same frame and clears `a`, closing that gate again. The three
 * registered operations run beside this loop as step sequences and leave `a`, `count` and `fill`
 * alone.
 */
#include "scenes/biscuit_crush/working_scene_making.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "engine/pointer.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

namespace {
// Added to the heap's x and y scale by each counted tap: 23 taps give 23 * 0.033 = 0.759, so
// tapping alone does not bring it to 1.0.
constexpr float kFillPerTap = 0.033f;
}

void Working_Scene_Making::Describe(engine::BehaviourInfo& info) {
    info.Field("Active_Bis_Center_Plate", &Working_Scene_Making::Active_Bis_Center_Plate);
    info.Field("Spoon_Biscuit", &Working_Scene_Making::Spoon_Biscuit);
    info.Field("abc", &Working_Scene_Making::abc);
    info.Field("biscuit_plate_sprite_mask", &Working_Scene_Making::biscuit_plate_sprite_mask);
    info.Field("biscuit_plate_box_col", &Working_Scene_Making::biscuit_plate_box_col);
    info.Field("a", &Working_Scene_Making::a);
    info.Field("loading", &Working_Scene_Making::loading);
    info.Field("crush", &Working_Scene_Making::crush);
    info.Field("End_p", &Working_Scene_Making::End_p);
    info.Field("Star_p", &Working_Scene_Making::Star_p);
    info.Operation("Biscuit_Spoon_Btn", &Working_Scene_Making::Biscuit_Spoon_Btn);
    info.Operation("Sprite_Mask_On", &Working_Scene_Making::Sprite_Mask_On);
    info.Operation("Ok_Btn", &Working_Scene_Making::Ok_Btn);
}

void Working_Scene_Making::Start() { a = false; }

void Working_Scene_Making::Update() {
    if (!a || !GetInput().PressedThisFrame() || count > kTapsToCrush) return;
    Tap();
    // Tap may return without counting, so the total is tested after it: the press that takes
    // `count` from 22 to 23 also finishes the crushing.
    if (count == kTapsToCrush) Complete();
}

void Working_Scene_Making::Tap() {
    const engine::PickRay ray = engine::PointerRay(GetInput());
    const engine::Vec3 p{ray.origin.x, ray.origin.y, 0};
    // Stored before the checks below, so LastTap also reports presses that do not count.
    position = p;
    engine::ObjectHandle hit = GetWorld().Raycast(ray);
    if (!hit || hit->Tag() == abc->Tag()) return;  // nothing, or a crumb
    // A hit outside the rectangle still sounds and hides the spoon's indicator; only what follows
    // the OnThePlate check counts as progress.
    crush.Object()->PlayAudio();
    Require("Indicator_Biscuit_Spoon")->RequireSprite().visible = false;
    if (!OnThePlate(p)) return;
    Instantiate(abc, p, Object().LocalRotation());
    Spoon_Biscuit->SetPosition(p);
    engine::ObjectHandle glow = Require("Biscuit_Spoon_Glow");
    glow->RewindAnimator();
    glow->RequireAnimator().enabled = true;
    Star_p.Object()->PlayParticles();
    // The first counted tap shows the child has found the biscuits: the hand can go.
    if (count == 0) Require("Indicator_Biscuit_Tap")->RequireSprite().visible = false;
    fill += kFillPerTap;
    engine::ObjectHandle heap = Require("biscuit_powder_5");
    GetWorld().GetTweens().Scale(heap, {fill, fill, heap->LocalScale().z}).Time(0.1f).Ease(Ease::InBounce);
    ++count;
}

void Working_Scene_Making::Complete() {
    auto& tweens = GetWorld().GetTweens();
    Active_Bis_Center_Plate->SetActive(false);
    tweens.Move(Require("Biscuit_Spoon_Blade"), 4.1f, -1.58f).Time(0.1f).Ease(Ease::InBounce);
    engine::ObjectHandle heap = Require("biscuit_powder_5");
    // Only x grows here, from 0.759 to 1.0; y keeps the value the taps reached, so the heap
    // spreads without getting taller.
    tweens.Scale(heap, {1.0f, fill, heap->LocalScale().z}).Time(0.1f).Ease(Ease::InBounce);
    tweens.Move(Require("Good_Btn"), -4.1f, -1.58f).Time(0.1f).Ease(Ease::InBounce).InSpace(Space::Local);
    End_p.Object()->PlayParticles();
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();
    SoundManager::Instance->PlayObjectsSounds(5);
    a = false;
}

engine::StepSequence Working_Scene_Making::Biscuit_Spoon_Btn() {
    co_await Wait(0.1f);
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(9);
    engine::ObjectHandle spoon = Require("Biscuit_Spoon_Blade");
    spoon->RequireButton().enabled = false;
    Require("Indicator_Biscuit_Spoon")->RequireSprite().visible = false;
    // The spoon is up: now a hand points at the biscuits until the first tap on them counts.
    Require("Indicator_Biscuit_Tap")->RequireSprite().visible = true;
    GetWorld().GetTweens().Move(spoon, 0.6f, -0.32f).Time(0.1f).Ease(Ease::InBounce);
}

engine::StepSequence Working_Scene_Making::Sprite_Mask_On(int btn) {
    co_await Wait(0.000001f);
    engine::ObjectHandle heap = Require("biscuit_powder_5");
    heap->RewindAnimator();
    heap->RequireAnimator().enabled = true;
    // Region 1 is index 0. The same index serves both lists, so they must be in the same order; a
    // `btn` of 0 wraps to a huge index and at() throws, as it does past the end.
    const size_t i = static_cast<size_t>(btn - 1);
    Spoon_Biscuit->SetPosition(biscuit_plate_sprite_mask.at(i).Object()->Position());
    biscuit_plate_box_col.at(i)->enabled = false;
    biscuit_plate_sprite_mask.at(i)->enabled = true;
}

engine::StepSequence Working_Scene_Making::Ok_Btn() {
    SoundManager::Instance->playClick();
    loading->SetActive(true);
    co_await Wait(5.1f);
    LoadScene("Butter_Slice_Scene_2");
}

CAKE_REGISTER_BEHAVIOUR(Working_Scene_Making);
