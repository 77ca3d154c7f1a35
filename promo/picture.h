#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/picture_header.h"

// Downloaded icons as pictures the game can show. The renderer decodes the pixels; here the
// game only needs to know whether the bytes are a PNG or JPEG picture it can hand over, of a
// size an icon can have, so that a broken or oversized download shows a placeholder instead
// of nothing and headless runs decide the same way.

namespace promo {

using engine::PictureInfo;

// An icon is shown at most 512 x 512; a little room above that, nothing like a photo.
inline constexpr engine::PictureLimits kIconLimits{1024, 1024 * 1024};

// The picture's format and size, or nullopt with the reason in `why` (icons' limits).
std::optional<PictureInfo> ReadPictureHeader(const std::vector<uint8_t>& bytes, std::string* why = nullptr);

// Art id for a picture file in the data folder: "file:" + absolute path + "#" + a number
// that is new at each call, so a file rewritten later is read again rather than taken from
// the renderer's cache.
std::string FileArtId(const std::string& absolutePath);

// Shown where an icon cannot be: a friendly empty app tile (assets/art).
inline const char* const kPlaceholderArt = "promo_icon_placeholder";

// A picture read from a file. Made 2 x 2 and resized by LoadImage to the picture it decodes;
// bytes that do not decode leave it 2 x 2 and not decoded.
struct Texture2D {
    Texture2D(int w, int h) : width(w), height(h) {}
    int width;
    int height;
    bool mipmaps = false;
    std::string format;  // empty until decoded
    std::string path;    // the file it was read from
    bool decoded = false;
    std::string problem;  // why it did not decode

    bool LoadImage(const std::vector<uint8_t>& bytes);
};

// What a UI image shows: the picture's art id, its rectangle in pixels, the pivot and the
// pixels per world unit. A placeholder stands in for a picture that did not decode.
struct Sprite {
    std::string art;
    engine::Vec2 rect;
    engine::Vec2 pivot{0.5f, 0.5f};
    float pixelsPerUnit = 40;
    bool placeholder = false;
    std::string problem;
};

}  // namespace promo
