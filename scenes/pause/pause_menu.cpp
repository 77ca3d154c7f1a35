/*
 * Two button operations that switch one panel on and off. The panel's own active flag is the whole
 * open-or-closed state, so nothing else has to be kept in step; the click is skipped where no
 * sound manager exists.
 */
#include "scenes/pause/pause_menu.h"

#include "engine/registry.h"
#include "shell/sound_manager.h"

void Pause_Menu::Describe(engine::BehaviourInfo& info) {
    info.Field("panel", &Pause_Menu::panel);
    info.Operation("Pause_Btn", &Pause_Menu::Pause_Btn);
    info.Operation("Resume_Btn", &Pause_Menu::Resume_Btn);
}

void Pause_Menu::Pause_Btn() {
    // Pressed again while open, it is no new pause moment.
    if (panel->ActiveSelf()) return;
    if (SoundManager* sounds = SoundManager::Instance.Raw()) sounds->playClick();
    panel->SetActive(true);
}

void Pause_Menu::Resume_Btn() {
    if (SoundManager* sounds = SoundManager::Instance.Raw()) sounds->playClick();
    panel->SetActive(false);
}

CAKE_REGISTER_BEHAVIOUR(Pause_Menu);
