#pragma once
#include <string>

namespace engine {

// The shortest decimal text that reads back as the same number: 10 -> "10", 2.5 -> "2.5".
std::string ShortestDecimal(double value);
std::string ShortestDecimal(float value);
// Reads [begin, end) whole as a plain decimal number (digits, sign, point, exponent; no
// spaces, no hexadecimal); false when it is not one.
bool ReadDecimal(const char* begin, const char* end, double& value);

}  // namespace engine
