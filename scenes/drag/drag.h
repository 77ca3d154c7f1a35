#pragma once
#include "scenes/drag/draggable_item.h"

// A tool that stays where it is let go. The two spoons turn upright in the hand.
class Drag : public DraggableItem {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;
    void OnPointerUp() override;
};
