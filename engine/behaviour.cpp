/*
 * Connects game code to the world its object lives in. Calls that need the world reach it through
 * Object(), which throws while the behaviour has no object, so the error names the class instead
 * of a null pointer being followed. SetEnabled, IsActiveAndEnabled and the sequence calls test
 * object_ themselves and do not throw for a missing one. RunHandler wraps a handler call, so an
 * EngineError raised by these methods inside a handler is logged there.
 */
#include "engine/behaviour.h"

#include <exception>

#include "engine/log.h"
#include "engine/quoted_text.h"
// A behaviour's conveniences are World's public contract seen from the behaviour.
#include "engine/world.h"
#include "engine/world_internals.h"

namespace engine {

Behaviour::~Behaviour() = default;

void RunHandler(Behaviour& behaviour, const char* handler, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& e) {
        // Reads object_ directly: Object() would throw for an unattached behaviour, and an
        // exception thrown inside this catch block would leave RunHandler.
        std::string where = std::string("in ") + handler + " of " + behaviour.ClassName();
        if (behaviour.object_) where += " on " + behaviour.object_->Describe();
        Log::Exception(e.what(), where);
    }
}

SceneObject& Behaviour::Object() const {
    if (!object_) throw EngineError("behaviour " + className_ + " is not attached to an object");
    return *object_;
}

World& Behaviour::GetWorld() const { return Object().GetWorld(); }

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Written before the world is told, so IsActiveAndEnabled already uses the new value during
    // that call.
    enabled_ = enabled;
    if (object_) object_->world_->OnBehaviourEnabledChanged(*this);
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled_ && !removed_ && object_ && object_->ActiveInHierarchy();
}

SequenceHandle Behaviour::StartSequence(StepSequence sequence, std::string name) {
    // Tests the object alone, so a disabled behaviour on an active object gets past this check.
    if (!object_ || !object_->ActiveInHierarchy()) {
        // This default serves only the log and the returned handle; a sequence that does start is
        // passed on with its name as given, even empty.
        if (name.empty()) name = "sequence";
        Log::Error("sequence " + name + " of " + className_ + " not started: " +
                   (object_ ? object_->Describe() : std::string("its object")) + " is inactive");
        return SequenceHandle({}, std::move(name));
    }
    return GetWorld().Sequences().Start(*this, std::move(sequence), std::move(name));
}

void Behaviour::StopAllSequences() {
    if (object_) GetWorld().Sequences().StopAll(*this);
}

int Behaviour::RunningSequences() const {
    return object_ ? GetWorld().Sequences().CountOf(*this) : 0;
}

ObjectHandle Behaviour::Find(const std::string& name) const { return GetWorld().Find(name); }

ObjectHandle Behaviour::Require(const std::string& name) const {
    ObjectHandle h = GetWorld().Find(name);
    if (!h) throw EngineError("no object " + Quoted(name) + " in scene " + Quoted(GetWorld().CurrentScene()));
    return h;
}

void Behaviour::LoadScene(const std::string& name) const { GetWorld().LoadScene(name); }
void Behaviour::Destroy(ObjectHandle object) const { GetWorld().Destroy(object); }
ObjectHandle Behaviour::Instantiate(ObjectHandle original, Vec3 position, float rotation) const {
    return GetWorld().Instantiate(original, position, rotation);
}
void Behaviour::MarkPersistent() const { GetWorld().MarkPersistent(Object()); }
Input& Behaviour::GetInput() const { return GetWorld().GetInput(); }
double Behaviour::Time() const { return GetWorld().Time(); }
float Behaviour::DeltaTime() const { return GetWorld().DeltaTime(); }
int Behaviour::RandomRange(int minInclusive, int maxExclusive) const {
    return GetWorld().RandomRange(minInclusive, maxExclusive);
}

}  // namespace engine
