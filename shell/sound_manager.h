#pragma once
#include <cstdint>
#include <vector>

#include "engine/behaviour.h"
#include "engine/field_types.h"

class SoundManager : public engine::Behaviour {
public:
    // The scene's registered sound manager; callers use it without checking.
    static engine::Ref<SoundManager> Instance;

    static void Describe(engine::BehaviourInfo& info);

    void Awake() override;
    void OnEnable() override;

    void playClick();
    void partSound_();
    // 0 to 12 by the slot table; anything else is ignored.
    void PlayObjectsSounds(int32_t ObjIndex);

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
    bool controllerSet_ = false;
};
