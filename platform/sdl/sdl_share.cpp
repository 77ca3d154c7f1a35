/*
 * Shares by putting the text on the clipboard and opening the picture through a file address, each
 * step logging its own outcome, so trouble with one does not stop the other.
 */
#include "platform/sdl/sdl_share.h"

#include <SDL2/SDL.h>

#include <cctype>
#include <filesystem>

#include "engine/log.h"

namespace platform::sdl {

std::string SdlShare::FileUrl(const std::string& path) {
    if (path.empty() || path[0] != '/') return {};
    static const char* hex = "0123456789ABCDEF";
    std::string url = "file://";
    // Works byte by byte, so a space (0x20) becomes "%20" and each byte of a UTF-8 character gets
    // its own escape. Slashes stay, keeping the path's structure.
    for (unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            url += static_cast<char>(c);
        } else {
            url += '%';
            url += hex[c >> 4];
            url += hex[c & 15];
        }
    }
    return url;
}

void SdlShare::ShareTextAndFile(const std::string& text, const std::string& filePath) {
    if (SDL_WasInit(SDL_INIT_VIDEO) && SDL_SetClipboardText(text.c_str()) == 0)
        engine::Log::Info("share: the text is on the clipboard");
    else
        engine::Log::Info("share: no clipboard; the text was: " + text);
    if (filePath.empty()) return;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) {
        engine::Log::Error("share: there is no picture at " + filePath);
        return;
    }
    // FileUrl refuses relative paths, so the path is made absolute first.
    const std::string url = FileUrl(std::filesystem::absolute(filePath, ec).string());
    if (url.empty() || SDL_OpenURL(url.c_str()) != 0)
        engine::Log::Error(std::string("share: cannot show the picture: ") + SDL_GetError());
}

}  // namespace platform::sdl
