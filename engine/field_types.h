#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/behaviour.h"
#include "engine/math.h"

namespace engine {

class FieldContext;

// A field value that did not fit: the message says expected versus found.
struct FieldError {
    std::string message;
};

// A picture by asset id (a file of assets/art), checked when the scene loads.
struct ArtId {
    std::string id;
    friend bool operator==(const ArtId&, const ArtId&) = default;
};
// A sound clip by asset id (a file of assets/sound), checked when the scene loads.
struct SoundId {
    std::string id;
    friend bool operator==(const SoundId&, const SoundId&) = default;
};

// A component of a named object, checked when the scene loads: an audio source on "X".
template <class C>
class ComponentRef {
public:
    ComponentRef() = default;
    explicit ComponentRef(ObjectHandle object) : object_(std::move(object)) {}
    C& Get() const { return object_->template Require<C>(); }
    C* operator->() const { return &Get(); }
    const ObjectHandle& Object() const { return object_; }
    ObjectHandle& Object() { return object_; }
    bool Alive() const { return object_.Alive(); }

private:
    ObjectHandle object_;
};

// How a field type is read from a scene file; specialised per type in field_types.cpp.
template <class T>
struct FieldCodec;

template <class T>
struct ScalarCodec {
    static void Remap(T&, const std::function<ObjectHandle(const ObjectHandle&)>&) {}
};

#define CAKE_DECLARE_CODEC(T)                                                   \
    template <>                                                                 \
    struct FieldCodec<T> : ScalarCodec<T> {                                     \
        static std::string TypeName();                                          \
        static T Read(const nlohmann::json& j, const FieldContext& context);    \
    };
CAKE_DECLARE_CODEC(int)
CAKE_DECLARE_CODEC(float)
CAKE_DECLARE_CODEC(bool)
CAKE_DECLARE_CODEC(std::string)
CAKE_DECLARE_CODEC(Vec3)
CAKE_DECLARE_CODEC(Color)
CAKE_DECLARE_CODEC(ArtId)
CAKE_DECLARE_CODEC(SoundId)
#undef CAKE_DECLARE_CODEC

template <>
struct FieldCodec<ObjectHandle> {
    static std::string TypeName() { return "an object"; }
    static ObjectHandle Read(const nlohmann::json& j, const FieldContext& context);
    static void Remap(ObjectHandle& h, const std::function<ObjectHandle(const ObjectHandle&)>& remap) {
        h = remap(h);
    }
};

// Reads a name and checks the component is there.
ObjectHandle ReadObjectWith(const nlohmann::json& j, const FieldContext& context,
                            const std::string& what, bool (*has)(const SceneObject&));

template <class C>
struct FieldCodec<ComponentRef<C>> {
    static std::string TypeName() { return std::string("an object with ") + ComponentName<C>(); }
    static ComponentRef<C> Read(const nlohmann::json& j, const FieldContext& context) {
        return ComponentRef<C>(ReadObjectWith(j, context, ComponentName<C>(),
                                              [](const SceneObject& o) { return o.Get<C>() != nullptr; }));
    }
    static void Remap(ComponentRef<C>& r, const std::function<ObjectHandle(const ObjectHandle&)>& remap) {
        r.Object() = remap(r.Object());
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string TypeName() { return "a list of " + FieldCodec<T>::TypeName(); }
    static std::vector<T> Read(const nlohmann::json& j, const FieldContext& context);
    static void Remap(std::vector<T>& v, const std::function<ObjectHandle(const ObjectHandle&)>& remap) {
        for (auto& item : v) FieldCodec<T>::Remap(item, remap);
    }
};

[[noreturn]] void ThrowFieldError(const std::string& expected, const nlohmann::json& found);
[[noreturn]] void ThrowFieldErrorAt(size_t index, const FieldError& inner);

template <class T>
std::vector<T> FieldCodec<std::vector<T>>::Read(const nlohmann::json& j, const FieldContext& context) {
    if (!j.is_array()) ThrowFieldError(TypeName(), j);
    std::vector<T> out;
    for (size_t i = 0; i < j.size(); ++i) {
        try {
            out.push_back(FieldCodec<T>::Read(j[i], context));
        } catch (const FieldError& e) {
            ThrowFieldErrorAt(i, e);
        }
    }
    return out;
}

}  // namespace engine
