#include "scenes/biscuit_crush/center_plate_coll_for_biscuit_plate.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "scenes/biscuit_crush/working_scene_making.h"
#include "scenes/drag/drag.h"
#include "shell/sound_manager.h"

using engine::Wait;

void Center_Plate_Coll_For_Biscuit_Plate::Describe(engine::BehaviourInfo& info) {
    info.Field("biscuit_s", &Center_Plate_Coll_For_Biscuit_Plate::biscuit_s);
    info.Field("star_1", &Center_Plate_Coll_For_Biscuit_Plate::star_1);
    info.Field("end_p", &Center_Plate_Coll_For_Biscuit_Plate::end_p);
}

// Looked up when needed: a sequence keeps no references across its waits.
Working_Scene_Making& Center_Plate_Coll_For_Biscuit_Plate::Director() const {
    return Require("Working_Scene")->RequireBehaviour<Working_Scene_Making>();
}

void Center_Plate_Coll_For_Biscuit_Plate::OnTriggerEnter(engine::ObjectHandle other) {
    StartSequence(Landing(other), "Landing");
}

engine::StepSequence Center_Plate_Coll_For_Biscuit_Plate::Landing(engine::ObjectHandle other) {
    co_await Wait(0.1f);
    if (Object().Name() != "Plate_Center" || other->Name() != "Plate_Biscuitee_Anim") co_return;

    Require("End_Part")->PlayParticles();
    SoundManager::Instance->PlayObjectsSounds(8);
    biscuit_s.Object()->PlayAudio();
    SoundManager::Instance->partSound_();
    star_1.Object()->PlayParticles();
    end_p.Object()->PlayParticles();
    // Only one landing: later entries find no box, and the plate stays where it came down. A
    // plate wiggled out and back in within the first 0.1 s has entered twice, and the second
    // run finds its drag already gone.
    Object().RemoveTriggerBox();
    if (Drag* drag = other->GetBehaviour<Drag>()) other->RemoveBehaviour(*drag);
    Require("Indicator_Biscuit")->RequireSprite().visible = false;
    other->RequireAnimator().enabled = true;  // the biscuits pour out

    co_await Wait(1.5f);
    Director().Active_Bis_Center_Plate->SetActive(true);

    co_await Wait(0.5f);
    engine::ObjectHandle spoon = Require("Biscuit_Spoon_Blade");
    Require("Indicator_Biscuit_Spoon")->RequireSprite().visible = true;
    spoon->RequireTriggerBox().enabled = true;
    Director().a = true;
    spoon->RequireButton().enabled = true;
    end_p.Object()->PlayParticles();
    SoundManager::Instance->partSound_();
}

CAKE_REGISTER_BEHAVIOUR(Center_Plate_Coll_For_Biscuit_Plate);
