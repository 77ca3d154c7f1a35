/*
 * Drives a world frame by frame and changes its scenes. Step moves the clock and the frame count
 * on, then runs the phases in table order. LoadScene only notes a name; the last phase builds that
 * scene and commits it at once or, with a warm-up set, keeps it in coming_ while the open scene
 * goes on running. OpenScene skips the wait, but both ways end in CommitScene, which removes the
 * old objects before it wakes the new ones. Waking and destroying objects is left to the lifecycle
 * system.
 */
#include "engine/world.h"

#include <algorithm>
#include <exception>

#include "engine/animators.h"
#include "engine/input_router.h"
#include "engine/lifecycle.h"
#include "engine/log.h"
#include "engine/main_thread_queue.h"
#include "engine/quoted_text.h"
#include "engine/scene_library.h"
#include "engine/scroll_views.h"
#include "engine/triggers.h"

namespace engine {

// Members are built in the order they are declared: scrolls must stay ahead of router, whose
// constructor is given it.
struct World::Systems {
    Systems(WorldInternals& world, Input& input, SceneGraph& graph, SequenceScheduler& sequences)
        : lifecycle(world, graph, sequences), scrolls(graph), router(input, graph, scrolls, sequences), triggers(graph) {}

    Lifecycle lifecycle;
    ScrollViews scrolls;
    InputRouter router;
    Triggers triggers;
};

World::World()
    : random_(std::random_device{}()),
      sequences_([this] { return time_; }, [this] { return frame_; }),
      graph_(*this),
      systems_(std::make_unique<Systems>(static_cast<WorldInternals&>(*this), input_, graph_, sequences_)) {}

World::~World() {
    // Sequences refer to behaviours; end them before the objects go.
    for (auto& b : systems_->lifecycle.LiveBehaviours()) sequences_.StopAll(*b);
    tweens_.Clear();
}

// The order matters. Tweens come after the sequence waits, so one begun by a resumed sequence is
// advanced in the same frame, and triggers come after tweens and scroll layout, so they compare
// boxes where those left them. Destruction precedes the scene load, so queued objects are gone
// before a scene is committed.
std::span<const World::FramePhase> World::FramePhases() {
    static const FramePhase phases[] = {
        {"handed-back work", [](World& w) { if (w.queue_) w.queue_->Drain(); }},
        {"starts", [](World& w) { w.systems_->lifecycle.RunStarts(); }},
        {"input", [](World& w) {
             // A name in coming_ is the sign that a scene is being made ready; until it is
             // committed, the router withholds input instead of delivering it.
             if (w.coming_.name.empty()) w.systems_->router.Deliver();
             else w.systems_->router.Withhold();
         }},
        {"updates", [](World& w) { w.systems_->lifecycle.RunUpdates(); }},
        {"sequence waits", [](World& w) { w.sequences_.ResumeDue(); }},
        {"tweens", [](World& w) { w.tweens_.Advance(w.delta_); }},
        {"animators", [](World& w) { AdvanceAnimators(w.graph_, w.delta_, w.time_); }},
        {"scroll layout", [](World& w) { w.systems_->scrolls.LayOut(); }},
        {"triggers", [](World& w) { w.systems_->triggers.Update(); }},
        {"end-of-frame waits", [](World& w) { w.sequences_.ResumeEndOfFrame(); }},
        {"destruction", [](World& w) {
             // A tween, paused or not, goes with its object.
             if (w.systems_->lifecycle.FlushQueued()) w.tweens_.DropFinished();
         }},
        {"scene load", [](World& w) { w.LoadPendingScene(); }},
    };
    return phases;
}

void World::Step(float seconds) {
    // A long stall moves the game on by kMaxFrame at most, and a negative time counts as 0. A step
    // of 0 still counts a frame, so NextFrame waits resume though the clock stands still.
    delta_ = std::clamp(seconds, 0.0f, kMaxFrame);
    time_ += delta_;
    ++frame_;
    for (const FramePhase& phase : FramePhases()) phase.run(*this);
}

int World::RandomRange(int minInclusive, int maxExclusive) {
    // An empty or reversed range gives its lower bound, since the distribution needs min <= max.
    // Its upper end is inclusive, hence the - 1: RandomRange(0, 3) gives 0, 1 or 2.
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(random_);
}

// ---- scenes -------------------------------------------------------------------------------

void World::LoadScene(const std::string& name) {
    // Thrown to the caller here; a failure in the later build is only logged.
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene " + Quoted(name) + " to load");
    // Overwritten, not queued: of several requests in one frame, the last wins.
    pendingLoad_ = name;
}

void World::OpenScene(const std::string& name) {
    if (!scenes_ || !scenes_->Has(name)) throw EngineError("there is no scene " + Quoted(name) + " to open");
    coming_ = {};
    CommitScene(name, scenes_->Build(*this, name));
}

void World::LoadPendingScene() {
    if (!pendingLoad_.empty()) BuildPendingScene();
    if (coming_.name.empty()) return;
    // The warm-up has kMaxWarmup of game time, counted from its Begin; after that the scene is
    // committed, ready or not.
    if (warmup_ && !warmup_->Ready() && time_ - coming_.since < kMaxWarmup) return;
    ComingScene coming = std::move(coming_);
    // Emptied before the commit, as the name is what marks a coming scene: a commit that throws is
    // not tried again every frame.
    coming_ = {};
    try {
        CommitScene(coming.name, std::move(coming.roots));
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "while loading scene " + Quoted(coming.name));
    }
}

