#pragma once
#include <string>

#include "engine/registry.h"

// The Markdown page of every class in `registry`: per class the file that registers it, the
// fields a scene file sets (with the kind of value each takes) and the operations buttons and
// messages call. Classes are grouped by folder; `sourceRoot` is cut off the front of each file.
std::string ReferencePage(const engine::BehaviourRegistry& registry, const std::string& sourceRoot);
