/*
 * Runs what happens when something enters this object's trigger box. The entry starts Bowl, which
 * matches the item by name or tag and awaits its handler. The handlers form a chain in which one
 * makes the next possible: landing the plate enables the first egg, an egg enables the next, and
 * the third brings in the salt bottle, where the pours take over. They share the egg count, and
 * reach the scene by name through Require or by the fields registered in Describe.
 */
#include "scenes/all_mixing/crush_all_mixing_coll.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/all_mixing/cruss_all_mixing_main.h"
#include "scenes/all_mixing/pour_recipe.h"
#include "scenes/drag/drag.h"
#include "shell/sound_manager.h"

using engine::Ease;
using engine::Space;
using engine::Wait;

namespace {

// What follows a cracked egg, by how many have been cracked; the third ends the eggs.
struct EggRow {
    int32_t count;
    const char* inTheBowl;
    const char* nextEgg;
};
constexpr EggRow kEggRows[] = {
    {1, "Down_Egg_Active_1", "Egg_Plate_2"},
    {2, "Down_Egg_Active_2", "Egg_Plate_3"},
};
constexpr int32_t kEggs = 3;

}  // namespace

void Crush_All_Mixing_Coll::Describe(engine::BehaviourInfo& info) {
    info.Field("Salt_Anim", &Crush_All_Mixing_Coll::Salt_Anim);
    info.Field("Salt_Active", &Crush_All_Mixing_Coll::Salt_Active);
    info.Field("Sugar_Anim", &Crush_All_Mixing_Coll::Sugar_Anim);
    info.Field("Sugar_Active", &Crush_All_Mixing_Coll::Sugar_Active);
    info.Field("Filling_Bar", &Crush_All_Mixing_Coll::Filling_Bar);
    info.Field("add_cheese", &Crush_All_Mixing_Coll::add_cheese);
    info.Field("crack_egg", &Crush_All_Mixing_Coll::crack_egg);
    info.Field("flour_powder", &Crush_All_Mixing_Coll::flour_powder);
    info.Field("add_liquid", &Crush_All_Mixing_Coll::add_liquid);
    info.Field("add_salt", &Crush_All_Mixing_Coll::add_salt);
    info.Field("add_sugar", &Crush_All_Mixing_Coll::add_sugar);
    info.Field("mixker_machine", &Crush_All_Mixing_Coll::mixker_machine);
    info.Field("break_egg", &Crush_All_Mixing_Coll::break_egg);
    info.Field("End_p", &Crush_All_Mixing_Coll::End_p);
    info.Field("Star_p", &Crush_All_Mixing_Coll::Star_p);
}

void Crush_All_Mixing_Coll::OnTriggerEnter(engine::ObjectHandle other) { StartSequence(Bowl(other), "Bowl"); }

// Every handler whose item this is runs, in this order, each to its end before the next test.
engine::StepSequence Crush_All_Mixing_Coll::Bowl(engine::ObjectHandle item) {
    co_await Wait(0.1f);
    // The behaviour acts only on the object of this name; on another one the sequence ends here,
    // after the short wait.
    if (Object().Name() != "Plate_Center") co_return;
    if (item->Name() == "Plate_Biscuitee_Anim") co_await Landing(item);
    if (item->Tag() == "egg") co_await Egg(item);
    // The five item names differ, so an item finds at most one recipe. Pour keeps a reference to
    // it across its waits, which holds because the table lives as long as the program.
    for (const PourRecipe& recipe : kPourRecipes)
        if (item->Name() == recipe.item) co_await Pour(item, recipe);
    if (item->Name() == "rod") co_await Mixer(item);
}

void Crush_All_Mixing_Coll::ShowSprite(const std::string& name, bool visible) const {
    // Only the visible flag changes: the object stays active, and its trigger box and animator are
    // left as they were.
    Require(name)->RequireSprite().visible = visible;
}

void Crush_All_Mixing_Coll::Part() const { SoundManager::Instance->partSound_(); }

