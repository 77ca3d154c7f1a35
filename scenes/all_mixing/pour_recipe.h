#pragma once
#include <array>
#include <optional>
#include <vector>

#include "engine/easing.h"
#include "engine/field_types.h"
#include "scenes/all_mixing/crush_all_mixing_coll.h"

// How the bowl takes one ingredient: the item comes over the bowl, pours, goes back, and the
// next item comes into reach. Positions are in the item's parent's coordinates.
struct PourRecipe {
    using Sound = engine::ComponentRef<engine::AudioSource> Crush_All_Mixing_Coll::*;
    using Object = engine::ObjectHandle Crush_All_Mixing_Coll::*;

    const char* item;

    // Arrival: sprites hidden and an object sound after the part sound.
    std::vector<const char*> hide;
    std::optional<int> arrivalSound;

    // Take: over the bowl and tilted, both in 1 s.
    float takeX, takeY, tilt;
    engine::Ease tiltEase;

    // Pour by a shaker: an animation stands in for the item while it shakes.
    struct Shaker {
        Sound sound;
        Object animation;
        Object inTheBowl;
    };
    // Pour by a stream: a layer grows in the bowl while it runs.
    struct Stream {
        Sound sound;
        const char* particles;
        const char* layer;
        float layerScale;
        std::optional<int> endSound;
        float after;  // wait once the stream has stopped
    };
    std::optional<Shaker> shaker;
    std::optional<Stream> stream;

    // Put back: upright, then home. The move may come with the tilt (no wait before it).
    float waitBeforeHome;
    float homeX;
    std::optional<float> homeY;
    float waitAfterHome;

    // Bring the next item.
    struct Next {
        const char* item;
        float x, y, seconds;
        std::vector<const char*> showAtOnce;
        float wait;
        std::vector<const char*> showAfter;
    } next;
};

// Salt, sugar, flour, vanilla, juice: the order the bowl tests them in.
extern const std::array<PourRecipe, 5> kPourRecipes;
