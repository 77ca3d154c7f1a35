/*
 * Puts a name in double quotes and writes control bytes, quotes and backslashes as \x with two hex
 * digits, so a newline becomes \x0a.
 */
#include "platform/log_text.h"

namespace platform {

std::string QuotedForLog(const std::string& name) {
    std::string out = "\"";
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '"' || c == '\\') {
            static const char* hex = "0123456789abcdef";
            out += "\\x";
            out += hex[c >> 4];
            out += hex[c & 15];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out + "\"";
}

}  // namespace platform
