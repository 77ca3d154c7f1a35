/*
 * Deactivates its object once; a latch lets later activations leave it visible.
 */
#include "shell/loading_screen.h"

#include "engine/registry.h"

void LoadingScreen::Describe(engine::BehaviourInfo&) {}

void LoadingScreen::OnEnable() {
    if (hidden_) return;
    hidden_ = true;
    Object().SetActive(false);
}

CAKE_REGISTER_BEHAVIOUR(LoadingScreen);
