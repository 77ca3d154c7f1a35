/*
 * Runs the behaviours' handlers and keeps the flags that decide which of them are due. awoken_ and
 * started_ let Awake and Start run once, while wasActive_ pairs each OnEnable with a later
 * OnDisable. A flag is changed before its handler is called, so a handler that comes back into
 * this class finds the new state and is not run twice. Removal and destruction only mark and
 * queue, and FlushQueued carries them out.
 */
#include "engine/lifecycle.h"

#include "engine/audio_output.h"
#include "engine/behaviour.h"
#include "engine/scene_graph.h"
#include "engine/world_internals.h"

namespace engine {

void Lifecycle::Wake(const std::vector<SceneObject*>& objects) {
    // Inactive objects wake on their first activation.
    std::vector<std::shared_ptr<Behaviour>> woken;
    for (auto* o : objects) {
        if (!o->ActiveInHierarchy()) continue;
        for (auto& b : o->behaviours_) {
            if (b->awoken_ || b->removed_) continue;
            b->awoken_ = true;
            // Shares ownership until Wake returns, so a behaviour woken here stays alive even if a
            // later handler causes it to be dropped.
            woken.push_back(b);
            RunHandler(*b, "Awake", [&] { b->Awake(); });
        }
    }
    // A second pass, so an OnEnable can rely on the Awake of the other active objects in the list.
    // Activity is asked again because an Awake may have switched an object off.
    for (auto* o : objects) {
        if (!o->ActiveInHierarchy()) continue;
        // Wake also runs when an object is switched on again, so these sounds and particles start
        // at every activation and not just the first.
        if (o->audio_ && o->audio_->playOnAwake) o->PlayAudio();
        if (o->particles_ && o->particles_->playOnAwake) o->PlayParticles();
        for (auto& b : o->behaviours_) {
            // wasActive_ is already set when an Awake above led to WakeBehaviour for this one; its
            // OnEnable must not run a second time.
            if (!b->awoken_ || b->wasActive_ || !b->IsActiveAndEnabled()) continue;
            b->wasActive_ = true;
            RunHandler(*b, "OnEnable", [&] { b->OnEnable(); });
        }
    }
}

void Lifecycle::WakeBehaviour(Behaviour& b) {
    if (!b.awoken_) {
        b.awoken_ = true;
        RunHandler(b, "Awake", [&] { b.Awake(); });
    }
    // Asked after Awake, which may have disabled the behaviour; it then gets no OnEnable until it
    // is enabled.
    if (!b.wasActive_ && b.IsActiveAndEnabled()) {
        b.wasActive_ = true;
        RunHandler(b, "OnEnable", [&] { b.OnEnable(); });
    }
}

void Lifecycle::ReleaseBehaviour(Behaviour& b) {
    if (b.wasActive_) {
        b.wasActive_ = false;
        RunHandler(b, "OnDisable", [&] { b.OnDisable(); });
    }
    // Comes after OnDisable, so sequences started in that handler end too, and runs even for a
    // behaviour that was not active.
    sequences_.StopAll(b);
}

void Lifecycle::OnActiveChanged(SceneObject& object, bool wasActive) {
    if (!object.live_) return;
    const bool now = object.ActiveInHierarchy();
    // Switching an object under an inactive parent changes nothing in the hierarchy: it was
    // inactive before and still is, so no handler runs.
    if (now == wasActive) return;
    std::vector<SceneObject*> all;
    SceneGraph::CollectSubtree(object, all);
    if (now) {
        Wake(all);
        return;
    }
    for (auto* o : all) {
        // A sound stops with its object, as a child expects when a thing disappears.
        if (o->audio_) world_.Audio().Stop(o->id_);
        for (auto& b : o->behaviours_) ReleaseBehaviour(*b);
    }
}

void Lifecycle::OnBehaviourEnabledChanged(Behaviour& b) {
    if (!b.object_ || !b.object_->live_) return;
    if (b.IsActiveAndEnabled()) WakeBehaviour(b);
    else if (b.wasActive_) {
        // Disabling just the behaviour leaves its sequences running, unlike ReleaseBehaviour,
        // which serves objects that go inactive.
        b.wasActive_ = false;
        RunHandler(b, "OnDisable", [&] { b.OnDisable(); });
    }
}

// Returns a list of its own with shared ownership, so handlers may add or drop objects and
// behaviours while RunStarts or RunUpdates walks it. What they add waits for the next call.
std::vector<std::shared_ptr<Behaviour>> Lifecycle::LiveBehaviours() const {
    std::vector<std::shared_ptr<Behaviour>> out;
    graph_.Scan([&](SceneObject& o) {
        for (auto& b : o.behaviours_) out.push_back(b);
    });
    return out;
}

void Lifecycle::RunStarts() {
    for (auto& b : LiveBehaviours()) {
        // A behaviour that is disabled now is passed over without being marked, so its Start comes
        // in the first later call that finds it active.
        if (b->started_ || !b->awoken_ || !b->IsActiveAndEnabled()) continue;
        b->started_ = true;
        RunHandler(*b, "Start", [&] { b->Start(); });
    }
}

void Lifecycle::RunUpdates() {
    for (auto& b : LiveBehaviours()) {
        // Nothing updates before its Start, so RunStarts must go before RunUpdates for a new
        // behaviour to update in the same frame.
        if (!b->started_ || !b->IsActiveAndEnabled()) continue;
        RunHandler(*b, "Update", [&] { b->Update(); });
    }
}

void Lifecycle::QueueRemoval(Behaviour& b) {
    if (b.removed_) return;
    b.removed_ = true;
    // A weak pointer, so waiting in the queue does not keep the behaviour alive; removed_ keeps it
    // from being queued twice.
    removalQueue_.push_back(b.weak_from_this());
}

void Lifecycle::QueueDestroy(const ObjectHandle& object) {
    if (SceneObject* o = object.Raw(); o && !o->destroyQueued_) {
        o->destroyQueued_ = true;
        destroyQueue_.push_back(object);
    }
}

void Lifecycle::DestroyNow(SceneObject& object) {
    std::vector<SceneObject*> all;
    SceneGraph::CollectSubtree(object, all);
    for (auto* o : all) {
        for (auto& b : o->behaviours_) {
            // One already marked removed gets no OnDisable here, but its sequences still end.
            if (b->wasActive_ && !b->removed_) {
                b->wasActive_ = false;
                RunHandler(*b, "OnDisable", [&] { b->OnDisable(); });
            }
            sequences_.StopAll(*b);
        }
        if (o->audio_) world_.Audio().Stop(o->id_);
        // Set after the object's own OnDisable handlers, which therefore still see it as live.
        o->destroyed_ = true;
        o->live_ = false;
    }
    // The parent's list may hold the last owning pointer, so this one keeps the object alive while
    // it is taken out.
    auto keep = object.shared_from_this();
    if (object.parent_) std::erase(object.parent_->children_, keep);
    else graph_.RemoveRoot(object);
}

bool Lifecycle::FlushQueued() {
    // Moved out first, so a removal queued by an OnDisable below waits for the next flush and
    // cannot disturb this loop.
    auto removals = std::move(removalQueue_);
    removalQueue_.clear();
    for (auto& weak : removals) {
        auto b = weak.lock();
        if (!b || !b->object_) continue;
        if (b->wasActive_) {
            b->wasActive_ = false;
            RunHandler(*b, "OnDisable", [&] { b->OnDisable(); });
        }
        sequences_.StopAll(*b);
        std::erase(b->object_->behaviours_, b);
    }
    // Taken only after the removals, so an object that their OnDisable queued for destruction
    // still goes in this flush.
    auto queue = std::move(destroyQueue_);
    destroyQueue_.clear();
    bool destroyed = false;
    for (auto& h : queue) {
        if (SceneObject* o = h.Raw()) {
            DestroyNow(*o);
            destroyed = true;
        }
    }
    return destroyed;
}

}  // namespace engine
