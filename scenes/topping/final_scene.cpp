/*
 * Checks a tap against the cake's rectangle and answers with a sound and a mark: (0, -1) gets
 * them, while (0, 0) lies on the edge and is only logged.
 */
#include "scenes/topping/final_scene.h"

#include "engine/log.h"
#include "engine/registry.h"

void FinalScene::Describe(engine::BehaviourInfo&) {}

void FinalScene::AddMask(float x, float y) {
    engine::Log::Info("Rect Start");
    if (InsideEatingRect(x, y)) {
        Require("eatingsound")->PlayAudio();
        Instantiate(Require("DepthMask"), {x, y, 0}, 0);
        engine::Log::Info("In To The Rect Start");
    }
    engine::Log::Info("Rect End");
}

CAKE_REGISTER_BEHAVIOUR(FinalScene);
