#pragma once
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace engine {

class SceneObject;

enum class MaskInteraction { None, VisibleInsideMask, VisibleOutsideMask };

// A picture drawn at the object's world transform. `art` is an asset id (a file in
// assets/art without its extension); the natural size comes from the picture.
struct Sprite {
    std::string art;
    Color color;
    bool visible = true;
    bool flipX = false;
    bool flipY = false;
    int order = 0;
    MaskInteraction mask = MaskInteraction::None;
};

// A shape that cuts or reveals masked sprites; the shape is the picture's opaque area. It acts
// only on sprites whose sorting order lies in [minOrder, maxOrder], so masks meant for one
// group of sprites (cream spots, bite marks) leave the others whole.
struct SpriteMask {
    std::string art;
    bool enabled = true;
    int minOrder = std::numeric_limits<int>::min();
    int maxOrder = std::numeric_limits<int>::max();
    bool Affects(int order) const { return order >= minOrder && order <= maxOrder; }
};

// An axis-aligned box in world units, centred on the object plus `offset`, scaled by the
// object's world scale.
//
// A box takes part while it is there and enabled and its object is active in the hierarchy and
// not destroyed (nor queued for it). Each frame's trigger phase compares the boxes that take
// part, as they stand at that moment, with the pairs that touched before:
//  - two boxes that begin to touch: OnTriggerEnter on both objects, also when one of them was
//    just switched on, added or activated over the other;
//  - two boxes that both still take part and no longer touch (moved or resized apart):
//    OnTriggerExit on both;
//  - a pair that ends because a box stopped taking part (switched off, removed with
//    RemoveTriggerBox, its object deactivated or destroyed, a scene load) ends without an
//    event on either side. The step that switches a box off is done with that pairing; a leave
//    event would run leave handlers (a sound, hiding a bar) for nothing the child did.
// A change undone before the trigger phase (off and on again in one frame) changes nothing.
struct TriggerBox {
    Vec2 size{1, 1};
    Vec2 offset;
    bool enabled = true;
};

// Particles are computed from the time since Play, so any renderer can draw them
// without keeping per-particle state.
struct ParticleEffect {
    std::string art = "sparkle";
    int count = 12;
    float lifetime = 0.8f;
    float speed = 3.0f;
    float gravity = -4.0f;
    float size = 0.3f;
    Color color;
    int order = 50;
    bool loop = false;
    bool playOnAwake = false;

    bool playing = false;
    double startedAt = 0;
    int timesPlayed = 0;
};

class AudioOutput;

struct AudioSource {
    std::string clip;
    bool loop = false;
    float volume = 1.0f;
    bool playOnAwake = false;
};

// Keyframed animation of the object's own properties. Tracks: "x", "y", "rotation",
// "scale", "alpha"; values are interpolated linearly between keys.
struct AnimationTrack {
    std::string property;
    std::vector<std::pair<float, float>> keys;  // (time, value), times ascending
};

struct Animator {
    std::vector<AnimationTrack> tracks;
    float length = 1.0f;
    bool loop = true;
    bool enabled = true;
    float time = 0;
};

enum class FillMethod { Horizontal, Vertical, Radial };

struct UiImage {
    std::string art;
    Color color;
    float fillAmount = 1.0f;
    FillMethod fill = FillMethod::Horizontal;
    int order = 100;
    Vec2 size{1, 1};  // world units
};

enum class TextAlign { Left, Center, Right };

struct UiText {
    std::string text;
    float size = 0.5f;  // letter height in world units
    // Width of the text's box in world units: a longer line is cut to fit, ending in "…".
    // 0: no box (lines are still cut at a few thousand pixels).
    float maxWidth = 0;
    bool underline = false;  // a link: the line under it is as long as the text in every language
    Color color{0.42f, 0.27f, 0.19f, 1};
    TextAlign align = TextAlign::Center;
    int order = 110;
};

// A tap target bound to an operation of a behaviour (by class and operation name). It fires
// when the pointer is released over the button it went down on.
struct Button {
    std::string behaviourClass;
    std::string target;  // object carrying the behaviour; empty means this object
    std::string operation;
    std::optional<int> argument;
    Vec2 size{1, 1};
    bool enabled = true;
};

// A vertical scrolling list. Its first child is the content; the content's active children are
// the rows, laid out top-down every frame, `rowHeight` apart. A finger drag inside `size`, or the
// mouse wheel over it, scrolls; a drag longer than a tap cancels the press of a button in a row.
// Renderers draw what is under the object only inside `size`.
struct ScrollView {
    Vec2 size{6, 6};
    float rowHeight = 1.5f;
    float offset = 0;  // how far the content is scrolled up, in world units
    bool enabled = true;
};

}  // namespace engine
