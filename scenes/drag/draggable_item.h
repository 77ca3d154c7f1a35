#pragma once
#include <functional>
#include <vector>

#include "engine/behaviour.h"
#include "engine/math.h"
#include "engine/scene_object.h"

// A notification other behaviours can subscribe to. Nothing in the game subscribes yet, so
// firing one usually does nothing.
class DragHook {
public:
    using Handler = std::function<void()>;
    void Subscribe(Handler handler) { handlers_.push_back(std::move(handler)); }
    void Fire() const {
        for (const auto& h : handlers_) h();
    }
    size_t Subscribers() const { return handlers_.size(); }

private:
    std::vector<Handler> handlers_;
};

// What every draggable item shares: where the pointer grabbed it, and following the pointer
// while the press lasts. The whole item (its trigger box, which is its picture's size) stays
// on screen and above the banner strip, so a child can always see and reach it again, and the
// item's hint (when the scene gives it one) moves with it, so it never points at an empty
// place. Members say what a press and a release do besides; the engine only routes the
// pointer to an item whose trigger box it went down on.
class DraggableItem : public engine::Behaviour {
public:
    void OnPointerDrag() override;

    // Only the depth is read: pointer positions are taken this far in front of the camera.
    engine::Vec3 screenPoint;
    // Item minus pointer, in world coordinates, at the moment of the press.
    engine::Vec3 offset;

    // The hand or arrow that points at this item; empty when it has none.
    engine::ObjectHandle hint;

    // Where a dragged item may stand so that all of it shows: the screen, less a margin, above
    // the banner strip. An item too big for that is centred on what there is.
    engine::Vec3 KeptInView(engine::Vec3 p) const;

    DragHook ActionDownEvent;  // never fired
    DragHook ActionMoveEvent;  // after every drag step
    DragHook ActionUpEvent;    // on release

protected:
    // The pointer in world coordinates, at the depth of screenPoint.
    engine::Vec3 PointerWorld() const;
    // Step 1 of every press: remember the grab.
    void Grab();
    // Back to where the press found the item (GameManager::is_old_position), at once.
    void PutBack();
    // The members that return their item remember its place here on the press.
    void RememberPlace();

private:
    static void FollowWithHint(engine::SceneObject& hint, engine::Vec2 by);
};
