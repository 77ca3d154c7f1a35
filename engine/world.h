#pragma once
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/audio_output.h"
#include "engine/input.h"
#include "engine/scene_object.h"
#include "engine/step_sequence.h"
#include "engine/tween.h"

namespace engine {

class Behaviour;
class MainThreadQueue;
class SceneLibrary;

// The engine: the open scene and the persistent objects, the frame loop and its clock.
//
// One frame (Step), in order: work handed back by other threads, Start of behaviours about
// to have their first frame, input events (pointer down / up on the topmost box or button,
// drag while held, back key), Update, sequences whose wait is due, tweens, animators,
// trigger enter and leave events (in the order the pairs began), end-of-frame waits, queued
// destruction, then a pending scene load.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void SetScenes(SceneLibrary* scenes) { scenes_ = scenes; }
    SceneLibrary* Scenes() const { return scenes_; }
    void SetAudio(AudioOutput* audio) { audio_ = audio ? audio : &silent_; }
    AudioOutput& Audio() const { return *audio_; }
    void SetQueue(MainThreadQueue* queue) { queue_ = queue; }

    // Scenes. LoadScene takes effect at the end of the frame; OpenScene at once (start-up,
    // tests). The name must be one the scene library knows.
    void LoadScene(const std::string& name);
    void OpenScene(const std::string& name);
    const std::string& CurrentScene() const { return currentScene_; }
    bool LoadPending() const { return !pendingLoad_.empty(); }
    // Replaces the open scene by these objects (made by a loader, not yet awake).
    void CommitScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots);

    // Objects.
    std::shared_ptr<SceneObject> NewObject(const std::string& name);
    // Adds a made object (and its subtree) to the open scene and wakes it.
    ObjectHandle AddToScene(std::shared_ptr<SceneObject> object);
    ObjectHandle Find(const std::string& name) const;
    // The object whose trigger box a pick ray meets first: the topmost box under its origin,
    // chosen as a press chooses. Empty when it meets none.
    ObjectHandle Raycast(const PickRay& ray) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const;
    ObjectHandle Instantiate(const ObjectHandle& original, Vec3 position, float rotation);
    void Destroy(const ObjectHandle& object);
    void MarkPersistent(SceneObject& object);
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return roots_; }
    const std::vector<std::shared_ptr<SceneObject>>& PersistentRoots() const { return persistent_; }

    // The frame loop.
    void Step(float seconds);
    double Time() const { return time_; }
    float DeltaTime() const { return delta_; }
    long FrameCount() const { return frame_; }
    // The longest frame the clock counts; a stalled frame must not skip a whole step.
    static constexpr float kMaxFrame = 0.1f;

    Input& GetInput() { return input_; }
    Tweens& GetTweens() { return tweens_; }
    SequenceScheduler& Sequences() { return sequences_; }

    int RandomRange(int minInclusive, int maxExclusive);
    void Seed(unsigned seed) { random_.seed(seed); }

    // Called by SceneObject and Behaviour.
    void OnActiveChanged(SceneObject& object, bool wasActive);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void WakeBehaviour(Behaviour& behaviour);
    void ReleaseBehaviour(Behaviour& behaviour);
    void QueueRemoval(Behaviour& behaviour);
    int SendMessage(SceneObject& object, const std::string& operation, std::optional<int> argument);
    void PressButton(SceneObject& object);
    unsigned long NextId() { return ++lastId_; }
    void RemoveRoot(SceneObject& object);
    void AddRoot(const std::shared_ptr<SceneObject>& object);

    // Runs a handler, logging an exception it throws as an exception.
    static void Guard(Behaviour& behaviour, const char* handler, const std::function<void()>& call);

private:
    void RunStarts();
    void DeliverInput();
    void RunUpdates();
    void AdvanceAnimators(float dt);
    void UpdateTriggers();
    void FlushDestroyed();
    void DestroyNow(SceneObject& object);
    void WakeSubtree(const std::vector<SceneObject*>& objects);
    std::vector<std::shared_ptr<Behaviour>> LiveBehaviours() const;
    SceneObject* PickTriggerAt(Vec2 point) const;
    SceneObject* PickButtonAt(Vec2 point) const;
    ObjectHandle PickScrollAt(Vec2 point) const;
    void DragScroll(Vec2 at);
    void LayOutScrollViews();

    SceneLibrary* scenes_ = nullptr;
    SilentAudio silent_;
    AudioOutput* audio_ = &silent_;
    MainThreadQueue* queue_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    std::vector<std::shared_ptr<SceneObject>> persistent_;
    std::vector<ObjectHandle> destroyQueue_;
    std::vector<std::weak_ptr<Behaviour>> removalQueue_;
    std::string currentScene_;
    std::string pendingLoad_;
    double time_ = 0;
    float delta_ = 0;
    long frame_ = 0;
    unsigned long lastId_ = 0;
    Input input_;
    Tweens tweens_;
    SequenceScheduler sequences_;
    std::mt19937 random_;

    // Pointer routing.
    ObjectHandle pressed_;
    ObjectHandle pressedButton_;
    ObjectHandle pressedScroll_;
    Vec2 scrollGrab_;
    float scrollStartOffset_ = 0;
    bool scrollDragging_ = false;
    static constexpr float kTapSlop = 0.15f;   // world units a tap may wander
    static constexpr float kWheelStep = 0.8f;  // world units per wheel notch

    // Trigger pairs in the order they began.
    struct Pair {
        ObjectHandle a, b;
        unsigned long ida, idb;
    };
    std::vector<Pair> pairs_;
    struct Overlap {
        unsigned long long key;
        SceneObject* a;
        SceneObject* b;
    };
    // Every pair of touching boxes this frame, sorted by key.
    std::vector<Overlap> FindOverlaps() const;
    std::vector<unsigned long long> pairKeys_;  // sorted keys of pairs_
};

}  // namespace engine
