/*
 * Switches its object off once per behaviour instance; the flag is not stored, so a new instance
 * does it again.
 */
#include "scenes/menu/more_games.h"

#include "engine/registry.h"

void MoreGames::Describe(engine::BehaviourInfo&) {}

void MoreGames::OnEnable() {
    if (hidden_) return;
    hidden_ = true;
    Object().SetActive(false);
}

CAKE_REGISTER_BEHAVIOUR(MoreGames);
