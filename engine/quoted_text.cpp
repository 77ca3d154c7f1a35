/*
 * Makes outside text fit for one line; Quoted cuts with TextPrefix first and escapes afterwards,
 * so its limit counts bytes before escaping and the result can be longer.
 */
#include "engine/quoted_text.h"

namespace engine {
namespace {
void PutHex(std::string& out, unsigned char c) {
    static const char* hex = "0123456789abcdef";
    out += "\\x";
    out += hex[c >> 4];
    out += hex[c & 15];
}
bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7f; }
}  // namespace

std::string TextPrefix(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    // The dots count towards the limit: with 60, a longer text keeps at most 57 bytes. A limit
    // under 3 still gives the dots.
    std::size_t cut = maxChars >= 3 ? maxChars - 3 : 0;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // inside a letter
    return std::string(text.substr(0, cut)) + "...";
}

std::string EscapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (IsControl(c)) PutHex(out, c);
        else out += static_cast<char>(c);
    }
    return out;
}

std::string Quoted(std::string_view text, std::size_t maxChars) {
    std::string out = "\"";
    for (unsigned char c : TextPrefix(text, maxChars)) {
        if (IsControl(c) || c == '"' || c == '\\') PutHex(out, c);
        else out += static_cast<char>(c);
    }
    return out + "\"";
}

}  // namespace engine
