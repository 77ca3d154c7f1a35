#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// Thrown when game code misuses the engine: a destroyed object, a missing component,
// an unknown operation. The message always names the object involved.
class EngineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace engine
