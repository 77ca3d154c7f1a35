/*
 * Reads scene-file JSON into typed field values and refuses what does not fit. A Read checks the
 * JSON kind before it converts, so a mismatch leaves as a FieldError and not as an exception of
 * the JSON library. Picture, sound and object names are also looked up in the FieldContext, so an
 * unknown name fails while the field is read. The list reader in the header catches an item's
 * FieldError and rethrows it through ThrowFieldErrorAt with the position added.
 */
#include "engine/field_types.h"

#include <cmath>
#include <limits>

#include "engine/json_read.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"

namespace engine {
using nlohmann::json;

namespace {
std::string Found(const json& j) {
    return JsonPrefix(j, 40);
}

float ReadNumber(const json& j, const char* expected) {
    if (!j.is_number()) ThrowFieldError(expected, j);
    return j.get<float>();
}

Color ParseHex(const std::string& s, const json& j) {
    // Two hex digits become 0 to 1: in "#FF8000" the pairs give 255/255 = 1, 128/255 = about 0.5,
    // and 0. Called only after the check below, as stoi would accept a sign or throw its own
    // exceptions.
    auto hex = [&](size_t at) { return std::stoi(s.substr(at, 2), nullptr, 16) / 255.0f; };
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#' ||
        s.find_first_not_of("0123456789abcdefABCDEF", 1) != std::string::npos)
        ThrowFieldError("a colour", j);
    return {hex(1), hex(3), hex(5), s.size() == 9 ? hex(7) : 1.0f};
}
}  // namespace

void ThrowFieldError(const std::string& expected, const json& found) {
    throw FieldError{"expected " + expected + ", found " + Found(found)};
}

// The index counts from 0, and nested lists add one prefix per level: a bad third value in the
// second list reads "item 1: item 2: expected ...".
void ThrowFieldErrorAt(size_t index, const FieldError& inner) {
    throw FieldError{"item " + std::to_string(index) + ": " + inner.message};
}

std::string FieldCodec<int>::TypeName() { return "an integer"; }
int FieldCodec<int>::Read(const json& j, const FieldContext&) {
    // Compared as long long, so 3000000000 is refused here and not narrowed to a wrong int. 3.0 is
    // refused too, since the library stores it as a float.
    if (!j.is_number_integer() || j.get<long long>() < std::numeric_limits<int>::min() ||
        j.get<long long>() > std::numeric_limits<int>::max())
        ThrowFieldError(TypeName(), j);
    return j.get<int>();
}

std::string FieldCodec<float>::TypeName() { return "a number"; }
float FieldCodec<float>::Read(const json& j, const FieldContext&) { return ReadNumber(j, "a number"); }

std::string FieldCodec<bool>::TypeName() { return "true or false"; }
bool FieldCodec<bool>::Read(const json& j, const FieldContext&) {
    if (!j.is_boolean()) ThrowFieldError(TypeName(), j);
    return j.get<bool>();
}

std::string FieldCodec<std::string>::TypeName() { return "a text"; }
std::string FieldCodec<std::string>::Read(const json& j, const FieldContext&) {
    if (!j.is_string()) ThrowFieldError(TypeName(), j);
    return j.get<std::string>();
}

std::string FieldCodec<Vec3>::TypeName() { return "a position [x, y] or [x, y, z]"; }
Vec3 FieldCodec<Vec3>::Read(const json& j, const FieldContext&) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3) ThrowFieldError(TypeName(), j);
    for (auto& v : j)
        if (!v.is_number()) ThrowFieldError(TypeName(), j);
    return {j[0].get<float>(), j[1].get<float>(), j.size() == 3 ? j[2].get<float>() : 0.0f};
}

std::string FieldCodec<Color>::TypeName() { return "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]"; }
Color FieldCodec<Color>::Read(const json& j, const FieldContext&) {
    if (j.is_string()) return ParseHex(j.get<std::string>(), j);
    if (!j.is_array() || j.size() < 3 || j.size() > 4) ThrowFieldError(TypeName(), j);
    // Components are fractions, so [255, 0, 0] is refused; [1, 0.5, 0] passes and gets alpha 1.
    for (auto& v : j)
        if (!v.is_number() || v.get<float>() < 0 || v.get<float>() > 1) ThrowFieldError(TypeName(), j);
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f};
}

std::string FieldCodec<ArtId>::TypeName() { return "a picture"; }
ArtId FieldCodec<ArtId>::Read(const json& j, const FieldContext& c) {
    if (!j.is_string()) ThrowFieldError(TypeName(), j);
    const auto id = j.get<std::string>();
    if (!c.HasArt(id)) throw FieldError{"no picture " + Quoted(id) + " in assets/art"};
    return {id};
}

std::string FieldCodec<SoundId>::TypeName() { return "a sound"; }
SoundId FieldCodec<SoundId>::Read(const json& j, const FieldContext& c) {
    if (!j.is_string()) ThrowFieldError(TypeName(), j);
    const auto id = j.get<std::string>();
    if (!c.HasSound(id)) throw FieldError{"no sound " + Quoted(id) + " in assets/sound"};
    return {id};
}

ObjectHandle FieldCodec<ObjectHandle>::Read(const json& j, const FieldContext& c) {
    // Null leaves the reference empty, while a name that is not found is an error.
    if (j.is_null()) return {};
    if (!j.is_string()) ThrowFieldError("the name of an object", j);
    const auto name = j.get<std::string>();
    ObjectHandle h = c.Lookup(name);
    if (!h) throw FieldError{"no object " + Quoted(name) + " in the scene"};
    return h;
}

// Shared by the ComponentRef codecs, which pass the component test as a plain function pointer so
// the component type stays in the header. Null is refused, unlike in the ObjectHandle codec.
ObjectHandle ReadObjectWith(const json& j, const FieldContext& c, const std::string& what,
                            bool (*has)(const SceneObject&)) {
    if (!j.is_string()) ThrowFieldError("the name of an object with " + what, j);
    const auto name = j.get<std::string>();
    ObjectHandle h = c.Lookup(name);
    if (!h) throw FieldError{"no object " + Quoted(name) + " in the scene"};
    if (!has(*h)) throw FieldError{"expected " + what + " on " + Quoted(name) + ", found none"};
    return h;
}

}  // namespace engine
