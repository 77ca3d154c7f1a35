// The check of a downloaded icon's signature and header.
#include <string>

#include "fuzz/fuzz_input.h"
#include "promo/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string why;
    const auto info = promo::ReadPictureHeader(fuzz::Bytes(data, size), &why);
    // A picture it accepts has a size, and a refusal always says why.
    if (info && (info->width <= 0 || info->height <= 0)) __builtin_trap();
    if (!info && why.empty()) __builtin_trap();
    return 0;
}
