// What reading under limits costs: documents through the depth-counting reader against a plain
// parse, and the icon check that inflates a PNG's image data without keeping it.
#include <benchmark/benchmark.h>

#include <zlib.h>

#include <string>
#include <vector>

#include "engine/json_read.h"
#include "engine/picture_header.h"

namespace {

// Builds the text that both JSON benchmarks read, so their figures can be compared for equal app
// counts. It nests three deep, object, array, object, and its size grows with the number of apps.
std::string AppsDocument(int apps) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < apps; ++i)
        list.push_back({{"AppTitle", "Sweet Kitchen app " + std::to_string(i)},
                        {"IconUrl", "https://apps.example/icons/" + std::to_string(i) + ".png"},
                        {"Id", "com.sweetkitchen.app" + std::to_string(i)}});
    return nlohmann::json{{"Version", 3}, {"AppsList-Android", list}}.dump();
}

void ReadUnderLimits(benchmark::State& state) {
    const std::string text = AppsDocument(static_cast<int>(state.range(0)));
    // DoNotOptimize keeps the result observable, so the compiler cannot drop the read as unused
    // work.
    for (auto _ : state) benchmark::DoNotOptimize(engine::ReadJson(text, {8u << 20, 64}));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(ReadUnderLimits)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

void PlainParse(benchmark::State& state) {
    const std::string text = AppsDocument(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(nlohmann::json::parse(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(PlainParse)->Arg(50)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Most significant byte first, as PNG stores its integers: 512 gives the bytes 0, 0, 2, 0.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
// The length field counts the data alone, while the checksum covers type and data. An empty chunk
// such as IEND therefore still takes 12 bytes.
std::string Chunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    return Be32(static_cast<uint32_t>(data.size())) + body +
           Be32(static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()))));
}

// A side x side RGBA picture of a noisy pattern, compressed as a PNG encoder would.
std::vector<uint8_t> Icon(uint32_t side) {
    std::string raw;
    uint32_t seed = 7;
    for (uint32_t y = 0; y < side; ++y) {
        // Each PNG row starts with a filter byte, and 0 means unfiltered. A side of 128 thus gives
        // 128 * (1 + 512) = 65664 raw bytes.
        raw += '\0';
        for (uint32_t x = 0; x < side * 4; ++x) {
            // Unsigned arithmetic wraps by definition, and the fixed seed makes the same picture
            // in every run.
            seed = seed * 1103515245u + 12345u;
            raw += static_cast<char>(((x / 4 + y) & 0x3F) + ((seed >> 16) & 0x7));
        }
    }
    // Room for the worst case. compress2 replaces size with the length it really wrote, and the
    // string is cut to that.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), 6);
    packed.resize(size);
    // The explicit lengths matter: without the 5, the header's string would end at its first zero
    // byte.
    const std::string png = std::string("\x89PNG\r\n\x1a\n", 8) +
                            Chunk("IHDR", Be32(side) + Be32(side) + std::string("\x08\x06\x00\x00\x00", 5)) +
                            Chunk("IDAT", packed) + Chunk("IEND", "");
    return {png.begin(), png.end()};
}

void IconCheck(benchmark::State& state) {
    const std::vector<uint8_t> icon = Icon(static_cast<uint32_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(engine::ReadPictureHeader(icon));
    // Counts compressed bytes, so the reported rate is not that of the inflated picture data.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * icon.size()));
}
BENCHMARK(IconCheck)->Arg(128)->Arg(512)->Unit(benchmark::kMicrosecond);

}  // namespace
