/*
 * Plays keyframe tracks onto scene objects once per frame. The frame pass first ends spent
 * particle effects, then moves each running animator's clock, wraps or holds it at the length, and
 * writes the interpolated track values into the object.
 */
#include "engine/animators.h"

#include <algorithm>
#include <cmath>

#include "engine/scene_graph.h"

namespace engine {
namespace {
// Needs at least one key, which ApplyAnimator checks. Times outside the keys hold the nearest end
// value; keys (0, 0) and (2, 10) at time 0.5 give 2.5.
float ValueAt(const AnimationTrack& track, float time) {
    if (time <= track.keys.front().first) return track.keys.front().second;
    for (size_t i = 1; i < track.keys.size(); ++i) {
        const auto& [t0, v0] = track.keys[i - 1];
        const auto& [t1, v1] = track.keys[i];
        if (time <= t1) return t1 > t0 ? v0 + (v1 - v0) * std::clamp((time - t0) / (t1 - t0), 0.0f, 1.0f) : v1;
    }
    return track.keys.back().second;
}

// An unknown property name changes nothing, and neither does alpha on an object without a sprite.
void SetProperty(SceneObject& o, const std::string& property, float v) {
    if (property == "x") {
        Vec3 p = o.LocalPosition();
        o.SetLocalPosition({v, p.y, p.z});
    } else if (property == "y") {
        Vec3 p = o.LocalPosition();
        o.SetLocalPosition({p.x, v, p.z});
    } else if (property == "rotation") {
        o.SetLocalRotation(v);
    } else if (property == "scale") {
        o.SetLocalScale({v, v, v});
    } else if (property == "alpha") {
        if (Sprite* s = o.GetSprite()) s->color.a = v;
    }
}

void EndSpentParticles(SceneObject& o, double now) {
    ParticleEffect* p = o.GetParticleEffect();
    if (p && p->playing && !p->loop && now - p->startedAt > p->lifetime) p->playing = false;
}
}  // namespace

void ApplyAnimator(SceneObject& object, const Animator& a) {
    for (const auto& track : a.tracks)
        if (!track.keys.empty()) SetProperty(object, track.property, ValueAt(track, a.time));
}

void AdvanceAnimators(const SceneGraph& graph, float dt, double now) {
    graph.ForEach([&](SceneObject& o) {
        // Comes before the animator checks, so effects also end on inactive objects and on those
        // without an animator.
        EndSpentParticles(o, now);
        Animator* a = o.GetAnimator();
        if (!a || !a->enabled || !o.ActiveInHierarchy() || a->tracks.empty()) return;
        a->time += dt;
        // With length 1, time 1.25 loops to 0.25 or else stays at 1. A length of 0 or less lets
        // time run on.
        if (a->length > 0 && a->time > a->length) a->time = a->loop ? std::fmod(a->time, a->length) : a->length;
        ApplyAnimator(o, *a);
    });
}

}  // namespace engine
