/*
 * Runs the delay as a step sequence started in Awake, so waiting does not block the frames.
 */
#include "shell/splash_scene.h"

#include "engine/registry.h"

void Splash_Scene::Describe(engine::BehaviourInfo&) {}

void Splash_Scene::Awake() { StartSequence(ToMenu(), "ToMenu"); }

engine::StepSequence Splash_Scene::ToMenu() {
    co_await engine::Wait(3.0f);
    LoadScene("Main");
}

CAKE_REGISTER_BEHAVIOUR(Splash_Scene);
