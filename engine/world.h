#pragma once
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio_output.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/scene_graph.h"
#include "engine/scene_object.h"
#include "engine/scene_warmup.h"
#include "engine/step_sequence.h"
#include "engine/tween.h"
#include "engine/world_internals.h"

namespace engine {

class Behaviour;
class MainThreadQueue;
class SceneLibrary;

// The engine: the open scene and the persistent objects, the frame loop and its clock.
//
// One frame (Step) runs these phases in this order, each over the whole world (FramePhases()
// is the list the loop walks):
//   1. handed-back work    work that other threads handed to the frame loop (MainThreadQueue)
//   2. starts              Start of behaviours about to have their first frame
//   3. input               pointer down / up on the topmost button or box, drag while held, back
//                          key, wheel (input_router.h); none while a scene is coming (12.)
//   4. updates             Update of every active behaviour
//   5. sequence waits      sequences whose Wait or NextFrame is due, or whose answer came
//   6. tweens              every running tween moves on (tween.h)
//   7. animators           animators and particle lifetimes (animators.h)
//   8. scroll layout       rows of scroll views laid out, offsets clamped (scroll_views.h)
//   9. triggers            leave, then enter events of trigger boxes (components.h, TriggerBox)
//  10. end-of-frame waits  sequences waiting on EndOfFrame()
//  11. destruction         queued behaviour removals, then queued object destruction (the
//                          tweens of a destroyed object, paused ones too, go with it)
//  12. scene load          a scene asked for with LoadScene is built, and replaces the open one
//                          once the scene warm-up (when there is one) has it ready
// So what a handler changes is seen by every later phase of the same frame: a box switched on
// in Update meets the other boxes in this frame's trigger phase, an object destroyed in a
// trigger handler is gone before the next frame begins.
//
// This header is the contract scene code relies on. What the objects and systems need of the
// world besides (lifecycle reports, ids, roots) is WorldInternals, kept private here.
class World final : private WorldInternals {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    void SetScenes(SceneLibrary* scenes) { scenes_ = scenes; }
    SceneLibrary* Scenes() const { return scenes_; }
    void SetAudio(AudioOutput* audio) { audio_ = audio ? audio : &silent_; }
    AudioOutput& Audio() const override { return *audio_; }
    void SetQueue(MainThreadQueue* queue) { queue_ = queue; }

    // Scenes. LoadScene takes effect at the end of the frame (or, with a warm-up, at the end
    // of the first frame it is ready in); OpenScene at once (start-up, tests). The name must be
    // one the scene library knows.
    void LoadScene(const std::string& name);
    void OpenScene(const std::string& name);
    const std::string& CurrentScene() const { return graph_.CurrentScene(); }
    bool LoadPending() const { return !pendingLoad_.empty() || !coming_.name.empty(); }
    // The scene built by LoadScene that waits for the warm-up; empty when none.
    const std::string& SceneComing() const { return coming_.name; }
    // With a warm-up, a built scene waits until it is ready, but never more than kMaxWarmup
    // of game time (a picture that never comes must not keep the child on the overlay).
    void SetSceneWarmup(SceneWarmup* warmup) { warmup_ = warmup; }
    static constexpr double kMaxWarmup = 1.0;
    // Replaces the open scene by these objects (made by a loader, not yet awake).
    void CommitScene(const std::string& name, std::vector<std::shared_ptr<SceneObject>> roots);

    // Objects.
    std::shared_ptr<SceneObject> NewObject(const std::string& name) override;
    // Adds a made object (and its subtree) to the open scene and wakes it.
    ObjectHandle AddToScene(std::shared_ptr<SceneObject> object);
    ObjectHandle Find(const std::string& name) const { return graph_.Find(name); }
    // The object whose trigger box a pick ray meets first: the topmost box under its origin,
    // chosen as a press chooses. Empty when it meets none.
    ObjectHandle Raycast(const PickRay& ray) const;
    void ForEachObject(const std::function<void(SceneObject&)>& visit) const { graph_.ForEach(visit); }
    // For visitors that neither add, move nor remove objects: cheaper (see SceneGraph::Scan).
    template <class Visit>
    void ScanObjects(Visit&& visit) const {
        graph_.Scan(visit);
    }
    ObjectHandle Instantiate(const ObjectHandle& original, Vec3 position, float rotation);
    // At the end of the frame (destruction phase).
    void Destroy(const ObjectHandle& object);
    void MarkPersistent(SceneObject& object) { graph_.MarkPersistent(object); }
    const std::vector<std::shared_ptr<SceneObject>>& Roots() const { return graph_.Roots(); }
    const std::vector<std::shared_ptr<SceneObject>>& PersistentRoots() const { return graph_.PersistentRoots(); }

    // The frame loop.
    void Step(float seconds);
    double Time() const override { return time_; }
    float DeltaTime() const { return delta_; }
    long FrameCount() const { return frame_; }
    // The longest frame the clock counts; a stalled frame must not skip a whole step.
    static constexpr float kMaxFrame = 0.1f;

    struct FramePhase {
        std::string_view name;
        void (*run)(World&);
    };
    // The phases of one frame, in the order Step runs them (listed above).
    static std::span<const FramePhase> FramePhases();

    Input& GetInput() { return input_; }
    Tweens& GetTweens() { return tweens_; }
    SequenceScheduler& Sequences() { return sequences_; }

    int RandomRange(int minInclusive, int maxExclusive);
    void Seed(unsigned seed) { random_.seed(seed); }

private:
    // WorldInternals, for the objects and systems only.
    World& Facade() override { return *this; }
    unsigned long NextId() override { return ++lastId_; }
    void OnActiveChanged(SceneObject& object, bool wasActive) override;
    void OnBehaviourEnabledChanged(Behaviour& behaviour) override;
    void WakeBehaviour(Behaviour& behaviour) override;
    void QueueRemoval(Behaviour& behaviour) override;
    void AddRoot(const std::shared_ptr<SceneObject>& object) override { graph_.AddRoot(object); }
    void RemoveRoot(SceneObject& object) override { graph_.RemoveRoot(object); }

    void LoadPendingScene();
    void BuildPendingScene();
    // The systems no caller of World needs to see (world.cpp).
    struct Systems;

    SceneLibrary* scenes_ = nullptr;
    SilentAudio silent_;
    AudioOutput* audio_ = &silent_;
    MainThreadQueue* queue_ = nullptr;
    std::string pendingLoad_;
    SceneWarmup* warmup_ = nullptr;
    struct ComingScene {
        std::string name;
        std::vector<std::shared_ptr<SceneObject>> roots;
        double since = 0;
    } coming_;
    double time_ = 0;
    float delta_ = 0;
    long frame_ = 0;
    unsigned long lastId_ = 0;
    std::mt19937 random_;
    Input input_;
    Tweens tweens_;
    SequenceScheduler sequences_;

    // The systems, each run by its phases. The graph is kept here for ScanObjects, which the
    // renderer calls every frame.
    SceneGraph graph_;
    std::unique_ptr<Systems> systems_;
};

}  // namespace engine
