#include "scenes/drag/drag_all_piece_butter.h"

#include "engine/registry.h"
#include "engine/world.h"

namespace {
constexpr float kCarriedScale = 0.4f;
constexpr float kScaleTime = 0.3f;

void ScaleTo(DraggableItem& item, float k) {
    engine::SceneObject& o = item.Object();
    item.GetWorld().GetTweens()
        .Scale(item.Handle(), {k, k, o.LocalScale().z})
        .Time(kScaleTime)
        .Ease(engine::Ease::InBounce);
}
}  // namespace

void Drag_All_Piece_Butter::Describe(engine::BehaviourInfo&) {}

void Drag_All_Piece_Butter::OnPointerDown() {
    Grab();
    RememberPlace();
    ScaleTo(*this, kCarriedScale);
}

void Drag_All_Piece_Butter::OnPointerUp() {
    PutBack();
    // Full size whatever the scene gave it: the piece may have been smaller on the board.
    ScaleTo(*this, 1.0f);
    ActionUpEvent.Fire();
}

CAKE_REGISTER_BEHAVIOUR(Drag_All_Piece_Butter);
