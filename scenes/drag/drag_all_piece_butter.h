#pragma once
#include "scenes/drag/draggable_item.h"

// A butter piece: shrinks while carried, and on release jumps back and grows to full size.
class Drag_All_Piece_Butter : public DraggableItem {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;
    void OnPointerUp() override;
};