void World::BuildPendingScene() {
    std::string name;
    // Taken out before the build, so a failing scene is not rebuilt each frame, and a LoadScene
    // called during the build or commit stays pending for the next frame.
    name.swap(pendingLoad_);
    // Asked for again while it is being made ready: it goes on getting ready.
    if (name == coming_.name) return;
    coming_ = {};
    try {
        auto roots = scenes_->Build(*this, name);
        if (!warmup_) return CommitScene(name, std::move(roots));
        warmup_->Begin(roots);
        // Set only once Build and Begin have succeeded; if either throws, coming_ stays empty and
        // the open scene goes on.
        coming_ = {name, std::move(roots), time_};
    } catch (const std::exception& e) {
        Log::Exception(e.what(), "while loading scene " + Quoted(name));
    }
}

// Callers build the roots first, so a scene that fails to build leaves the open one untouched.
void World::CommitScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots) {
    auto old = graph_.Roots();
    for (auto& r : old) systems_->lifecycle.DestroyNow(*r);
    systems_->router.Forget();
    // Done before Wake, so the old scene's tweens are gone when the new objects start.
    tweens_.DropFinished();
    systems_->lifecycle.Wake(graph_.Open(name, roots));
}

// ---- objects ------------------------------------------------------------------------------

std::shared_ptr<SceneObject> World::NewObject(const std::string& name) {
    return std::make_shared<SceneObject>(static_cast<WorldInternals&>(*this), name);
}

ObjectHandle World::AddToScene(std::shared_ptr<SceneObject> object) {
    systems_->lifecycle.Wake(graph_.Adopt(object));
    return ObjectHandle(object);
}

ObjectHandle World::Instantiate(const ObjectHandle& original, Vec3 position, float rotation) {
    auto copy = graph_.Copy(original.Get());
    // Placed before it joins the scene, so that behaviours woken by AddToScene find the copy at
    // its given position and rotation.
    copy->SetLocalPosition(position);
    copy->SetLocalRotation(rotation);
    return AddToScene(copy);
}

ObjectHandle World::Raycast(const PickRay& ray) const {
    // The camera looks along z, so the ray meets every box over its origin.
    return ObjectHandle(systems_->router.PickTriggerAt({ray.origin.x, ray.origin.y}));
}

// Only queued: the object stays until this frame's destruction phase, or the next frame's if that
// has passed.
void World::Destroy(const ObjectHandle& object) { systems_->lifecycle.QueueDestroy(object); }

// ---- what objects and behaviours report ---------------------------------------------------

void World::OnActiveChanged(SceneObject& object, bool wasActive) { systems_->lifecycle.OnActiveChanged(object, wasActive); }

void World::OnBehaviourEnabledChanged(Behaviour& behaviour) { systems_->lifecycle.OnBehaviourEnabledChanged(behaviour); }

void World::WakeBehaviour(Behaviour& behaviour) { systems_->lifecycle.WakeBehaviour(behaviour); }

void World::QueueRemoval(Behaviour& behaviour) { systems_->lifecycle.QueueRemoval(behaviour); }

}  // namespace engine
