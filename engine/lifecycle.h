#pragma once
#include <memory>
#include <vector>

#include "engine/scene_object.h"

namespace engine {

class Behaviour;
class SceneGraph;
class SequenceScheduler;
class WorldInternals;

// The behaviours' lifecycle (Awake, OnEnable, Start, Update, OnDisable; see behaviour.h) and
// the end of objects and behaviours: destruction and removal are queued and done at the end of
// the frame, or at once when a scene is replaced.
class Lifecycle {
public:
    Lifecycle(WorldInternals& world, SceneGraph& graph, SequenceScheduler& sequences)
        : world_(world), graph_(graph), sequences_(sequences) {}

    // Every Awake of these objects first, then every OnEnable.
    void Wake(const std::vector<SceneObject*>& objects);
    void WakeBehaviour(Behaviour& behaviour);
    // OnDisable if it was active; its sequences end.
    void ReleaseBehaviour(Behaviour& behaviour);
    void OnActiveChanged(SceneObject& object, bool wasActive);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);

    // Frame phases.
    void RunStarts();
    void RunUpdates();
    // Queued removals of behaviours, then queued destruction of objects. True when an object went.
    bool FlushQueued();

    void QueueRemoval(Behaviour& behaviour);
    void QueueDestroy(const ObjectHandle& object);
    // The object and its subtree go now: OnDisable, sequences and sounds end.
    void DestroyNow(SceneObject& object);
    // Every behaviour of every live object, in visiting order.
    std::vector<std::shared_ptr<Behaviour>> LiveBehaviours() const;

private:
    WorldInternals& world_;
    SceneGraph& graph_;
    SequenceScheduler& sequences_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<std::weak_ptr<Behaviour>> removalQueue_;
};

}  // namespace engine
