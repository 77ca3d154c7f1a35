#pragma once
#include <optional>
#include <string>

namespace engine {

class SceneGraph;
class SceneObject;

// Operations called by name, as the registry lists them (registry.h).

// Calls the operation on every behaviour of the object that has one; returns how many did.
// None is logged as an error.
int SendOperation(SceneObject& object, const std::string& operation, std::optional<int> argument);
// Calls the operation a button is bound to (see Button in components.h); a binding that
// reaches nothing is logged as an error.
void FireButton(const SceneGraph& graph, SceneObject& button);

}  // namespace engine
