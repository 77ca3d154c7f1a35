#pragma once
#include "scenes/drag/draggable_item.h"

// The cream cone: it follows the finger while pressed and springs back to where it was
// grabbed when let go. While the cone itself ("cone_tool") is held, the hand over it shows.
class Drag_Topping_2 : public DraggableItem {
public:
    static void Describe(engine::BehaviourInfo& info);
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    void ShowHand(bool visible) const;
};
