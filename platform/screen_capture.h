#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// A 24-bit RGB picture, rows top to bottom.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> pixels;  // width * height * 3
};

class ScreenCapture {
public:
    virtual ~ScreenCapture() = default;
    // What the screen shows now (the whole window).
    virtual RgbImage CaptureScreen() = 0;
    // The PNG file of a picture, made in memory; nullopt (and an error line in the log)
    // when it cannot be made. Writing it is the caller's, with the checked file writer.
    virtual std::optional<std::vector<uint8_t>> EncodePng(const RgbImage& image) = 0;
};

}  // namespace platform
