#pragma once
#include <memory>
#include <string>

namespace engine {

class AudioOutput;
class Behaviour;
class SceneObject;
class World;

// What the world's objects and systems ask of the world they live in. World implements it
// privately, so scene code, which holds a World, cannot reach any of it; the systems and
// SceneObject are handed this instead of the World and never include the World's header.
class WorldInternals {
public:
    // The public face, for scene code that asks an object for its world.
    virtual World& Facade() = 0;
    virtual AudioOutput& Audio() const = 0;
    virtual double Time() const = 0;
    // A fresh number for each object made (SceneObject::Id).
    virtual unsigned long NextId() = 0;
    virtual std::shared_ptr<SceneObject> NewObject(const std::string& name) = 0;

    // An object or behaviour reports a change the lifecycle acts on.
    virtual void OnActiveChanged(SceneObject& object, bool wasActive) = 0;
    virtual void OnBehaviourEnabledChanged(Behaviour& behaviour) = 0;
    virtual void WakeBehaviour(Behaviour& behaviour) = 0;
    virtual void QueueRemoval(Behaviour& behaviour) = 0;
    // A live object left its parent for the top level, or went under a parent.
    virtual void AddRoot(const std::shared_ptr<SceneObject>& object) = 0;
    virtual void RemoveRoot(SceneObject& object) = 0;

protected:
    ~WorldInternals() = default;
};

}  // namespace engine
