#pragma once
#include "engine/behaviour.h"

// The grown-ups' settings: a small grey gear on the menu opens, past the grown-ups' gate, a
// panel with three switches, music, sounds and voice (see shell/sound_switches.h), and the
// language, shown by its own name and changed by a tap to the next one (shell/language.h). The
// behaviour sits on the gear; the panel is a modal object of the scene, hidden until opened.
class GrownUpsSettings : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    void Open();          // the gear: asks a grown-up first
    void ToggleMusic();   // the music switch
    void ToggleSounds();  // the sounds switch
    void ToggleVoice();   // the voice switch: the spoken lines
    void NextLanguage();  // the language key: the next language, stored and used at once
    void Close();         // the close button, or a tap beside the card

    engine::ObjectHandle panel;         // the settings panel, inactive at start
    engine::ObjectHandle musicSwitch;   // sprites showing switch_on or switch_off
    engine::ObjectHandle soundsSwitch;
    engine::ObjectHandle voiceSwitch;
    engine::ObjectHandle languageName;  // a text: the language in use, in itself ("Italiano")

private:
    void ShowSwitches();
};
