#pragma once
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/components.h"
#include "engine/error.h"
#include "engine/math.h"

namespace engine {

class Behaviour;
class World;
class WorldInternals;

// "Sprite", "AudioSource", ... for messages; ComponentName gives "an audio source".
template <class C> const char* ComponentTypeName();
template <class C> const char* ComponentName();
#define CAKE_COMPONENT_NAMES(Type, article)                                  \
    template <> inline const char* ComponentTypeName<Type>() { return #Type; } \
    template <> inline const char* ComponentName<Type>() { return article; }
CAKE_COMPONENT_NAMES(Sprite, "a sprite")
CAKE_COMPONENT_NAMES(SpriteMask, "a sprite mask")
CAKE_COMPONENT_NAMES(TriggerBox, "a trigger box")
CAKE_COMPONENT_NAMES(ParticleEffect, "a particle effect")
CAKE_COMPONENT_NAMES(AudioSource, "an audio source")
CAKE_COMPONENT_NAMES(Animator, "an animator")
CAKE_COMPONENT_NAMES(UiImage, "a UI image")
CAKE_COMPONENT_NAMES(UiText, "a UI text")
CAKE_COMPONENT_NAMES(Button, "a button")
CAKE_COMPONENT_NAMES(ScrollView, "a scroll view")
#undef CAKE_COMPONENT_NAMES

// A named object of the open scene: transform, tag, active flag, children, optional
// components and behaviours. Only the frame loop thread touches it.
class SceneObject : public std::enable_shared_from_this<SceneObject> {
public:
    SceneObject(WorldInternals& world, std::string name);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    World& GetWorld() const { return *facade_; }
    // A panel that covers the game: while it is active, presses, drags and the wheel reach only
    // what lies inside it (see InputRouter).
    bool Modal() const { return modal_; }
    void SetModal(bool modal) { modal_ = modal; }
    // The scene it belongs to ("" while persistent).
    const std::string& SceneName() const { return scene_; }

    // Active flag of this object, and whether it and all its parents are active.
    bool ActiveSelf() const { return active_; }
    bool ActiveInHierarchy() const;
    void SetActive(bool active);
    bool Destroyed() const { return destroyed_; }
    // Destroy was called; the object goes at the end of the frame.
    bool DestroyQueued() const { return destroyQueued_; }

    // Transform. Local values are relative to the parent; rotation is degrees about z.
    Vec3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) { localPosition_ = p; }
    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float LocalRotation() const { return localRotation_; }
    void SetLocalRotation(float degrees) { localRotation_ = degrees; }
    float Rotation() const;
    void SetRotation(float degrees);
    Vec3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) { localScale_ = s; }
    Vec3 WorldScale() const;
    // Maps a point from this object's local space to world space and back.
    Vec3 LocalToWorld(Vec3 local) const;
    Vec3 WorldToLocal(Vec3 world) const;

    SceneObject* Parent() const { return parent_; }
    // This object is `ancestor` or lies in its subtree.
    bool IsWithin(const SceneObject& ancestor) const {
        for (const SceneObject* a = this; a; a = a->parent_)
            if (a == &ancestor) return true;
        return false;
    }
    // Keeps the world position unless keepWorld is false.
    void SetParent(SceneObject* parent, bool keepWorld = true);
    const std::vector<std::shared_ptr<SceneObject>>& Children() const { return children_; }
    SceneObject* FindChild(const std::string& name) const;

    // Components: Has, Get (nullptr when absent), Require (throws with the object's name), Add.
#define CAKE_COMPONENT(Type, member)                                            \
    bool Has##Type() const { return member != nullptr; }                        \
    Type* Get##Type() const { return member.get(); }                            \
    Type& Require##Type() const {                                               \
        if (!member) throw EngineError(Describe() + " has no " #Type);          \
        return *member;                                                         \
    }                                                                           \
    Type& Add##Type() {                                                         \
        if (!member) member = std::make_unique<Type>();                         \
        return *member;                                                         \
    }
    CAKE_COMPONENT(Sprite, sprite_)
    CAKE_COMPONENT(SpriteMask, mask_)
    CAKE_COMPONENT(TriggerBox, trigger_)
    CAKE_COMPONENT(ParticleEffect, particles_)
    CAKE_COMPONENT(AudioSource, audio_)
    CAKE_COMPONENT(Animator, animator_)
    CAKE_COMPONENT(UiImage, image_)
    CAKE_COMPONENT(UiText, text_)
    CAKE_COMPONENT(Button, button_)
    CAKE_COMPONENT(ScrollView, scroll_)
