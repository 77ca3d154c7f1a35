/*
 * Runs the settings panel as a thin view over the shell's switches and language. Opening goes
 * through the grown-up question, and the panel appears only from its callback. Each toggle writes
 * the new state to the shell first and then calls ShowSwitches, which reads everything back, so
 * the pictures follow the shell and no second copy of the state is held here.
 */
#include "scenes/menu/grown_ups_settings.h"

#include "engine/registry.h"
#include "engine/world.h"
#include "shell/grown_ups_gate.h"
#include "shell/language.h"
#include "shell/sound_switches.h"

void GrownUpsSettings::Describe(engine::BehaviourInfo& info) {
    info.Field("panel", &GrownUpsSettings::panel);
    info.Field("musicSwitch", &GrownUpsSettings::musicSwitch);
    info.Field("soundsSwitch", &GrownUpsSettings::soundsSwitch);
    info.Field("voiceSwitch", &GrownUpsSettings::voiceSwitch);
    info.Field("languageName", &GrownUpsSettings::languageName);
    info.Operation("Open", &GrownUpsSettings::Open);
    info.Operation("ToggleMusic", &GrownUpsSettings::ToggleMusic);
    info.Operation("ToggleSounds", &GrownUpsSettings::ToggleSounds);
    info.Operation("ToggleVoice", &GrownUpsSettings::ToggleVoice);
    info.Operation("NextLanguage", &GrownUpsSettings::NextLanguage);
    info.Operation("Close", &GrownUpsSettings::Close);
}

void GrownUpsSettings::Start() { ShowSwitches(); }

void GrownUpsSettings::Open() {
    // The callback may run after this behaviour has gone, so it captures a Ref and tests Raw()
    // instead of capturing the bare pointer.
    engine::Ref<GrownUpsSettings> self(this);
    shell::AskGrownUp(GetWorld(), [self] {
        if (GrownUpsSettings* s = self.Raw(); s && s->panel) {
            // Refreshed before the panel is shown, so it never appears with outdated switches.
            s->ShowSwitches();
            s->panel->SetActive(true);
        }
    });
}

void GrownUpsSettings::ToggleMusic() {
    shell::SetMusicOn(GetWorld(), !shell::MusicOn());
    ShowSwitches();
}

void GrownUpsSettings::ToggleSounds() {
    shell::SetSoundsOn(GetWorld(), !shell::SoundsOn());
    ShowSwitches();
}

void GrownUpsSettings::ToggleVoice() {
    shell::SetVoiceOn(GetWorld(), !shell::VoiceOn());
    ShowSwitches();
}

namespace {
// Where the language in use stands in the settings' cycle (English when it is none of them).
size_t CurrentLanguageAt() {
    const auto languages = shell::Languages();
    for (size_t at = 0; at < languages.size(); ++at)
        if (shell::CurrentLanguage() == languages[at].code) return at;
    return 0;
}
}  // namespace

void GrownUpsSettings::NextLanguage() {
    const auto languages = shell::Languages();
    // The remainder wraps the cycle: with three languages, place 2 gives (2 + 1) % 3 = 0. A
    // current language outside the list counts as place 0, so the next one is place 1. The list
    // must not be empty.
    shell::StoreLanguage(languages[(CurrentLanguageAt() + 1) % languages.size()].code);
    ShowSwitches();
}

void GrownUpsSettings::Close() {
    // Nothing to store or undo here, as each toggle has already taken effect.
    if (panel) panel->SetActive(false);
}

void GrownUpsSettings::ShowSwitches() {
    // A handle left empty is skipped, so a panel may lack any of these parts.
    if (musicSwitch) musicSwitch->RequireSprite().art = shell::MusicOn() ? "switch_on" : "switch_off";
    if (soundsSwitch) soundsSwitch->RequireSprite().art = shell::SoundsOn() ? "switch_on" : "switch_off";
    if (voiceSwitch) voiceSwitch->RequireSprite().art = shell::VoiceOn() ? "switch_on" : "switch_off";
    if (languageName) languageName->RequireUiText().text = shell::Languages()[CurrentLanguageAt()].name;
}

CAKE_REGISTER_BEHAVIOUR(GrownUpsSettings);
