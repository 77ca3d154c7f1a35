#include "engine/triggers.h"

#include <algorithm>

#include "engine/behaviour.h"
#include "engine/box_geometry.h"
#include "engine/scene_graph.h"

namespace engine {
namespace {
// A pair of objects by their ids, the smaller first: sorting by key orders pairs oldest first.
unsigned long long PairKey(unsigned long a, unsigned long b) {
    if (a > b) std::swap(a, b);
    return (static_cast<unsigned long long>(a) << 32) ^ b;
}

// The box is there and on, and its object is in play.
bool TakesPart(const SceneObject& o) {
    const TriggerBox* t = o.GetTriggerBox();
    return t && t->enabled && o.ActiveInHierarchy() && !o.DestroyQueued();
}

void Tell(const ObjectHandle& self, const ObjectHandle& other, bool enter) {
    SceneObject* o = self.Raw();
    // An earlier handler of this frame may have switched it off.
    if (!o || !o->ActiveInHierarchy()) return;
    auto behaviours = o->Behaviours();
    for (auto& b : behaviours) {
        if (!b->IsActiveAndEnabled()) continue;
        if (enter) RunHandler(*b, "OnTriggerEnter", [&] { b->OnTriggerEnter(other); });
        else RunHandler(*b, "OnTriggerExit", [&] { b->OnTriggerExit(other); });
    }
}
}  // namespace

std::vector<Triggers::Overlap> Triggers::FindOverlaps() const {
    struct Entry {
        SceneObject* object;
        Box box;
    };
    std::vector<Entry> boxes;
    graph_.Scan([&](SceneObject& o) {
        if (TakesPart(o)) boxes.push_back({&o, WorldBox(o, o.GetTriggerBox()->size, o.GetTriggerBox()->offset)});
    });
    // Sort and sweep along x.
    std::sort(boxes.begin(), boxes.end(), [](const Entry& a, const Entry& b) { return a.box.minX < b.box.minX; });
    std::vector<Overlap> found;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const Entry& a = boxes[i];
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const Entry& b = boxes[j];
            if (b.box.minX > a.box.maxX) break;
            if (b.box.minY > a.box.maxY || b.box.maxY < a.box.minY) continue;
            found.push_back({PairKey(a.object->Id(), b.object->Id()), a.object, b.object});
        }
    }
    std::sort(found.begin(), found.end(), [](const Overlap& x, const Overlap& y) { return x.key < y.key; });
    return found;
}

void Triggers::Update() {
    const std::vector<Overlap> now = FindOverlaps();
    const auto overlapsNow = [&](unsigned long long k) {
        auto it = std::lower_bound(now.begin(), now.end(), k, [](const Overlap& o, unsigned long long v) { return o.key < v; });
        return it != now.end() && it->key == k;
    };
    // Only boxes that both still take part and came apart leave; a pair whose box was switched
    // off, removed, deactivated or destroyed just ends.
    std::vector<Pair> ended;
    std::erase_if(pairs_, [&](Pair& p) {
        if (overlapsNow(PairKey(p.ida, p.idb))) return false;
        SceneObject* a = p.a.Raw();
        SceneObject* b = p.b.Raw();
        if (a && b && TakesPart(*a) && TakesPart(*b)) ended.push_back(std::move(p));
        return true;
    });
    // New pairs, oldest objects first (the order of their keys).
    std::vector<Pair> begun;
    for (const auto& o : now) {
        if (std::binary_search(pairKeys_.begin(), pairKeys_.end(), o.key)) continue;
        SceneObject* first = o.a->Id() < o.b->Id() ? o.a : o.b;
        SceneObject* second = first == o.a ? o.b : o.a;
        begun.push_back({ObjectHandle(first), ObjectHandle(second), first->Id(), second->Id()});
    }
    pairKeys_.clear();
    for (const auto& o : now) pairKeys_.push_back(o.key);
    pairs_.insert(pairs_.end(), begun.begin(), begun.end());

    for (auto& p : ended) {
        Tell(p.a, p.b, false);
        Tell(p.b, p.a, false);
    }
    for (auto& p : begun) {
        Tell(p.a, p.b, true);
        Tell(p.b, p.a, true);
    }
}

}  // namespace engine
