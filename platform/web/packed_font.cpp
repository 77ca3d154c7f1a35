// The page has no font library of the system to ask: the site packs the game's fonts.
#include <filesystem>
#include <string>
#include <utility>

#include "platform/sdl/text_cache.h"

namespace platform::sdl {

std::string FindFont(std::initializer_list<const char*> patterns) {
    static const std::pair<const char*, const char*> packed[] = {
        {"Comic Neue:bold", "/fonts/ComicNeue-Bold.otf"},
        {"DejaVu Sans:bold", "/fonts/DejaVuSans-Bold.ttf"},
    };
    for (const char* pattern : patterns)
        for (const auto& [family, file] : packed) {
            std::error_code ec;
            if (std::string(pattern) == family && std::filesystem::exists(file, ec)) return file;
        }
    return {};
}

}  // namespace platform::sdl
