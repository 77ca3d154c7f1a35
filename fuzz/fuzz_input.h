#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// What every target takes: libFuzzer's bytes as the text or the bytes a reader is given.
namespace fuzz {
inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }
inline std::vector<uint8_t> Bytes(const uint8_t* data, size_t size) { return std::vector<uint8_t>(data, data + size); }
}  // namespace fuzz
