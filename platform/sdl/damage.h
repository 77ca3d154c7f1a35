#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::sdl {

// The parts of the view a frame must draw again: a few boxes, each the union of the changed
// pictures' old and new boxes that overlap it. Too many boxes become one.
class Damage {
public:
    struct Box {
        int x = 0, y = 0, w = 0, h = 0;
        friend bool operator==(const Box&, const Box&) = default;
    };
    static constexpr size_t kMaxBoxes = 6;

    Damage() = default;
    void Reset(Box bounds) {
        bounds_ = bounds;
        boxes_.clear();
    }
    // Cut to the bounds; nothing when empty.
    void Add(Box box);
    const std::vector<Box>& Boxes() const { return boxes_; }
    int64_t Area() const;

private:
    Box bounds_;
    std::vector<Box> boxes_;
};

}  // namespace platform::sdl
