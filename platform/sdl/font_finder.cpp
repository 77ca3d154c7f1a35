// Finding the game's font among the desktop's installed fonts.
#include <fontconfig/fontconfig.h>
#include <strings.h>

#include <string>

#include "platform/sdl/text_cache.h"

namespace platform::sdl {

// Tries the patterns in order of preference and returns the font file of the first whose family is
// installed, or an empty string if none is.
std::string FindFont(std::initializer_list<const char*> patterns) {
    if (!FcInit()) return {};
    for (const char* pattern : patterns) {
        FcPattern* wanted = FcNameParse(reinterpret_cast<const FcChar8*>(pattern));
        if (!wanted) continue;
        FcChar8* wantedFamily = nullptr;
        // Read before the substitutions, which may add other families to the pattern. A pattern
        // that names no family leaves this null and is never accepted.
        FcPatternGetString(wanted, FC_FAMILY, 0, &wantedFamily);
        FcConfigSubstitute(nullptr, wanted, FcMatchPattern);
        FcDefaultSubstitute(wanted);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(nullptr, wanted, &result);
        std::string file;
        if (match) {
            FcChar8* family = nullptr;
            FcChar8* path = nullptr;
            // fontconfig always offers some font; only take the family that was asked for.
            if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
                FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && wantedFamily &&
                strcasecmp(reinterpret_cast<const char*>(family), reinterpret_cast<const char*>(wantedFamily)) == 0)
                file = reinterpret_cast<const char*>(path);
            // The family and path strings belong to the match, so the path is copied into file
            // before this.
            FcPatternDestroy(match);
        }
        FcPatternDestroy(wanted);
        if (!file.empty()) return file;
    }
    return {};
}

}  // namespace platform::sdl
