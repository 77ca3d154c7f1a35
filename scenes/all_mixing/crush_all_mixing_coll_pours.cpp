// The poured ingredients and the mixer, the second half of the bowl's work.
#include "engine/world.h"
#include "scenes/all_mixing/crush_all_mixing_coll.h"
#include "scenes/all_mixing/pour_recipe.h"
#include "scenes/drag/drag1.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;
using C = Crush_All_Mixing_Coll;

namespace {
constexpr auto kBounce = Ease::InBounce;
constexpr auto kLinear = Ease::Linear;
}  // namespace

// clang-format off
const std::array<PourRecipe, 5> kPourRecipes{{
    {.item = "Salt_Bottle",
     .hide = {"Indicator_Egg", "Salt_Bottle_Glow"},
     .takeX = 1.16f, .takeY = -0.95f, .tilt = -135, .tiltEase = kBounce,
     .shaker = PourRecipe::Shaker{&C::add_salt, &C::Salt_Anim, &C::Salt_Active},
     .waitBeforeHome = 0, .homeX = -7.0f, .homeY = 0.31f, .waitAfterHome = 1.0f,
     .next = {"Sugar_Bottle", -3.09f, 0.5f, 0.3f, {"Indicator_Egg", "Sugar_Bottle_Glow"}, 0, {}}},
    {.item = "Sugar_Bottle",
     .hide = {"Sugar_Bottle_Glow", "Indicator_Egg"}, .arrivalSound = 11,
     .takeX = 1.16f, .takeY = -0.95f, .tilt = -135, .tiltEase = kBounce,
     .shaker = PourRecipe::Shaker{&C::add_sugar, &C::Sugar_Anim, &C::Sugar_Active},
     .waitBeforeHome = 0, .homeX = -7.0f, .homeY = 0.31f, .waitAfterHome = 1.0f,
     .next = {"Flour_Box", -3.19f, -0.24f, 0.3f, {"Indicator_Egg", "Flour_Box_Glow"}, 0, {}}},
    {.item = "Flour_Box",
     .hide = {"Flour_Box_Glow", "Indicator_Egg"},
     .takeX = -1.02f, .takeY = -1.17f, .tilt = -90, .tiltEase = kLinear,
     .stream = PourRecipe::Stream{&C::flour_powder, "Flour_Part", "flour_Active", 1.0f, 5, 0.5f},
     .waitBeforeHome = 0.5f, .homeX = -7.02f, .homeY = -1.17f, .waitAfterHome = 0,
     .next = {"Vanilla_Bottle", 5.77f, -1.42f, 1.0f, {}, 0.5f, {"Indicator_Vanilla_Cap"}}},
    {.item = "Vanilla_Bottle",
     .hide = {"Indicator_Vanilla_move"},
     .takeX = 3.81f, .takeY = -0.65f, .tilt = 60, .tiltEase = kLinear,
     .stream = PourRecipe::Stream{&C::add_liquid, "vanilla _Bottle_Part", "vanila_Active", 1.0f, 6, 1.0f},
     .waitBeforeHome = 0.5f, .homeX = 10.02f, .homeY = {}, .waitAfterHome = 0.5f,
     .next = {"Juice_Bottle", 5.77f, -1.42f, 1.0f, {}, 0.5f, {"Indicator_Vanilla_Cap"}}},
    {.item = "Juice_Bottle",
     .hide = {"Indicator_Vanilla_move"}, .arrivalSound = 7,
     .takeX = 3.79f, .takeY = 0.07f, .tilt = 60, .tiltEase = kLinear,
     .stream = PourRecipe::Stream{&C::add_liquid, "juice _Bottle_Part", "juice_Active", 0.9f, {}, 1.0f},
     .waitBeforeHome = 0.5f, .homeX = 10.02f, .homeY = {}, .waitAfterHome = 0.5f,
     .next = {"Mixture_Machine", 4.48f, 1.03f, 1.0f, {"mixture_Glow"}, 0.5f, {"Indicator_Plate"}}},
}};
// clang-format on

