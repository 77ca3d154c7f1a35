/*
 * Lists objects from the scene files for tests that run one case per object, and names those
 * cases. The scene index gives the files; each object tree is walked parent first, and the
 * caller's predicate decides what is kept.
 */
#include "tests/support/scene_objects.h"

#include <cctype>
#include <fstream>

namespace cake_test {

namespace {
void Collect(const nlohmann::json& objects, const SceneObjectRef& base,
             const std::function<bool(const nlohmann::json&)>& picked, std::vector<SceneObjectRef>& out) {
    for (const auto& o : objects) {
        if (picked(o)) out.push_back({base.file, base.scene, o.at("name").get<std::string>()});
        // Children are searched even when their parent was not picked; an object without any gives
        // an empty array, which ends the descent.
        Collect(o.value("children", nlohmann::json::array()), base, picked, out);
    }
}
}  // namespace

std::vector<SceneObjectRef> SceneObjectsWhere(const std::function<bool(const nlohmann::json&)>& picked) {
    const std::string root = std::string(CAKE_SOURCE_ASSETS) + "/scenes/";
    const auto index = nlohmann::json::parse(std::ifstream(root + "index.json"));
    std::vector<SceneObjectRef> out;
    for (const auto& s : index.at("scenes")) {
        const SceneObjectRef base{s.at("file").get<std::string>(), s.at("name").get<std::string>(), ""};
        Collect(nlohmann::json::parse(std::ifstream(root + base.file)).at("objects"), base, picked, out);
    }
    return out;
}

std::string CaseName(const SceneObjectRef& o, size_t index) {
    // "a.json", object "Tap-to-Eat" and index 3 give "a_Tap_to_Eat_3". The index keeps objects of
    // the same name apart.
    std::string name = o.file.substr(0, o.file.find('.')) + "_" + o.name + "_" + std::to_string(index);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace cake_test
