/*
 * Judges icon bytes by their header, without decoding pixels, and makes the art ids under which
 * picture files are shown.
 */
#include "promo/picture.h"

#include <atomic>

namespace promo {

std::optional<PictureInfo> ReadPictureHeader(const std::vector<uint8_t>& bytes, std::string* why) {
    return engine::ReadPictureHeader(bytes, why, kIconLimits);
}

std::string FileArtId(const std::string& absolutePath) {
    static std::atomic<unsigned long> serial{0};
    // The counter rises before use, so the first id for "/d/a.png" is "file:/d/a.png#1"; being
    // atomic, it gives concurrent callers different numbers.
    return "file:" + absolutePath + "#" + std::to_string(++serial);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    std::string why;
    const auto info = ReadPictureHeader(bytes, &why);
    if (!info) {
        // The size and format keep their former values, so callers must look at decoded first.
        decoded = false;
        problem = why;
        return false;
    }
    width = info->width;
    height = info->height;
    format = info->format;
    decoded = true;
    problem.clear();
    return true;
}

}  // namespace promo
