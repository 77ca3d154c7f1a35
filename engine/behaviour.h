#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/error.h"
#include "engine/quoted_text.h"
#include "engine/scene_object.h"
#include "engine/step_sequence.h"

namespace engine {

class World;
class Input;
class BehaviourInfo;

// Game code attached to a scene object.
//
// Lifecycle, in this order:
//  1. Awake       when the object is created: for every active object of a loaded scene
//                 before any OnEnable of that scene; at once for objects copied or added
//                 later. An object that starts inactive wakes when it is first activated
//                 (Awake, then OnEnable). A disabled behaviour on an active object still wakes.
//  2. OnEnable    each time the behaviour becomes active (object active in hierarchy and the
//                 behaviour enabled); right after Awake when it already is.
//  3. Start       once, just before the behaviour's first frame, after its first OnEnable.
//  4. Update      every frame while active, after input events.
//  5. OnDisable   when the object is deactivated or the behaviour disabled; its sequences end.
// Pointer: OnPointerDown when the pointer goes down on the object's trigger box (the topmost
// box under the pointer), OnPointerDrag every frame while that press is held, OnPointerUp on
// release (wherever the pointer is). Triggers: OnTriggerEnter/Exit with the other object, for
// both objects of the pair (when they come and when not: TriggerBox in components.h).
// Destroying an object and removing a behaviour take effect at the end of the frame.
// An exception thrown by a handler ends that handler only and is logged as an exception.
//
// A handler that is a sequence starts one: `void Awake() override { StartSequence(Intro()); }`.
class Behaviour : public std::enable_shared_from_this<Behaviour> {
public:
    virtual ~Behaviour();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnPointerDown() {}
    virtual void OnPointerDrag() {}
    virtual void OnPointerUp() {}
    virtual void OnTriggerEnter(ObjectHandle /*other*/) {}
    virtual void OnTriggerExit(ObjectHandle /*other*/) {}

    SceneObject& Object() const;
    ObjectHandle Handle() const { return ObjectHandle(object_); }
    World& GetWorld() const;
    const std::string& ClassName() const { return className_; }

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled and on an object that is active in the hierarchy.
    bool IsActiveAndEnabled() const;
    // RemoveBehaviour was called: it receives nothing more.
    bool Removed() const { return removed_; }

    // Sequences owned by this behaviour, run at once up to their first wait. The name is for
    // logs, debug dumps and the handle. On an inactive object nothing starts (logged as an
    // error) and the handle is done.
    SequenceHandle StartSequence(StepSequence sequence, std::string name = {});
    void StopAllSequences();
    int RunningSequences() const;

    // Conveniences for game code.
    ObjectHandle Find(const std::string& name) const;
    ObjectHandle Require(const std::string& name) const;  // throws naming the scene
    void LoadScene(const std::string& name) const;
    void Destroy(ObjectHandle object) const;
    ObjectHandle Instantiate(ObjectHandle original, Vec3 position, float rotation) const;
    void MarkPersistent() const;
    Input& GetInput() const;
    double Time() const;
    float DeltaTime() const;
    int RandomRange(int minInclusive, int maxExclusive) const;

private:
    friend class SceneObject;
    friend class SceneGraph;
    friend class Lifecycle;
    friend class BehaviourRegistry;
    friend void RunHandler(Behaviour& behaviour, const char* handler, const std::function<void()>& call);
    SceneObject* object_ = nullptr;
    std::string className_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool wasActive_ = false;  // last OnEnable/OnDisable state
    bool removed_ = false;
};

// Runs one handler of the behaviour (its name is for the log): an exception it throws ends that
// handler only and is logged as an exception, naming the handler, the class and the object.
void RunHandler(Behaviour& behaviour, const char* handler, const std::function<void()>& call);

// A reference to a behaviour that knows when it (or its object) is gone.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(T* behaviour) {  // NOLINT
        if (behaviour) {
            ptr_ = std::static_pointer_cast<T>(behaviour->shared_from_this());
            name_ = behaviour->Object().Name();
        }
    }
    bool Alive() const {
        auto p = ptr_.lock();
        return p && p->Handle().Alive();
    }
    explicit operator bool() const { return Alive(); }
    T* operator->() const { return &Get(); }
    T& operator*() const { return Get(); }
    T& Get() const {
        if (!Alive()) {
            if (name_.empty()) throw EngineError("a behaviour reference that was never set was used");
            throw EngineError("the behaviour on object " + Quoted(name_) + " was destroyed");
        }
        return *ptr_.lock();
    }
    T* Raw() const { return Alive() ? ptr_.lock().get() : nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.Raw() == b.Raw(); }

private:
    std::weak_ptr<T> ptr_;
    std::string name_;
};

}  // namespace engine
