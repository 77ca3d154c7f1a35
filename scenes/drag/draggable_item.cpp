#include "scenes/drag/draggable_item.h"

#include <algorithm>
#include <cmath>

#include "engine/box_geometry.h"
#include "engine/camera.h"
#include "engine/pointer.h"
#include "shell/game_manager.h"

engine::Vec3 DraggableItem::PointerWorld() const { return engine::PointerWorld(GetInput(), screenPoint.z); }

void DraggableItem::Grab() { offset = Object().Position() - PointerWorld(); }

namespace {
// Keeps [centre - below, centre + above] inside [low, high]; centred when it cannot fit.
float Within(float centre, float below, float above, float low, float high) {
    if (high - low < below + above) return (low + high) / 2 + (below - above) / 2;
    return std::clamp(centre, low + below, high - above);
}
}  // namespace

engine::Vec3 DraggableItem::KeptInView(engine::Vec3 p) const {
    constexpr float kMargin = 0.1f;
    constexpr float kBannerStrip = 1.0f;  // the tallest banner along the bottom
    const float halfW = engine::Camera::kWidth / 2, halfH = engine::Camera::kHeight / 2;
    // How far the item reaches from its centre each way; a point when it has no box.
    const engine::Vec3 at = Object().Position();
    engine::Box reach{at.x, at.y, at.x, at.y};
    if (const engine::TriggerBox* box = Object().GetTriggerBox()) reach = engine::WorldBox(Object(), box->size, box->offset);
    return {Within(p.x, at.x - reach.minX, reach.maxX - at.x, -halfW + kMargin, halfW - kMargin),
            Within(p.y, at.y - reach.minY, reach.maxY - at.y, -halfH + kBannerStrip, halfH - kMargin), p.z};
}

void DraggableItem::OnPointerDrag() {
    const engine::Vec3 before = Object().Position();
    const engine::Vec3 p = KeptInView(PointerWorld() + offset);
    // The camera is orthographic, so the item's own z comes back unchanged; taking it as it
    // is keeps it exact rather than through the camera's depth and back.
    Object().SetPosition({p.x, p.y, before.z});
    if (engine::SceneObject* h = hint.Raw()) FollowWithHint(*h, {p.x - before.x, p.y - before.y});
    ActionMoveEvent.Fire();
}

// A still hint moves with the item. A hint that shows the way (its animator carries it from the
// item to the target) keeps its target: only the keys where it rests on the item, those equal
// to the track's first, move.
void DraggableItem::FollowWithHint(engine::SceneObject& h, engine::Vec2 by) {
    const engine::Vec3 at = h.LocalPosition();
    h.SetLocalPosition({at.x + by.x, at.y + by.y, at.z});
    engine::Animator* animator = h.GetAnimator();
    if (!animator) return;
    for (engine::AnimationTrack& track : animator->tracks) {
        const bool x = track.property == "x";
        if ((!x && track.property != "y") || track.keys.empty()) continue;
        const float rest = track.keys.front().second;
        for (auto& key : track.keys)
            if (std::fabs(key.second - rest) < 1e-4f) key.second += x ? by.x : by.y;
    }
}

void DraggableItem::RememberPlace() { GameManager::Instance().is_old_position = Object().Position(); }

void DraggableItem::PutBack() { Object().SetPosition(GameManager::Instance().is_old_position); }
