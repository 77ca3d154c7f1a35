/*
 * Checks picture files and reads their size without keeping decoded pixels. ReadPictureHeader
 * picks a reader by the leading bytes; each reader walks the chunks or segments with an offset
 * that stays within the buffer, checking each length before using it. The size limits are applied
 * as soon as the dimensions are known, before the PNG data is inflated. Failures leave through
 * Fail, which carries the reason.
 */
#include "engine/picture_header.h"

#include <zlib.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {

// Each byte is widened before shifting, since p[0] << 24 as a signed int could overflow. The
// caller makes sure four bytes are there.
uint32_t BigEndian32(const uint8_t* p) {
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}
uint16_t BigEndian16(const uint8_t* p) { return static_cast<uint16_t>((p[0] << 8) | p[1]); }

// The table is built once, on the first call, and then takes the input a byte at a time.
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

// Lets a reader give the reason and the empty result in one return; `why` may be null.
std::optional<PictureInfo> Fail(std::string* why, const std::string& text) {
    if (why) *why = text;
    return std::nullopt;
}

// The sides are compared first, and the area is worked out in 64 bits so it cannot wrap. With the
// default limits 4096 x 1024 is exactly 4194304 pixels and passes, while 4096 x 1025 fails.
bool WithinLimits(uint32_t w, uint32_t h, const PictureLimits& limits) {
    return w <= static_cast<uint32_t>(limits.maxSide) && h <= static_cast<uint32_t>(limits.maxSide) &&
           static_cast<long long>(w) * h <= limits.maxPixels;
}

std::string TooBig(uint32_t w, uint32_t h, const std::string& format) {
    return "a " + format + " picture of " + std::to_string(w) + " x " + std::to_string(h) +
           " pixels, more than this game takes";
}

// Depth is bits per sample, and each colour type allows its own set. RawSize relies on this having
// passed.
bool ValidPngDepth(int colourType, int depth) {
    switch (colourType) {
        case 0: return depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        case 3: return depth == 1 || depth == 2 || depth == 4 || depth == 8;
        case 2: case 4: case 6: return depth == 8 || depth == 16;
        default: return false;
    }
}

// Samples per pixel; the default covers greyscale (0) and palette (3), the two other types
// ValidPngDepth lets through.
int Channels(int colourType) {
    switch (colourType) {
        case 2: return 3;
        case 4: return 2;
        case 6: return 4;
        default: return 1;
    }
}

// Bytes of the filtered image: one filter byte and the packed pixels per row, per pass for
// an interlaced picture.
uint64_t RawSize(uint32_t w, uint32_t h, int colourType, int depth, bool interlaced) {
    const uint64_t bitsPerPixel = static_cast<uint64_t>(Channels(colourType)) * depth;
    auto rows = [&](uint64_t pw, uint64_t ph) -> uint64_t {
        // An empty pass has no rows, so no filter bytes either.
        if (pw == 0 || ph == 0) return 0;
        // Rows are padded to whole bytes: 10 pixels at 1 bit give (10 + 7) / 8 = 2 bytes, plus the
        // filter byte makes 3.
        return ph * (1 + (pw * bitsPerPixel + 7) / 8);
    };
    if (!interlaced) return rows(w, h);
    // Adam7: start and step of each pass, across and down.
    static const int pass[7][4] = {{0, 8, 0, 8}, {4, 8, 0, 8}, {0, 4, 4, 8}, {2, 4, 0, 4},
                                   {0, 2, 2, 4}, {1, 2, 0, 2}, {0, 1, 1, 2}};
    uint64_t total = 0;
    for (const auto& p : pass) {
        // Pixels of this pass in a row, rounded up. For the second pass (start 4, step 8) a width
        // of 5 gives (5 - 4 + 7) / 8 = 1. A width of 4 gives 0, and the comparison keeps the
        // unsigned subtraction from wrapping.
        const uint64_t pw = w > static_cast<uint32_t>(p[0]) ? (w - p[0] + p[1] - 1) / p[1] : 0;
        const uint64_t ph = h > static_cast<uint32_t>(p[2]) ? (h - p[2] + p[3] - 1) / p[3] : 0;
        total += rows(pw, ph);
    }
    return total;
}

