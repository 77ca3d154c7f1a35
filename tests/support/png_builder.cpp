/*
 * Assembles grey PNG files in memory: PngWithData() wraps a header and the given bytes in chunks,
 * and ZeroRows() makes a zlib stream fit to be those bytes. Each takes its own width and height
 * and nothing compares them, so a test can pair a header with data of another size.
 */
#include "tests/support/png_builder.h"

#include <zlib.h>

#include <vector>

namespace cake_test {
namespace {

// Most significant byte first, as PNG stores numbers: 258 becomes the bytes 0, 0, 1, 2.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}

std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    // The checksum covers the type and the data but not the length in front of them.
    const auto crc = static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size())));
    return Be32(static_cast<uint32_t>(data.size())) + body + Be32(crc);
}

}  // namespace

std::string PngWithData(uint32_t w, uint32_t h, const std::string& data) {
    const std::string header = Be32(w) + Be32(h) + std::string("\x08\x00\x00\x00\x00", 5);
    return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("IDAT", data) + Chunk("IEND", "");
}

std::string ZeroRows(uint32_t w, uint32_t h) {
    z_stream z{};
    deflateInit(&z, Z_BEST_SPEED);
    const std::string row(w + 1, '\0');  // the filter byte and the row
    std::string out;
    std::vector<unsigned char> buffer(1 << 16);
    // One pass more than there are rows: for h = 2, passes 0 and 1 feed a row each and pass 2
    // feeds nothing but finishes the stream.
    for (uint32_t y = 0; y <= h; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        z.avail_in = y < h ? static_cast<uInt>(row.size()) : 0;
        const int flush = y < h ? Z_NO_FLUSH : Z_FINISH;
        do {
            z.next_out = buffer.data();
            z.avail_out = static_cast<uInt>(buffer.size());
            deflate(&z, flush);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    return out;
}

}  // namespace cake_test
