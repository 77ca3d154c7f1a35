#pragma once
#include <cstddef>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cake_test {

// One object of a scene file the scene index lists.
struct SceneObjectRef {
    std::string file;
    std::string scene;
    std::string name;
};
inline void PrintTo(const SceneObjectRef& o, std::ostream* out) { *out << o.file << " " << o.name; }

// Every object of every listed scene file, children too, that `picked` picks, in file order.
std::vector<SceneObjectRef> SceneObjectsWhere(const std::function<bool(const nlohmann::json&)>& picked);

// A test case's name: the file's stem, the object and the case's index, in letters, digits and _.
std::string CaseName(const SceneObjectRef& o, size_t index);

}  // namespace cake_test
