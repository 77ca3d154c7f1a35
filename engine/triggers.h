#pragma once
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class SceneGraph;

// The pairs of touching trigger boxes and their enter and leave events (the rules are at
// TriggerBox in components.h).
class Triggers {
public:
    explicit Triggers(const SceneGraph& graph) : graph_(graph) {}

    // Frame phase: ends the pairs that no longer touch, begins the new ones, then tells the
    // behaviours, leaves before entries, each in the order the pairs began (the older object of
    // a pair hears first).
    void Update();

private:
    struct Pair {
        ObjectHandle a, b;
        unsigned long ida, idb;
    };
    struct Overlap {
        unsigned long long key;
        SceneObject* a;
        SceneObject* b;
    };
    // Every pair of touching boxes this frame, sorted by key.
    std::vector<Overlap> FindOverlaps() const;

    const SceneGraph& graph_;
    std::vector<Pair> pairs_;                   // in the order they began
    std::vector<unsigned long long> pairKeys_;  // sorted keys of pairs_
};

}  // namespace engine