#undef CAKE_COMPONENT
    template <class C>
    C* Get() const;
    template <class C>
    C& Require() const {
        if (C* c = Get<C>()) return *c;
        throw EngineError(Describe() + " has no " + ComponentTypeName<C>());
    }

    // The box is gone at once; its pairs end without leave events (see TriggerBox).
    void RemoveTriggerBox() { trigger_.reset(); }

    // Particle and sound helpers that need the world (clock, audio output).
    void PlayParticles();
    void StopParticles();
    void PlayAudio();
    void PlayAudio(const std::string& clip);
    void StopAudio();
    bool AudioPlaying() const;
    // Animator: back to the start of its clip, applied at once.
    void RewindAnimator();

    // Behaviours.
    const std::vector<std::shared_ptr<Behaviour>>& Behaviours() const { return behaviours_; }
    template <class T>
    T* GetBehaviour() const {
        for (auto& b : behaviours_)
            if (auto* t = dynamic_cast<T*>(b.get())) return t;
        return nullptr;
    }
    template <class T>
    T& RequireBehaviour() const {
        if (auto* t = GetBehaviour<T>()) return *t;
        throw EngineError(Describe() + " has no behaviour " + typeid(T).name());
    }
    Behaviour* GetBehaviour(const std::string& className) const;
    // Attaches a behaviour; it is created (Awake) at once when the object is in a live scene.
    Behaviour& AddBehaviour(std::shared_ptr<Behaviour> behaviour);
    // Detaches it at the end of the frame; it stops receiving events at once.
    void RemoveBehaviour(Behaviour& behaviour);

    // Calls the operation of that name on every behaviour of this object that has one.
    // Returns how many received it.
    int SendMessage(const std::string& operation);
    int SendMessage(const std::string& operation, int argument);

    // `object "Plate_Center" in scene "Biscuit_Crush_Scene_1"`: for error messages.
    std::string Describe() const;
    // A stable number for this object's lifetime (audio channels, debugging).
    unsigned long Id() const { return id_; }

private:
    friend class Behaviour;
    friend class SceneGraph;
    friend class Lifecycle;

    WorldInternals* world_;
    World* facade_;
    std::string name_;
    std::string tag_ = "Untagged";
    std::string scene_;
    bool active_ = true;
    bool destroyed_ = false;
    bool destroyQueued_ = false;
    bool persistent_ = false;
    bool modal_ = false;
    bool live_ = false;  // part of the open scene or persistent
    unsigned long id_;
    Vec3 localPosition_;
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
    SceneObject* parent_ = nullptr;
    std::vector<std::shared_ptr<SceneObject>> children_;
    std::unique_ptr<Sprite> sprite_;
    std::unique_ptr<SpriteMask> mask_;
    std::unique_ptr<TriggerBox> trigger_;
    std::unique_ptr<ParticleEffect> particles_;
    std::unique_ptr<AudioSource> audio_;
    std::unique_ptr<Animator> animator_;
    std::unique_ptr<UiImage> image_;
    std::unique_ptr<UiText> text_;
    std::unique_ptr<Button> button_;
    std::unique_ptr<ScrollView> scroll_;
    std::vector<std::shared_ptr<Behaviour>> behaviours_;
};

#define CAKE_COMPONENT_GET(Type, member) \
    template <> inline Type* SceneObject::Get<Type>() const { return member.get(); }
CAKE_COMPONENT_GET(Sprite, sprite_)
CAKE_COMPONENT_GET(SpriteMask, mask_)
CAKE_COMPONENT_GET(TriggerBox, trigger_)
CAKE_COMPONENT_GET(ParticleEffect, particles_)
CAKE_COMPONENT_GET(AudioSource, audio_)
CAKE_COMPONENT_GET(Animator, animator_)
CAKE_COMPONENT_GET(UiImage, image_)
CAKE_COMPONENT_GET(UiText, text_)
CAKE_COMPONENT_GET(Button, button_)
CAKE_COMPONENT_GET(ScrollView, scroll_)
#undef CAKE_COMPONENT_GET

// A reference to a scene object that knows when the object is gone. Using a handle whose
// object was destroyed throws an engine error naming the object.
class ObjectHandle {
public:
    ObjectHandle() = default;
    ObjectHandle(SceneObject* object);  // NOLINT: handles are made from objects freely
    ObjectHandle(const std::shared_ptr<SceneObject>& object);  // NOLINT

    // True when the handle refers to an object that still exists (not destroyed).
    bool Alive() const;
    explicit operator bool() const { return Alive(); }
    bool Empty() const { return name_.empty() && object_.expired(); }
    SceneObject* operator->() const { return &Get(); }
    SceneObject& operator*() const { return Get(); }
    SceneObject& Get() const;
    SceneObject* Raw() const;  // nullptr when gone
    const std::string& Name() const { return name_; }
    friend bool operator==(const ObjectHandle& a, const ObjectHandle& b) { return a.Raw() == b.Raw(); }

private:
    std::weak_ptr<SceneObject> object_;
    std::string name_;
};

}  // namespace engine