engine::StepSequence C::Pour(engine::ObjectHandle item, const PourRecipe& recipe) {
    // Arrive has no waits, so the item's box and drag are off before the first move starts. The
    // later stages are awaited one by one, and each relies on the place and tilt the one before it
    // left.
    Arrive(*item, recipe);
    co_await Take(item, recipe);
    // Salt and sugar have a shaker, the other three a stream. Stream reads its part of the recipe
    // without a test, so a new recipe must fill in one of the two.
    if (recipe.shaker) co_await Shake(item, recipe);
    else co_await Stream(recipe);
    co_await PutBack(item, recipe);
    co_await BringNext(recipe);
}

void C::Arrive(engine::SceneObject& item, const PourRecipe& recipe) {
    Part();
    Star_p.Object()->PlayParticles();
    for (const char* name : recipe.hide) ShowSprite(name, false);
    // Salt, flour and vanilla leave this empty and get only the part sound.
    if (recipe.arrivalSound) SoundManager::Instance->PlayObjectsSounds(*recipe.arrivalSound);
    // With the box off, the item's own way to and from the bowl cannot count as another entry and
    // start a second pour.
    item.RequireTriggerBox().enabled = false;
    // The bowl has it now: a finger still held down must not pull it back to the shelf mid-pour.
    if (Drag1* drag = item.GetBehaviour<Drag1>()) item.RemoveBehaviour(*drag);
}

// Move and tilt run side by side, and the wait is as long as both, so the pour starts with the
// item in place. Salt, for example, ends at (1.16, -0.95) with a tilt of -135.
engine::StepSequence C::Take(engine::ObjectHandle item, const PourRecipe& recipe) {
    auto& tweens = GetWorld().GetTweens();
    tweens.Move(item, recipe.takeX, recipe.takeY).Time(1.0f).Ease(kBounce).InSpace(Space::Local);
    tweens.RotateTo(item, recipe.tilt).Time(1.0f).Ease(recipe.tiltEase).InSpace(Space::Local);
    co_await Wait(1.0f);
}

engine::StepSequence C::Shake(engine::ObjectHandle item, const PourRecipe& recipe) {
    const PourRecipe::Shaker& shaker = *recipe.shaker;
    // The recipe holds pointers to members, since the table is built without a bowl at hand; they
    // are resolved against this one here. For salt this gives Salt_Anim.
    engine::ObjectHandle animation = this->*shaker.animation;
    // Only the picture goes: the bottle keeps its place and tilt behind the animation, ready for
    // PutBack.
    item->RequireSprite().visible = false;
    (this->*shaker.sound).Object()->PlayAudio();
    animation->SetActive(true);

    co_await Wait(2.0f);
    // The animation gives way to the layer in the bowl in the same step, so there is no gap
    // between them.
    animation->SetActive(false);
    (this->*shaker.inTheBowl)->SetActive(true);
    (this->*shaker.sound).Object()->StopAudio();

    co_await Wait(0.1f);
    item->RequireSprite().visible = true;
}

// For flour, sound and particles start at 0 s, the layer grows from 1 s to 6 s, both stop at 6 s,
// and the sequence ends at 6.5 s after the recipe's own wait of 0.5 s.
engine::StepSequence C::Stream(const PourRecipe& recipe) {
    const PourRecipe::Stream& stream = *recipe.stream;
    (this->*stream.sound).Object()->PlayAudio();
    Require(stream.particles)->PlayParticles();

    co_await Wait(1.0f);
    engine::ObjectHandle layer = Require(stream.layer);
    // The layer's own z is handed back to the tween, so only x and y grow.
    const float z = layer->LocalScale().z;
    GetWorld().GetTweens().Scale(layer, {stream.layerScale, stream.layerScale, z}).Time(5.0f).Ease(kLinear);

    // Must match the length of the scale tween, or the sound would stop before or after the layer
    // is full.
    co_await Wait(5.0f);
    (this->*stream.sound).Object()->StopAudio();
    if (stream.endSound) SoundManager::Instance->PlayObjectsSounds(*stream.endSound);
    Require(stream.particles)->StopParticles();

    co_await Wait(stream.after);
}

