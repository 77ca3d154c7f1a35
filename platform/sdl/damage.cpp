/*
 * Keeps a short list of boxes to redraw, no two of them overlapping. Add cuts a box to the bounds,
 * then merges it with those it meets. Area can therefore sum the boxes without counting a pixel
 * twice.
 */
#include "platform/sdl/damage.h"

#include <algorithm>

namespace platform::sdl {
namespace {
using Box = Damage::Box;

bool Overlap(const Box& a, const Box& b) {
    // Boxes that only share an edge stay apart: x 0 with w 10 does not overlap x 10.
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Box Union(const Box& a, const Box& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}
}  // namespace

void Damage::Add(Box box) {
    const int x0 = std::max(box.x, bounds_.x), y0 = std::max(box.y, bounds_.y);
    const int x1 = std::min(box.x + box.w, bounds_.x + bounds_.w), y1 = std::min(box.y + box.h, bounds_.y + bounds_.h);
    if (x1 <= x0 || y1 <= y0) return;
    box = {x0, y0, x1 - x0, y1 - y0};
    // Swallow every box this one overlaps (the union may reach further ones: go round again).
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes_.size(); ++i)
            if (Overlap(boxes_[i], box)) {
                // Merging {0,0,10,2} with {0,0,2,10} gives {0,0,10,10}, which now meets {5,5,2,2}
                // though neither did.
                box = Union(boxes_[i], box);
                boxes_.erase(boxes_.begin() + static_cast<std::ptrdiff_t>(i));
                merged = true;
                break;
            }
    }
    boxes_.push_back(box);
    if (boxes_.size() > kMaxBoxes) {
        Box all = boxes_[0];
        for (const Box& b : boxes_) all = Union(all, b);
        boxes_.assign(1, all);
    }
}

int64_t Damage::Area() const {
    int64_t area = 0;
    for (const Box& b : boxes_) area += static_cast<int64_t>(b.w) * b.h;
    return area;
}

}  // namespace platform::sdl
