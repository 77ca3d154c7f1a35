#pragma once
#include <cstdint>

#include "engine/behaviour.h"
#include "scenes/drag/draggable_item.h"

// A tap-to-eat surface: each press asks its FinalScene (`fsScript`) for a mark at the finger.
// `offset` keeps the world point of the last tap.
class EatScript : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;

    engine::Vec3 screenPoint;  // only its depth is read
    engine::Vec3 offset;
    DragHook ActionDownEvent;
    DragHook ActionMoveEvent;  // never fired
    DragHook ActionUpEvent;    // never fired
    int32_t i = 0;
    engine::ObjectHandle fsScript;  // the object with the FinalScene
};
