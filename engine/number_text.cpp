/*
 * Writes floating-point numbers as the shortest text that reads back to the same value, and reads
 * decimal text back. Each direction uses <charconv> where it handles floating point and the C
 * library elsewhere.
 */
#include "engine/number_text.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {
// Some standard libraries (the WebAssembly build's) cannot convert floating-point numbers
// with <charconv>: the C library's conversions serve there, tried at growing precision.
template <class T>
std::string Shortest(T value) {
#if defined(__cpp_lib_to_chars)
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec == std::errc()) return std::string(buffer, end);
#endif
    char text[64];
    // 17 significant digits are enough for any double. The comparison is made in T, so the float
    // 0.1f stops at "0.1" instead of showing the extra digits it has as a double. NaN equals
    // nothing, so it runs through all the turns.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (static_cast<T>(std::strtod(text, nullptr)) == value) break;
    }
    return text;
}
}  // namespace

std::string ShortestDecimal(double value) { return Shortest(value); }
std::string ShortestDecimal(float value) { return Shortest(value); }

bool ReadDecimal(const char* begin, const char* end, double& value) {
#if defined(__cpp_lib_to_chars)
    auto [stop, ec] = std::from_chars(begin, end, value, std::chars_format::general);
    // The whole range must be used up: "1.5x" stops at the x and is refused, so callers must go by
    // the result and not by value.
    return ec == std::errc() && stop == end;
#else
    if (begin == end) return false;
    // strtod alone would also take leading spaces and hexadecimal such as "0x1F"; the list of
    // characters keeps those out.
    for (const char* c = begin; c != end; ++c)
        if (!std::strchr("0123456789+-.eE", *c)) return false;
    const std::string text(begin, end);
    char* stop = nullptr;
    value = std::strtod(text.c_str(), &stop);
    // A leading plus is refused because from_chars does not take one either.
    return stop == text.c_str() + text.size() && text[0] != '+';
#endif
}

}  // namespace engine
