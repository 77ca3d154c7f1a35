#pragma once
#include <cstdint>

#include "engine/behaviour.h"
#include "engine/field_types.h"

// On the cone's tip ("cone_tool_col"). Each cream spot (tag "cone_layer") the tip touches
// shows its cream and is counted once; the 25th spot completes the layer: the cone slides
// away and the finished layer shows. The count runs on across colour changes.
class Cone_Collider : public engine::Behaviour {
public:
    static constexpr int32_t kSpotsPerLayer = 25;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void OnTriggerEnter(engine::ObjectHandle other) override;

    int32_t count = 0;  // spots revealed since the last completed layer
    engine::ComponentRef<engine::AudioSource> cone_s;

private:
    engine::StepSequence Reveal(engine::ObjectHandle spot);
    void CompleteLayer();
};
