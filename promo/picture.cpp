#include "promo/picture.h"

#include <array>
#include <atomic>

namespace promo {
namespace {

uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

uint32_t Crc32(const uint8_t* data, size_t size) {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    uint32_t c = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

std::optional<PictureInfo> Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

bool ValidPngDepth(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Signature, IHDR first, every chunk whole with its checksum, image data, IEND last.
std::optional<PictureInfo> ReadPng(const std::vector<uint8_t>& b, std::string* why) {
    PictureInfo info{"png"};
    size_t at = 8;
    bool sawHeader = false, sawData = false;
    while (true) {
        if (b.size() - at < 12) return Fail(why, "a PNG picture cut short");
        const uint32_t length = BigEndian32(&b[at]);
        if (length > b.size() - at - 12) return Fail(why, "a PNG picture cut short");
        const uint8_t* type = &b[at + 4];
        const uint8_t* data = type + 4;
        if (Crc32(type, length + 4) != BigEndian32(data + length)) return Fail(why, "a PNG chunk with a wrong checksum");
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!sawHeader) {
            if (name != "IHDR" || length != 13) return Fail(why, "a PNG picture without its header");
            const uint32_t w = BigEndian32(data), h = BigEndian32(data + 4);
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return Fail(why, "a PNG picture of no size");
            if (!ValidPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return Fail(why, "a PNG header this game cannot read");
            info.width = static_cast<int>(w);
            info.height = static_cast<int>(h);
            sawHeader = true;
        } else if (name == "IDAT") {
            sawData = true;
        } else if (name == "IEND") {
            if (!sawData) return Fail(why, "a PNG picture without image data");
            return info;
        }
        at += 12 + length;
    }
}

bool IsStartOfFrame(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Start of image, a frame header with a size before the scan, and an end-of-image marker.
std::optional<PictureInfo> ReadJpeg(const std::vector<uint8_t>& b, std::string* why) {
    PictureInfo info{"jpeg"};
    size_t at = 2;
    bool sawFrame = false;
    while (true) {
        while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF) ++at;  // fill bytes
        if (b.size() - at < 4 || b[at] != 0xFF) return Fail(why, "a JPEG picture cut short or out of order");
        const uint8_t marker = b[at + 1];
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = BigEndian16(&b[at + 2]);
        if (length < 2 || length > b.size() - at - 2) return Fail(why, "a JPEG picture cut short");
        if (IsStartOfFrame(marker)) {
            if (length < 8) return Fail(why, "a JPEG frame header cut short");
            info.height = BigEndian16(&b[at + 5]);
            info.width = BigEndian16(&b[at + 7]);
            if (info.width == 0 || info.height == 0) return Fail(why, "a JPEG picture of no size");
            sawFrame = true;
        } else if (marker == 0xDA) {
            if (!sawFrame) return Fail(why, "a JPEG scan before its frame header");
            // The scan runs to the end-of-image marker.
            for (size_t i = b.size(); i >= at + 2 + length + 2; --i)
                if (b[i - 2] == 0xFF && b[i - 1] == 0xD9) return info;
            return Fail(why, "a JPEG picture cut short (no end marker)");
        } else if (marker == 0xD9) {
            return Fail(why, "a JPEG picture without image data");
        }
        at += 2 + length;
    }
}

}  // namespace

std::optional<PictureInfo> ReadPictureHeader(const std::vector<uint8_t>& bytes, std::string* why) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.empty()) return Fail(why, "an empty file");
    if (bytes.size() >= 8 && std::equal(png, png + 8, bytes.begin())) return ReadPng(bytes, why);
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes, why);
    return Fail(why, "neither a PNG nor a JPEG picture");
}

std::string FileArtId(const std::string& absolutePath) {
    static std::atomic<unsigned long> serial{0};
    return "file:" + absolutePath + "#" + std::to_string(++serial);
}

bool Texture2D::LoadImage(const std::vector<uint8_t>& bytes) {
    std::string why;
    const auto info = ReadPictureHeader(bytes, &why);
    if (!info) {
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
