#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What a picture file says about itself, read from its bytes without decoding its pixels
// into memory: the format and size from the header, the chunk or segment layout up to the
// end, and for PNG that the compressed image data inflates to exactly the picture it claims.
// Pictures over the size limit are refused from their header alone.

namespace engine {

struct PictureInfo {
    std::string format;  // "png" or "jpeg"
    int width = 0;
    int height = 0;
};

struct PictureLimits {
    int maxSide = 4096;
    long long maxPixels = 4LL * 1024 * 1024;  // a few megapixels; icons need far less
};

// The picture's format and size, or nullopt with the reason in `why`.
std::optional<PictureInfo> ReadPictureHeader(const std::vector<uint8_t>& bytes, std::string* why = nullptr,
                                             const PictureLimits& limits = {});

}  // namespace engine
