#pragma once
#include <cstdint>
#include <string>

// PNG files built byte by byte, for pictures no drawing program would save.
namespace cake_test {

// A PNG whose every chunk is whole with a right checksum: the header says w x h (grey,
// 8 bits), and the image data is `data` as it stands.
std::string PngWithData(uint32_t w, uint32_t h, const std::string& data);
// The compressed image data of a w x h grey picture of zeros, made a row at a time, so that
// even a huge one costs little memory to make.
std::string ZeroRows(uint32_t w, uint32_t h);

}  // namespace cake_test
