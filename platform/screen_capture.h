#pragma once
#include <cstdint>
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
    // Writes a PNG; false (and an error line in the log) when it cannot.
    virtual bool WritePng(const RgbImage& image, const std::string& path) = 0;
};

}  // namespace platform
