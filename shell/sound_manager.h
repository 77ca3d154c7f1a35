#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"
#include "shell/idle_hints.h"

class SoundManager : public engine::Behaviour {
public:
    // The scene's registered sound manager; callers use it without checking.
    static engine::Ref<SoundManager> Instance;

    static void Describe(engine::BehaviourInfo& info);

    void Awake() override;
    void OnEnable() override;
    // The scene's spoken lines: hints as they show and come back, the voice and the music.
    void Update() override;

    void playClick();
    void partSound_();
    // 0 to 12 by the slot table; anything else is ignored. 12, "yummy", is said in the
    // language of the voice (yummy_<language>), and is silent in one without a voice.
    void PlayObjectsSounds(int32_t ObjIndex);
    // Says a line of the scene's table (assets/voice/<scene file>.json) on the voice. False
    // when the table has no such line or the voice stays silent (see shell/voice.h); a line
    // asked for under a panel or a loading screen is said when that goes.
    bool SayLine(const std::string& key);
    // The scene's lines and its hints; null when the scene has no table.
    const shell::HintWatcher* Hints() const { return hints_.get(); }

    std::vector<engine::SoundId> partSound;
    std::vector<engine::SoundId> clickSound;
    engine::ComponentRef<engine::AudioSource> Controller;  // the one source every clip plays on
    engine::SoundId open_dish;
    engine::SoundId zoom;
    engine::SoundId Lamp;
    engine::SoundId FlightSchedule;
    engine::SoundId CoffeePour;
    engine::SoundId walkThrougSound;
    engine::SoundId BagError;
    engine::SoundId PhotoClick;
    engine::SoundId flush;
    engine::SoundId Cabin;
    engine::SoundId _click;
    engine::SoundId OxygenClick;
    engine::SoundId yummy;

private:
    void PlayRandom(const std::vector<engine::SoundId>& clips, const char* what);
    void PlayOn(const engine::SoundId& clip);
    void PlayYummy();
    void LoadLines();
    bool controllerSet_ = false;
    std::shared_ptr<shell::HintWatcher> hints_;  // shared by a copy, which removes itself
};
