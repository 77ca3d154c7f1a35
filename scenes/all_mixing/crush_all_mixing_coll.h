#pragma once
#include <cstdint>
#include <string>

#include "engine/behaviour.h"
#include "engine/field_types.h"

struct PourRecipe;

// The big bowl on the centre plate. Everything the child brings is dropped into its box: the
// bowl of butter and crumbs, the three eggs, the five ingredients that are poured, and last
// the mixer. Each entry runs its own sequence; the ingredient's handler pours it and brings
// the next one into reach, so the kitchen opens one item at a time.
class Crush_All_Mixing_Coll : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnTriggerEnter(engine::ObjectHandle other) override;

    int32_t Count() const { return count; }

    engine::ObjectHandle Salt_Anim;
    engine::ObjectHandle Salt_Active;
    engine::ObjectHandle Sugar_Anim;
    engine::ObjectHandle Sugar_Active;
    engine::ObjectHandle Filling_Bar;
    engine::ComponentRef<engine::AudioSource> add_cheese;
    engine::ComponentRef<engine::AudioSource> crack_egg;
    engine::ComponentRef<engine::AudioSource> flour_powder;
    engine::ComponentRef<engine::AudioSource> add_liquid;
    engine::ComponentRef<engine::AudioSource> add_salt;
    engine::ComponentRef<engine::AudioSource> add_sugar;
    engine::ComponentRef<engine::AudioSource> mixker_machine;
    engine::ComponentRef<engine::AudioSource> break_egg;
    engine::ComponentRef<engine::ParticleEffect> End_p;
    engine::ComponentRef<engine::ParticleEffect> Star_p;

private:
    engine::StepSequence Bowl(engine::ObjectHandle item);
    engine::StepSequence Landing(engine::ObjectHandle bowl);
    engine::StepSequence Egg(engine::ObjectHandle egg);
    engine::StepSequence LastEggCracked();
    // The poured ingredients (crush_all_mixing_coll_pours.cpp).
    engine::StepSequence Pour(engine::ObjectHandle item, const PourRecipe& recipe);
    void Arrive(engine::SceneObject& item, const PourRecipe& recipe);
    engine::StepSequence Take(engine::ObjectHandle item, const PourRecipe& recipe);
    engine::StepSequence Shake(engine::ObjectHandle item, const PourRecipe& recipe);
    engine::StepSequence Stream(const PourRecipe& recipe);
    engine::StepSequence PutBack(engine::ObjectHandle item, const PourRecipe& recipe);
    engine::StepSequence BringNext(const PourRecipe& recipe);
    engine::StepSequence Mixer(engine::ObjectHandle rod);

    void ShowSprite(const std::string& name, bool visible) const;
    void Part() const;

    int32_t count = 0;  // eggs cracked so far
};
