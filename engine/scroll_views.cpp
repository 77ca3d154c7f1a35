/*
 * Finds the scroll view under the pointer and turns drags and wheel notches into its offset. Press
 * stores the view, grab point and starting offset that Drag works from. Drag and Wheel write the
 * offset unclamped; LayOut limits it and moves the content.
 */
#include "engine/scroll_views.h"

#include <algorithm>
#include <cmath>

#include "engine/box_geometry.h"
#include "engine/scene_graph.h"

namespace engine {

ObjectHandle ScrollViews::PickAt(Vec2 point, const SceneObject* within) const {
    SceneObject* found = nullptr;
    graph_.Scan([&](SceneObject& o) {
        const ScrollView* sv = o.GetScrollView();
        if (within && !o.IsWithin(*within)) return;
        // Later matches overwrite earlier ones, so the last in scan order wins.
        if (sv && sv->enabled && o.ActiveInHierarchy() && Contains(WorldBox(o, sv->size), point)) found = &o;
    });
    return ObjectHandle(found);
}

void ScrollViews::Press(Vec2 at, const SceneObject* within) {
    pressed_ = PickAt(at, within);
    grab_ = at;
    dragging_ = false;
    if (SceneObject* sv = pressed_.Raw()) startOffset_ = sv->GetScrollView()->offset;
}

bool ScrollViews::Drag(Vec2 at) {
    SceneObject* o = pressed_.Raw();
    ScrollView* sv = o ? o->GetScrollView() : nullptr;
    if (!sv) return false;
    const float dy = at.y - grab_.y;
    // A move of 0.1 is still a tap. Once dragging, coming back near the grab point does not end
    // the drag.
    if (!dragging_ && std::fabs(dy) < kTapSlop) return false;
    dragging_ = true;
    sv->offset = startOffset_ + dy;
    return true;
}

void ScrollViews::Wheel(Vec2 at, float notches, const SceneObject* within) {
    if (notches == 0) return;
    if (SceneObject* o = PickAt(at, within).Raw()) o->GetScrollView()->offset -= notches * kWheelStep;
}

void ScrollViews::LayOut() {
    graph_.Scan([&](SceneObject& o) {
        ScrollView* sv = o.GetScrollView();
        if (!sv || o.Children().empty()) return;
        SceneObject& content = *o.Children().front();
        int rows = 0;
        const float top = sv->size.y / 2;
        for (auto& row : content.Children()) {
            if (!row->ActiveSelf()) continue;
            const Vec3 p = row->LocalPosition();
            // Row centres: height 4 and rowHeight 1 give 1.5, then 0.5. Inactive rows leave no
            // gap.
            row->SetLocalPosition({p.x, top - sv->rowHeight * (rows + 0.5f), p.z});
            ++rows;
        }
        // Ten rows of 1 in a height of 4 allow 6. The floor of 0 keeps the clamp's bounds in order
        // when the rows fit.
        const float most = std::max(0.0f, rows * sv->rowHeight - sv->size.y);
        sv->offset = std::clamp(sv->offset, 0.0f, most);
        const Vec3 c = content.LocalPosition();
        content.SetLocalPosition({c.x, sv->offset, c.z});
    });
}

}  // namespace engine