engine::StepSequence Crush_All_Mixing_Coll::Landing(engine::ObjectHandle bowl) {
    Star_p.Object()->PlayParticles();
    Part();
    add_cheese.Object()->PlayAudio();
    if (Drag* drag = bowl->GetBehaviour<Drag>()) bowl->RemoveBehaviour(*drag);
    ShowSprite("Indicator_Plate", false);
    bowl->RequireAnimator().enabled = true;  // it tips the butter and crumbs out

    co_await Wait(1.5f);
    Require("Crush_All_Mixing")->RequireBehaviour<Cruss_All_Mixing_MAin>().Cheese_Active_center_plate->SetActive(true);

    co_await Wait(0.5f);
    // The clip has had 2 s in all by now; it goes off before the slide starts, so that clip and
    // tween are not both at work on the plate.
    bowl->RequireAnimator().enabled = false;
    GetWorld().GetTweens().MoveX(Require("Plate_Biscuitee_Anim"), 9.46f).Time(0.3f).Ease(Ease::InBounce).InSpace(Space::Local);
    ShowSprite("Indicator_Egg", true);
    // Only the first egg's box is enabled here; Egg enables the second and third in turn.
    Require("Egg_Plate_1")->RequireTriggerBox().enabled = true;
    ShowSprite("Egg_Plate_Glow", true);
    break_egg.Object()->PlayAudio();
}

engine::StepSequence Crush_All_Mixing_Coll::Egg(engine::ObjectHandle egg) {
    // Counted on arrival, before the wait. The next egg's box is enabled after it, so eggs taken
    // in turn find 1, 2 and 3 at the checks below.
    ++count;
    Part();
    crack_egg.Object()->PlayAudio();
    Star_p.Object()->PlayParticles();
    ShowSprite("Indicator_Egg", false);
    // With its box off the same egg cannot enter again and be counted twice.
    egg->RequireTriggerBox().enabled = false;
    egg->RequireSprite().visible = false;  // it leaves the hand
    engine::ObjectHandle cracking = Require("Egg_Anim");
    // One Egg_Anim serves all the eggs, so its clip must go back to the start before it plays
    // again.
    cracking->RewindAnimator();
    cracking->RequireAnimator().enabled = true;

    co_await Wait(2.0f);
    ShowSprite("Indicator_Egg", true);
    crack_egg.Object()->StopAudio();
    // By the count now, not when this egg arrived.
    if (count == kEggs) {
        co_await LastEggCracked();
        co_return;
    }
    // With a count of 2, Down_Egg_Active_2 is shown and the box of Egg_Plate_3 is enabled. A count
    // above 3 matches no row and changes nothing.
    for (const EggRow& row : kEggRows)
        if (row.count == count) {
            End_p.Object()->PlayParticles();
            Part();
            ShowSprite(row.inTheBowl, true);
            Require(row.nextEgg)->RequireTriggerBox().enabled = true;
            break_egg.Object()->PlayAudio();
        }
}

// The egg plate makes way for the salt.
engine::StepSequence Crush_All_Mixing_Coll::LastEggCracked() {
    auto& tweens = GetWorld().GetTweens();
    End_p.Object()->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(12);
    Part();
    ShowSprite("Down_Egg_Active_3", true);
    tweens.MoveX(Require("Egg_Plate"), -7.46f).Time(0.3f).Ease(Ease::InBounce).InSpace(Space::Local);
    ShowSprite("Egg_Plate_Glow", false);

    // As long as the plate's slide, so the bottle starts to move when the plate has gone.
    co_await Wait(0.3f);
    tweens.Move(Require("Salt_Bottle"), -3.09f, 0.5f).Time(0.3f).Ease(Ease::InBounce).InSpace(Space::Local);
    ShowSprite("Salt_Bottle_Glow", true);
    Star_p.Object()->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(9);
}

CAKE_REGISTER_BEHAVIOUR(Crush_All_Mixing_Coll);
