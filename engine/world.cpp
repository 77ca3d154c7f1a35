/*
 * Drives the engine frame by frame and replaces scenes. Step sets the clock, then walks a fixed
 * table of phases, each handing over to a subsystem that the world owns. LoadScene only notes a
 * name for the last phase, while OpenScene builds at once; both end in CommitScene, which clears
 * out the old objects before the new ones wake.
 */
#include "engine/world.h"

#include <algorithm>
#include <exception>

#include "engine/animators.h"
#include "engine/behaviour.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/messages.h"
#include "engine/scene_library.h"

namespace engine {

// The sequences read the clock through callbacks, so they see the current time and frame rather
// than copies from construction.
World::World()
    : random_(std::random_device{}()),
      sequences_([this] { return time_; }, [this] { return frame_; }),
      graph_(*this),
      lifecycle_(*this, graph_, sequences_),
      scrolls_(graph_),
      router_(input_, graph_, scrolls_),
      triggers_(graph_) {}

World::~World() {
    // Sequences refer to behaviours; end them before the objects go.
    for (auto& b : lifecycle_.LiveBehaviours()) sequences_.StopAll(*b);
    tweens_.Clear();
}

// Keeps one failing handler from stopping the rest of the frame. Only exceptions derived from
// std::exception are caught.
void World::Guard(Behaviour& behaviour, const char* handler, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        std::string where = std::string("in ") + handler + " of " + behaviour.ClassName();
        if (behaviour.object_) where += " on " + behaviour.object_->Describe();
        Log::Exception(e.what(), where);
    }
}

// The table is static, so the returned span stays valid. Its order is the frame's order: moving an
// entry changes which changes later phases see.
std::span<const World::FramePhase> World::FramePhases() {
    static const FramePhase phases[] = {
        {"handed-back work", [](World& w) { if (w.queue_) w.queue_->Drain(); }},
        {"starts", [](World& w) { w.lifecycle_.RunStarts(); }},
        {"input", [](World& w) { w.router_.Deliver(); }},
        {"updates", [](World& w) { w.lifecycle_.RunUpdates(); }},
        {"sequence waits", [](World& w) { w.sequences_.ResumeDue(); }},
        {"tweens", [](World& w) { w.tweens_.Advance(w.delta_); }},
        {"animators", [](World& w) { AdvanceAnimators(w.graph_, w.delta_, w.time_); }},
        {"scroll layout", [](World& w) { w.scrolls_.LayOut(); }},
        {"triggers", [](World& w) { w.triggers_.Update(); }},
        {"end-of-frame waits", [](World& w) { w.sequences_.ResumeEndOfFrame(); }},
        {"destruction", [](World& w) {
             // A tween, paused or not, goes with its object.
             if (w.lifecycle_.FlushQueued()) w.tweens_.DropFinished();
         }},
        {"scene load", [](World& w) { w.LoadPendingScene(); }},
    };
    return phases;
}

void World::Step(float seconds) {
    // A step of 0.5 s counts as 0.1, and a negative one as 0, so time never runs backwards. The
    // frame number rises regardless.
    delta_ = std::clamp(seconds, 0.0f, kMaxFrame);
    time_ += delta_;
    ++frame_;
    for (const FramePhase& phase : FramePhases()) phase.run(*this);
}

int World::RandomRange(int minInclusive, int maxExclusive) {
    // An empty range yields the minimum without drawing a number; the distribution requires its
    // lower bound not to exceed the upper. For 0 and 3 the results are 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    // Checked here so that the caller gets the error. A second request in the same frame replaces
    // the first.
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene \"" + name + "\" to load");
    pendingLoad_ = name;
}

void World::OpenScene(const std::string& name) {
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene \"" + name + "\" to open");
    CommitScene(name, scenes_->Build(*this, name));
}

void World::LoadPendingScene() {
    if (pendingLoad_.empty()) return;
    const std::string name = std::move(pendingLoad_);
    // Emptied before the load, so a failed one is not retried each frame and a request made by a
    // waking object survives for the next frame.
    pendingLoad_.clear();
    try {
        // Build completes before CommitScene destroys anything; if it throws, the old roots have
        // not been torn down.
        CommitScene(name, scenes_->Build(*this, name));
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "while loading scene \"" + name + "\"");
    }
}

void World::CommitScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
    // A copy of the list, as destroying roots may change the graph's own. Persistent roots are not
    // in it and stay, with their running tweens.
    auto old = graph_.Roots();
    for (auto& r : old) lifecycle_.DestroyNow(*r);
    router_.Forget();
    tweens_.DropFinished();
    lifecycle_.Wake(graph_.Open(name, roots));
}

// ---- objects ------------------------------------------------------------------------------

std::shared_ptr<SceneObject> World::NewObject(const std::string& name) {
    return std::make_shared<SceneObject>(*this, name);
}

ObjectHandle World::AddToScene(std::shared_ptr<SceneObject> object) {
    lifecycle_.Wake(graph_.Adopt(object));
    return ObjectHandle(object);
}

ObjectHandle World::Instantiate(const ObjectHandle& original, Vec3 position, float rotation) {
    auto copy = graph_.Copy(original.Get());
    // Placed before AddToScene wakes the copy, so its behaviours wake with the requested position
    // and rotation.
    copy->SetLocalPosition(position);
    copy->SetLocalRotation(rotation);
    return AddToScene(copy);
}

ObjectHandle World::Raycast(const PickRay& ray) const {
    // The camera looks along z, so the ray meets every box over its origin.
    return ObjectHandle(router_.PickTriggerAt({ray.origin.x, ray.origin.y}));
}

// ---- messages and buttons -----------------------------------------------------------------

int World::SendMessage(SceneObject& object, const std::string& operation, std::optional<int> argument) {
    return SendOperation(object, operation, argument);
}

void World::PressButton(SceneObject& object) { FireButton(graph_, object); }

}  // namespace engine
