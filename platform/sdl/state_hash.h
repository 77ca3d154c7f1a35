#pragma once
#include <cstdint>
#include <cstring>
#include <string_view>

namespace platform::sdl {

// A running 64-bit hash of what a frame shows, fed field by field: two frames that feed the
// same values look the same.
class StateHash {
public:
    StateHash& Add(uint64_t v) {
        h_ = (h_ ^ v) * 0x100000001B3ull;
        h_ ^= h_ >> 29;
        return *this;
    }
    StateHash& Add(float v) { return Add(static_cast<uint64_t>(Bits<uint32_t>(v))); }
    StateHash& Add(double v) { return Add(Bits<uint64_t>(v)); }
    StateHash& Add(int v) { return Add(static_cast<uint64_t>(static_cast<uint32_t>(v))); }
    StateHash& Add(bool v) { return Add(static_cast<uint64_t>(v ? 0x9E37u : 0x79B9u)); }
    StateHash& Add(const void* p) { return Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
    StateHash& Add(std::string_view s) {
        Add(static_cast<uint64_t>(s.size()));
        for (unsigned char c : s) h_ = (h_ ^ c) * 0x100000001B3ull;
        return *this;
    }
    uint64_t Value() const { return h_; }

private:
    // A number's bits (std::bit_cast, which not every standard library here has).
    template <class To, class From>
    static To Bits(From v) {
        To bits;
        std::memcpy(&bits, &v, sizeof bits);
        return bits;
    }

    uint64_t h_ = 0xCBF29CE484222325ull;
};

}  // namespace platform::sdl
