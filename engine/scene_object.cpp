/*
 * Implements the scene tree's transforms, activation and reparenting, along with component
 * playback, behaviour attachment and handles to objects. Only local transforms are stored, so
 * world values are worked out by walking the parent chain on each call. Work that reaches beyond
 * the object, such as root lists, waking, the clock and sound, goes through the shared world
 * pointer. Handles hold weak references and treat an object marked destroyed as gone, even while
 * something still owns its memory.
 */
#include "engine/scene_object.h"

#include <cmath>

#include "engine/animators.h"
#include "engine/behaviour.h"
#include "engine/audio_output.h"
#include "engine/messages.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "engine/world_internals.h"

namespace engine {
namespace {
Vec3 RotateZ(Vec3 v, float degrees) {
    if (degrees == 0) return v;
    const float r = Radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}
}  // namespace

SceneObject::SceneObject(WorldInternals& world, std::string name)
    : world_(&world), facade_(&world.Facade()), name_(std::move(name)), id_(world.NextId()) {}

SceneObject::~SceneObject() = default;

// An inactive ancestor makes the whole subtree inactive, but the destroyed flag is read from this
// object alone.
bool SceneObject::ActiveInHierarchy() const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (!o->active_) return false;
    return !destroyed_;
}

void SceneObject::SetActive(bool active) {
    if (destroyed_) throw EngineError(Describe() + " was destroyed");
    if (active_ == active) return;
    // Taken before the flag changes, so the world can compare the old effective state with the new
    // one.
    const bool was = ActiveInHierarchy();
    active_ = active;
    world_->OnActiveChanged(*this, was);
}

// Scale, then rotate, then translate, then the same in each parent. With scale 2, rotation 90 and
// position (5, 0), local (1, 0) becomes (2, 0), (0, 2) and finally (5, 2).
Vec3 SceneObject::LocalToWorld(Vec3 local) const {
    Vec3 p{local.x * localScale_.x, local.y * localScale_.y, local.z * localScale_.z};
    p = RotateZ(p, localRotation_) + localPosition_;
    return parent_ ? parent_->LocalToWorld(p) : p;
}

// Undoes LocalToWorld in reverse order, outermost parent first.
Vec3 SceneObject::WorldToLocal(Vec3 world) const {
    Vec3 p = parent_ ? parent_->WorldToLocal(world) : world;
    p = RotateZ(p - localPosition_, -localRotation_);
    // An axis with zero scale has no inverse; it maps to 0 instead of infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.0f : a / b; };
    return {div(p.x, localScale_.x), div(p.y, localScale_.y), div(p.z, localScale_.z)};
}

Vec3 SceneObject::Position() const {
    return parent_ ? parent_->LocalToWorld(localPosition_) : localPosition_;
}

void SceneObject::SetPosition(Vec3 world) {
    localPosition_ = parent_ ? parent_->WorldToLocal(world) : world;
}

float SceneObject::Rotation() const {
    return parent_ ? parent_->Rotation() + localRotation_ : localRotation_;
}

// Under a parent turned 90 degrees, a world rotation of 30 is stored as -60. Angles are not
// wrapped.
void SceneObject::SetRotation(float degrees) {
    localRotation_ = parent_ ? degrees - parent_->Rotation() : degrees;
}

Vec3 SceneObject::WorldScale() const {
    if (!parent_) return localScale_;
    const Vec3 p = parent_->WorldScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

// World position and rotation must be read before the parent changes. Local scale is left as it
// is, so world scale may change even with keepWorld.
void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
    const Vec3 position = Position();
    const float rotation = Rotation();
    // Holds a reference while the old owner's list drops its own; the object must already be owned
    // by a shared_ptr.
    auto self = shared_from_this();
    if (parent_) std::erase(parent_->children_, self);
    else if (live_) world_->RemoveRoot(*this);
    parent_ = parent;
    if (parent) parent->children_.push_back(self);
    else if (live_) world_->AddRoot(self);
    if (keepWorld) {
        SetPosition(position);
        SetRotation(rotation);
    }
}

// Depth first, excluding this object: a match inside the first child wins over a second child of
// the same name.
SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (auto& c : children_) {
        if (c->name_ == name) return c.get();
        if (auto* found = c->FindChild(name)) return found;
    }
    return nullptr;
}

void SceneObject::PlayParticles() {
    auto& p = RequireParticleEffect();
    p.playing = true;
    p.startedAt = world_->Time();
    ++p.timesPlayed;
}

void SceneObject::StopParticles() { RequireParticleEffect().playing = false; }

void SceneObject::PlayAudio() {
    auto& a = RequireAudioSource();
    if (!a.clip.empty()) world_->Audio().Play(id_, a.clip, a.loop, a.volume);
}

// The clip stays in the component, so a later PlayAudio() without arguments plays it again.
void SceneObject::PlayAudio(const std::string& clip) {
    RequireAudioSource().clip = clip;
    PlayAudio();
}

void SceneObject::StopAudio() {
    // Called only for its throw when there is no audio source.
    RequireAudioSource();
    world_->Audio().Stop(id_);
}

bool SceneObject::AudioPlaying() const { return audio_ && world_->Audio().IsPlaying(id_); }

void SceneObject::RewindAnimator() {
    auto& a = RequireAnimator();
    a.time = 0;
    ApplyAnimator(*this, a);
}

Behaviour* SceneObject::GetBehaviour(const std::string& className) const {
    for (auto& b : behaviours_)
        if (!b->removed_ && b->ClassName() == className) return b.get();
    return nullptr;
}

Behaviour& SceneObject::AddBehaviour(std::shared_ptr<Behaviour> behaviour) {
    // Set before waking, so the behaviour already knows its object by then.
    behaviour->object_ = this;
    behaviours_.push_back(behaviour);
    if (live_ && ActiveInHierarchy()) world_->WakeBehaviour(*behaviour);
    return *behaviour;
}

void SceneObject::RemoveBehaviour(Behaviour& behaviour) { world_->QueueRemoval(behaviour); }

int SceneObject::SendMessage(const std::string& operation) {
    // nullopt marks a call without an argument, distinct from passing 0.
    return SendOperation(*this, operation, std::nullopt);
}

int SceneObject::SendMessage(const std::string& operation, int argument) {
    return SendOperation(*this, operation, argument);
}

std::string SceneObject::Describe() const {
    std::string s = "object " + Quoted(name_);
    if (!scene_.empty()) s += " in scene " + Quoted(scene_);
    return s;
}

ObjectHandle::ObjectHandle(SceneObject* object) {
    if (object) {
        object_ = object->weak_from_this();
        // Copied so that errors can still name the object after it is freed; later renames are not
        // followed.
        name_ = object->Name();
    }
}

ObjectHandle::ObjectHandle(const std::shared_ptr<SceneObject>& object) : ObjectHandle(object.get()) {}

bool ObjectHandle::Alive() const {
    auto p = object_.lock();
    return p && !p->Destroyed();
}

// The temporary lock ends on return, so the reference does not keep the object alive.
SceneObject& ObjectHandle::Get() const {
    auto p = object_.lock();
    if (!p || p->Destroyed()) {
        if (name_.empty()) throw EngineError("an empty object reference was used");
        throw EngineError("object " + Quoted(name_) + " was destroyed");
    }
    return *p;
}

SceneObject* ObjectHandle::Raw() const {
    auto p = object_.lock();
    return p && !p->Destroyed() ? p.get() : nullptr;
}

}  // namespace engine
