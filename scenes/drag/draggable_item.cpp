#include "scenes/drag/draggable_item.h"

#include "engine/pointer.h"
#include "shell/game_manager.h"

engine::Vec3 DraggableItem::PointerWorld() const { return engine::PointerWorld(GetInput(), screenPoint.z); }

void DraggableItem::Grab() { offset = Object().Position() - PointerWorld(); }

void DraggableItem::OnPointerDrag() {
    const engine::Vec3 p = PointerWorld() + offset;
    // The camera is orthographic, so the item's own z comes back unchanged; taking it as it
    // is keeps it exact rather than through the camera's depth and back.
    Object().SetPosition({p.x, p.y, Object().Position().z});
    ActionMoveEvent.Fire();
}

void DraggableItem::RememberPlace() { GameManager::Instance().is_old_position = Object().Position(); }

void DraggableItem::PutBack() { Object().SetPosition(GameManager::Instance().is_old_position); }
