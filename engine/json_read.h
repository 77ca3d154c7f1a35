#pragma once
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/quoted_text.h"

// The one way the game reads a JSON document, whether it came from a server, the data folder
// or the game's own assets. A document is read by its length (a NUL byte is just a wrong
// character), refused when it is larger or nested deeper than its reader allows, and every
// error text quotes at most a short prefix of what it was given.

namespace engine {

struct JsonLimits {
    std::size_t maxBytes = 2 * 1024 * 1024;
    int maxDepth = 64;  // objects and arrays inside one another, the outermost counting 1
};

// Why a document was refused: one line, never longer than a few hundred characters.
class JsonReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws JsonReadError when the text is over the limits or is not one whole JSON value.
nlohmann::json ReadJson(std::string_view text, const JsonLimits& limits = {});

// At most `maxChars` characters of the value's compact JSON text, ending in "..." when cut.
// Walks no more of the value than it shows, so any node is safe to quote in a log line.
std::string JsonPrefix(const nlohmann::json& value, std::size_t maxChars = 60);

}  // namespace engine