// Inflates the image data through a small buffer, never holding the pixels: true when the
// stream is sound and gives exactly `expected` bytes.
bool InflatesTo(const std::vector<std::pair<const uint8_t*, uint32_t>>& parts, uint64_t expected) {
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    std::array<uint8_t, 16384> out;
    uint64_t produced = 0;
    int status = Z_OK;
    // The image data is one zlib stream cut across chunks, so the inflate state carries over from
    // part to part.
    for (size_t i = 0; i < parts.size() && status == Z_OK; ++i) {
        z.next_in = const_cast<Bytef*>(parts[i].first);
        z.avail_in = parts[i].second;
        // A full output buffer may mean more output is waiting inside zlib, so the loop goes round
        // again even with no input left.
        while (status == Z_OK && (z.avail_in > 0 || z.avail_out == 0)) {
            // The same buffer is overwritten each round; only the byte count matters.
            z.next_out = out.data();
            z.avail_out = static_cast<uInt>(out.size());
            status = inflate(&z, Z_NO_FLUSH);
            produced += out.size() - z.avail_out;
            // Stops as soon as there is too much output, so a small file that expands hugely costs
            // little more than the size it claims.
            if (produced > expected) status = Z_DATA_ERROR;
            if (status == Z_BUF_ERROR && z.avail_in == 0) status = Z_OK;  // wants the next chunk
        }
    }
    inflateEnd(&z);
    // Both are needed: a stream may end early with too few bytes, or give enough bytes without its
    // end and checksum.
    return status == Z_STREAM_END && produced == expected;
}

// Signature, IHDR first, every chunk whole with its checksum, image data, IEND last.
std::optional<PictureInfo> ReadPng(const std::vector<uint8_t>& b, std::string* why, const PictureLimits& limits) {
    PictureInfo info{"png"};
    // Past the signature, which the caller has matched, so the subtraction below cannot wrap.
    size_t at = 8;
    bool sawHeader = false;
    int colourType = 0, depth = 0;
    bool interlaced = false;
    std::vector<std::pair<const uint8_t*, uint32_t>> imageData;
    while (true) {
        // 12 bytes is the smallest chunk: length, type and checksum, four each, with no data.
        if (b.size() - at < 12) return Fail(why, "a PNG picture cut short");
        const uint32_t length = BigEndian32(&b[at]);
        // Compared by subtracting from what is left, so a huge length cannot overflow a sum.
        if (length > b.size() - at - 12) return Fail(why, "a PNG picture cut short");
        const uint8_t* type = &b[at + 4];
        const uint8_t* data = type + 4;
        // The checksum covers the type and the data but not the length field.
        if (Crc32(type, length + 4) != BigEndian32(data + length)) return Fail(why, "a PNG chunk with a wrong checksum");
        const std::string name(reinterpret_cast<const char*>(type), 4);
        if (!sawHeader) {
            if (name != "IHDR" || length != 13) return Fail(why, "a PNG picture without its header");
            const uint32_t w = BigEndian32(data), h = BigEndian32(data + 4);
            // PNG caps a side at 2^31 - 1, which also keeps the casts to int below in range.
            if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return Fail(why, "a PNG picture of no size");
            // Bytes 8 to 12 are depth, colour type, compression, filter and interlace.
            if (!ValidPngDepth(data[9], data[8]) || data[10] != 0 || data[11] != 0 || data[12] > 1)
                return Fail(why, "a PNG header this game cannot read");
            if (!WithinLimits(w, h, limits)) return Fail(why, TooBig(w, h, "PNG"));
            info.width = static_cast<int>(w);
            info.height = static_cast<int>(h);
            depth = data[8];
            colourType = data[9];
            interlaced = data[12] == 1;
            sawHeader = true;
        } else if (name == "IDAT") {
            // Pointers into `b`, not copies; they hold because `b` outlives this call and is not
            // changed.
            imageData.emplace_back(data, length);
        } else if (name == "IEND") {
            if (imageData.empty()) return Fail(why, "a PNG picture without image data");
            const uint64_t expected = RawSize(static_cast<uint32_t>(info.width), static_cast<uint32_t>(info.height),
                                              colourType, depth, interlaced);
            if (!InflatesTo(imageData, expected)) return Fail(why, "a PNG picture whose image data does not decode");
            return info;
        }
        // Other chunks are stepped over once their checksum holds. The 13-byte header at 8 moves
        // on by 25, to 33.
        at += 12 + length;
    }
}

