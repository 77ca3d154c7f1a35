/*
 * Keeps the tray filled and settles a topping's fate on release; droped, set by the cake's
 * trigger, decides both steps.
 */
#include "scenes/topping/drag_topping_1.h"

#include "engine/registry.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"

void Drag_Topping_1::Describe(engine::BehaviourInfo& info) { info.Field("droped", &Drag_Topping_1::droped); }

void Drag_Topping_1::OnEnable() { oldPosition = Object().LocalPosition(); }

void Drag_Topping_1::OnPointerDown() {
    // A topping already on the cake is only moved, so it leaves no copy. The copy is made before
    // the sorting order is raised for carrying.
    if (!droped) LeaveCopyInTray();
    Grab();
    Object().RequireSprite().order = kCarriedOrder;
}

// The copy wakes at the tray place, so it takes that place as its own.
void Drag_Topping_1::LeaveCopyInTray() {
    engine::SceneObject& self = Object();
    tempObj = Instantiate(Handle(), oldPosition, self.LocalRotation());
    tempObj->SetParent(self.Parent(), false);
    // oldPosition is relative to the tray's parent, so it is set again once the copy hangs there.
    tempObj->SetLocalPosition(oldPosition);
}

void Drag_Topping_1::OnPointerUp() {
    ActionUpEvent.Fire();
    if (droped) {
        Topping_Cake_Collider::LastItem = Handle();
        Topping_Main::menu_BarStatic->SetActive(true);
    } else {
        Destroy(Handle());
        Topping_Main::menu_BarStatic->SetActive(false);
    }
}

CAKE_REGISTER_BEHAVIOUR(Drag_Topping_1);
