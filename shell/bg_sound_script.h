#pragma once
#include "engine/behaviour.h"

// Keeps the background-music object, and the track its audio source plays, alive for the
// whole run. Put it only in a scene that is entered once per run.
class BgSoundScript : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;

private:
    bool done_ = false;
};
