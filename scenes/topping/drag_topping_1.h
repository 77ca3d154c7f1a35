#pragma once
#include "engine/field_types.h"
#include "scenes/drag/draggable_item.h"

// A topping of the side menu. Grabbed in the tray it leaves a copy of itself in its place, so
// the tray never runs empty, and is carried above the tray at sorting order 21. Released
// over the cake it stays there and the edit bar comes up for it; released anywhere else it
// is thrown away. Whether it is over the cake is for Topping_Cake_Collider to say (`droped`).
class Drag_Topping_1 : public DraggableItem {
public:
    static constexpr int kCarriedOrder = 21;

    static void Describe(engine::BehaviourInfo& info);
    void OnEnable() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

    engine::Vec3 oldPosition;  // its local place in the tray
    bool droped = false;       // over the cake
    engine::ObjectHandle tempObj;  // the copy left in the tray at the last grab

private:
    void LeaveCopyInTray();
};
