#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/damage.h"

namespace engine {
class SceneObject;
}

namespace platform::sdl {

struct RenderView;
struct StackItem;
class DrawStack;
class ItemDrawer;
class SceneArt;
class SdlToasts;

// Decides what changed: a hash of what each item shows and where, how many frames each place
// of the stack has shown the same picture, whether the frame as a whole differs from another,
// and the boxes of the view a frame must draw again since the window's last frame.
class FrameChanges {
public:
    // Hashes this frame's items (filling in each item's hash) and what is not a picture of
    // its own (the output size, view, masks and toast).
    void Hash(DrawStack& stack, const RenderView& view, const SceneArt& art, const SdlToasts* toasts, double now,
              int outputW, int outputH);
    uint64_t FrameHash() const { return frameHash_; }
    // Frames in a row item i of this frame has been the same picture.
    int Settled(size_t i) const { return previousStable_[i]; }

    // Where every item lies now (filling in each item's box) and what changed since the last
    // window frame `number - 1`; true when only those boxes need drawing again.
    bool FindDamage(DrawStack& stack, const RenderView& view, ItemDrawer& items, long number);
    Damage& Damaged() { return damage_; }
    // Nothing the window showed is known any more.
    void Reset() { placed_.clear(); }

private:
    uint64_t ItemHash(const StackItem& item, const SceneArt& art, double now) const;
    uint64_t ExtrasHash(const DrawStack& stack, const RenderView& view, const SceneArt& art,
                        const SdlToasts* toasts) const;
    void CountStable(const DrawStack& stack);
    void PlaceItems(DrawStack& stack, const RenderView& view, ItemDrawer& items, long number);

    std::vector<engine::SceneObject*> previousObjects_;
    std::vector<uint64_t> previousHashes_;
    std::vector<int> stable_, previousStable_;
    uint64_t frameHash_ = 0;
    uint64_t extrasHash_ = 0;    // this frame's view, masks and toast
    uint64_t screenExtras_ = 0;  // the same as last drawn into the window
    long lastWindowFrame_ = -1;
    // Where each picture of the window's frame lay, by ArtSlot key.
    struct Placed {
        uint64_t hash;
        Damage::Box box;
        long frame;
    };
    std::unordered_map<const void*, Placed> placed_;
    Damage damage_;
};

}  // namespace platform::sdl
