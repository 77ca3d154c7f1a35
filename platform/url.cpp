/*
 * Works byte by byte, so a character of several UTF-8 bytes becomes several escapes: "é" (C3 A9)
 * gives "%C3%A9".
 */
#include "platform/url.h"

namespace platform {

std::string PercentEncode(const std::string& text) {
    static const char* const hex = "0123456789ABCDEF";
    std::string out;
    // Unsigned, because a negative char would make c >> 4 index before the digit table.
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