// C4, C8 and CC lie in the same range but are not frame headers.
bool IsStartOfFrame(uint8_t m) {
    return m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
}

// Start of image, a frame header with a size before the scan, and an end-of-image marker.
std::optional<PictureInfo> ReadJpeg(const std::vector<uint8_t>& b, std::string* why, const PictureLimits& limits) {
    PictureInfo info{"jpeg"};
    // Past the start-of-image marker, which the caller has matched.
    size_t at = 2;
    bool sawFrame = false;
    while (true) {
        while (at < b.size() && b[at] == 0xFF && at + 1 < b.size() && b[at + 1] == 0xFF) ++at;  // fill bytes
        if (b.size() - at < 4 || b[at] != 0xFF) return Fail(why, "a JPEG picture cut short or out of order");
        const uint8_t marker = b[at + 1];
        // These markers stand alone, with no length field to read.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            at += 2;
            continue;
        }
        const size_t length = BigEndian16(&b[at + 2]);
        // The length counts its own two bytes but not the marker, hence the minimum of 2 and the
        // step of 2 + length below.
        if (length < 2 || length > b.size() - at - 2) return Fail(why, "a JPEG picture cut short");
        if (IsStartOfFrame(marker)) {
            if (length < 8) return Fail(why, "a JPEG frame header cut short");
            // After marker (2), length (2) and sample precision (1) come the height, then the
            // width.
            info.height = BigEndian16(&b[at + 5]);
            info.width = BigEndian16(&b[at + 7]);
            if (info.width == 0 || info.height == 0) return Fail(why, "a JPEG picture of no size");
            if (!WithinLimits(static_cast<uint32_t>(info.width), static_cast<uint32_t>(info.height), limits))
                return Fail(why, TooBig(static_cast<uint32_t>(info.width), static_cast<uint32_t>(info.height), "JPEG"));
            sawFrame = true;
        } else if (marker == 0xDA) {
            // Without a frame header there is no size to return.
            if (!sawFrame) return Fail(why, "a JPEG scan before its frame header");
            // The scan runs to the end-of-image marker.
            for (size_t i = b.size(); i >= at + 2 + length + 2; --i)
                if (b[i - 2] == 0xFF && b[i - 1] == 0xD9) return info;
            return Fail(why, "a JPEG picture cut short (no end marker)");
        } else if (marker == 0xD9) {
            // A scan returns above, so an end marker met here came before any scan.
            return Fail(why, "a JPEG picture without image data");
        }
        at += 2 + length;
    }
}

}  // namespace

std::optional<PictureInfo> ReadPictureHeader(const std::vector<uint8_t>& bytes, std::string* why,
                                             const PictureLimits& limits) {
    static const uint8_t png[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (bytes.empty()) return Fail(why, "an empty file");
    if (bytes.size() >= 8 && std::equal(png, png + 8, bytes.begin())) return ReadPng(bytes, why, limits);
    // The third byte is the start of the next marker, where ReadJpeg begins.
    if (bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF) return ReadJpeg(bytes, why, limits);
    return Fail(why, "neither a PNG nor a JPEG picture");
}

}  // namespace engine
