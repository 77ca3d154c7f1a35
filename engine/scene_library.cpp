/*
 * Reads and checks the index of scenes once, in the constructor, and afterwards answers names and
 * files from memory. The scene files themselves are read anew on each Build or CheckAll. A bad
 * index throws out of the constructor, so a half-filled library never exists. Build notes the name
 * of a scene that failed, and TakeFailedBuild hands it over and forgets it.
 */
#include "engine/scene_library.h"

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/error.h"
#include "engine/json_read.h"
#include "engine/quoted_text.h"
#include "engine/scene_loader.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;

// Members are initialised in the order the class declares them, so root_ is filled before assets_
// reads it.
SceneLibrary::SceneLibrary(std::string assetsRoot) : root_(std::move(assetsRoot)), assets_(root_) {
    const std::string label = "index.json";
    std::ifstream in(fs::path(root_) / "scenes" / "index.json", std::ios::binary);
    if (!in) throw EngineError(label + ": cannot be read from " + root_ + "/scenes");
    std::stringstream text;
    text << in.rdbuf();
    json doc;
    try {
        doc = ReadJson(text.str(), kSceneFileLimits);
    } catch (const JsonReadError& e) {
        throw EngineError(label + ": " + e.what());
    }
    if (!doc.is_object()) throw EngineError(label + ": not a JSON object");
    if (!doc.contains("first") || !doc["first"].is_string())
        throw EngineError(label + ": /first: expected the name of the first scene");
    if (!doc.contains("scenes") || !doc["scenes"].is_array())
        throw EngineError(label + ": /scenes: expected a list of scenes");
    std::set<std::string> names;
    for (size_t i = 0; i < doc["scenes"].size(); ++i) {
        const json& s = doc["scenes"][i];
        const std::string at = label + ": /scenes/" + std::to_string(i);
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string() || !s.contains("file") ||
            !s["file"].is_string())
            throw EngineError(at + ": expected {\"name\": ..., \"file\": ...}");
        const std::string name = s["name"].get<std::string>(), file = s["file"].get<std::string>();
        if (!names.insert(name).second) throw EngineError(at + "/name: a second scene is named " + Quoted(name));
        // The name is joined to the scenes folder as it stands: "main.json" passes,
        // "sub/main.json" and "../main.json" are refused.
        if (file.find('/') != std::string::npos || file.find("..") != std::string::npos)
            throw EngineError(at + "/file: a scene file is a plain file name, found " + Quoted(file));
        scenes_.emplace_back(name, file);
    }
    first_ = doc["first"].get<std::string>();
    // Possible only after the loop, when all names are known. An empty list of scenes passes the
    // loop and fails here.
    if (!names.count(first_)) throw EngineError(label + ": /first: no scene named " + Quoted(first_));
}

bool SceneLibrary::Has(const std::string& name) const {
    for (auto& [n, f] : scenes_)
        if (n == name) return true;
    return false;
}

std::vector<std::string> SceneLibrary::Names() const {
    std::vector<std::string> out;
    for (auto& [n, f] : scenes_) out.push_back(n);
    return out;
}

std::string SceneLibrary::FileOf(const std::string& name) const {
    for (auto& [n, f] : scenes_)
        if (n == name) return (fs::path(root_) / "scenes" / f).string();
    throw EngineError("there is no scene " + Quoted(name));
}

std::vector<std::shared_ptr<SceneObject>> SceneLibrary::Build(World& world, const std::string& name) const {
    try {
        return LoadSceneFile(world, assets_, FileOf(name));
    } catch (...) {
        // Catches an unknown name from FileOf as well as a bad file. A later failure replaces an
        // earlier one not yet taken.
        failedBuild_ = name;
        throw;
    }
}

std::optional<std::string> SceneLibrary::TakeFailedBuild() const {
    std::optional<std::string> failed;
    // Swapping with an empty optional clears the member, so a second call gives nullopt.
    failed.swap(failedBuild_);
    return failed;
}

void SceneLibrary::CheckAll(World& world) const {
    // Objects made here are never added to the scene: no behaviour wakes, and they go
    // when the list does.
    for (const auto& [name, file] : scenes_) LoadSceneFile(world, assets_, (fs::path(root_) / "scenes" / file).string());
}

}  // namespace engine
