#pragma once
#include "scenes/drag/draggable_item.h"

// The plain draggable item: follows the pointer and jumps back to where it was picked up
// when let go. Whether it was delivered is for the target's own trigger behaviour to say.
class Drag1 : public DraggableItem {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;
    void OnPointerUp() override;
};
