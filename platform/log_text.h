#pragma once
#include <string>

namespace platform {

// Names from outside, quoted for a log line: a newline or NUL in one must not break or forge
// a line.
std::string QuotedForLog(const std::string& name);

}  // namespace platform