// With no wait before it, as for salt, the move home starts together with the turn upright, and 1
// s later both are done. Flour waits 0.5 s, so it leaves halfway through its turn, and with no
// wait after it BringNext starts while the box is still on its way.
engine::StepSequence C::PutBack(engine::ObjectHandle item, const PourRecipe& recipe) {
    auto& tweens = GetWorld().GetTweens();
    tweens.RotateTo(item, 0).Time(1.0f).Ease(kLinear).InSpace(Space::Local);
    if (recipe.waitBeforeHome > 0) co_await Wait(recipe.waitBeforeHome);
    tweens.Move(item, recipe.homeX, recipe.homeY).Time(1.0f).Ease(kBounce).InSpace(Space::Local);
    if (recipe.waitAfterHome > 0) co_await Wait(recipe.waitAfterHome);
}

// The move is not awaited: after flour, the vanilla bottle travels for 1 s, but the cap indicator
// shows after 0.5 s. No trigger box is enabled here; for vanilla and juice OpenCap does that when
// the cap comes off.
engine::StepSequence C::BringNext(const PourRecipe& recipe) {
    const PourRecipe::Next& next = recipe.next;
    GetWorld().GetTweens().Move(Require(next.item), next.x, next.y).Time(next.seconds).Ease(kBounce).InSpace(Space::Local);
    for (const char* name : next.showAtOnce) ShowSprite(name, true);
    if (next.wait > 0) co_await Wait(next.wait);
    for (const char* name : next.showAfter) ShowSprite(name, true);
    End_p.Object()->PlayParticles();
}

engine::StepSequence C::Mixer(engine::ObjectHandle rod) {
    auto& tweens = GetWorld().GetTweens();
    Part();
    Star_p.Object()->PlayParticles();
    ShowSprite("mixture_Glow", false);
    Filling_Bar->SetActive(true);
    ShowSprite("Indicator_Plate", false);

    // The star and the bar's fill both run for 6 s at an even pace, so they keep in step.
    tweens.MoveX(Require("Bar_Star_Machine"), 1.332f).Time(6.0f).Ease(kLinear).InSpace(Space::Local);
    engine::ObjectHandle fill = Require("Bar_Front_Machine");
    const engine::Vec3 fillScale = fill->LocalScale();
    // Only x goes to 1; the fill keeps its own height and depth.
    tweens.Scale(fill, {1.0f, fillScale.y, fillScale.z}).Time(6.0f).Ease(kLinear);

    engine::ObjectHandle machine = Require("Mixture_Machine");
    // The rod is what entered the bowl, but the drag is looked up on the machine, the object
    // BringNext moved into reach.
    if (Drag1* drag = machine->GetBehaviour<Drag1>()) machine->RemoveBehaviour(*drag);
    rod->RequireTriggerBox().enabled = false;
    engine::ObjectHandle batter = Require("All_Mixing_Anim");
    for (const engine::ObjectHandle& o : {machine, rod, batter}) o->RequireAnimator().enabled = true;
    mixker_machine.Object()->PlayAudio();

    // Shorter than the bar: the batter has its full size about 1.7 s before the mixer stops.
    tweens.Scale(batter, {0.9f, 0.9f, batter->LocalScale().z}).Time(4.5f).Ease(kLinear);

    // Slightly longer than the 6 s tweens, so the bar is full before it is hidden.
    co_await Wait(6.21f);
    mixker_machine.Object()->StopAudio();
    SoundManager::Instance->PlayObjectsSounds(9);
    Filling_Bar->SetActive(false);
    batter->RequireAnimator().enabled = false;
    rod->RequireAnimator().enabled = false;  // the mixer's own clip plays on

    // The button's move is not awaited; the sequence ends while it slides in.
    tweens.Move(Require("Good_Btn"), -4.65f, -1.0f).Time(1.5f).Ease(kBounce).InSpace(Space::Local);
    End_p.Object()->PlayParticles();
}
