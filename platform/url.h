#pragma once
#include <string>

namespace platform {

// Percent-encodes everything but the unreserved characters (RFC 3986), so outside text put into
// an address can never change what the address says.
std::string PercentEncode(const std::string& text);

}  // namespace platform
