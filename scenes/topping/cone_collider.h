#pragma once
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// On the cone's tip ("cone_tool_col"). Each cream spot (tag "cone_layer") the tip touches
// shows its cream and is counted once; the 25th spot of a colour completes its layer: the
// cone slides away and the finished layer shows. Each colour counts its own spots.
class Cone_Collider : public engine::Behaviour {
public:
    static constexpr int32_t kSpotsPerLayer = 25;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void OnTriggerEnter(engine::ObjectHandle other) override;
    // A colour was picked: its layer starts from no spots.
    void StartLayer();

    int32_t count = 0;  // spots of the colour being piped revealed so far
    engine::ComponentRef<engine::AudioSource> cone_s;

private:
    engine::StepSequence Reveal(engine::ObjectHandle spot);
    void CompleteLayer();
};
