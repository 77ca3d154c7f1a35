/*
 * Reads a compiled gettext catalog from memory into a map from message to translation. Image does
 * the bounds-checked reading in the catalog's own byte order; Read checks size, magic number and
 * count, then walks the two string tables side by side, and Find looks in the result. A failed
 * check throws through Image::Refuse with the catalog's name in front, so a half-read catalog is
 * never returned.
 */
#include "shell/message_catalog.h"

#include "engine/error.h"

namespace shell {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
// The same four bytes in reverse, as the magic number reads when the catalog was written in the
// other byte order.
constexpr std::uint32_t kSwappedMagic = 0xde120495;
// The game has a few hundred texts; a catalog far beyond that is not one of ours.
constexpr std::uint32_t kMaxMessages = 10000;
constexpr std::size_t kMaxImage = 4 * 1024 * 1024;

class Image {
public:
    Image(std::span<const std::uint8_t> bytes, const std::string& name) : bytes_(bytes), name_(name) {}

    // Puts the word together byte by byte, so neither alignment nor the machine's own byte order
    // matters. Unswapped, the bytes de 12 04 95 give 0x950412de.
    std::uint32_t Word(std::size_t at) const {
        Need(at, 4);
        const std::uint8_t* p = bytes_.data() + at;
        return swapped_ ? (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) | p[3]
                        : (std::uint32_t(p[3]) << 24) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[1]) << 8) | p[0];
    }
    // The string of a table entry: its length, then its offset.
    std::string String(std::size_t table, std::uint32_t index) const {
        // Entries are 8 bytes each: index 3 of a table at 28 starts at 52.
        const std::size_t entry = table + std::size_t(index) * 8;
        const std::uint32_t length = Word(entry), offset = Word(entry + 4);
        // The extra byte is the NUL that the format puts after each string and leaves out of the
        // length.
        Need(offset, std::size_t(length) + 1);
        return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset, length);
    }
    void Swapped(bool s) { swapped_ = s; }
    [[noreturn]] void Refuse(const std::string& what) const { throw engine::EngineError(name_ + ": " + what); }

private:
    void Need(std::size_t at, std::size_t length) const {
        // Compares by subtraction because at + length could wrap around; the first test keeps the
        // subtraction itself from going below zero.
        if (at > bytes_.size() || length > bytes_.size() - at) Refuse("not a message catalog: it ends too soon");
    }
    std::span<const std::uint8_t> bytes_;
    std::string name_;
    bool swapped_ = false;
};

}  // namespace

MessageCatalog MessageCatalog::Read(std::span<const std::uint8_t> bytes, const std::string& name) {
    Image image(bytes, name);
    if (bytes.size() > kMaxImage) image.Refuse("larger than a message catalog of this game can be");
    const std::uint32_t magic = image.Word(0);
    if (magic != kMagic && magic != kSwappedMagic) image.Refuse("not a message catalog (bad magic number)");
    // The magic number was read unswapped; the order must be set before any further word is read.
    image.Swapped(magic == kSwappedMagic);
    const std::uint32_t count = image.Word(8);
    if (count > kMaxMessages) image.Refuse(std::to_string(count) + " messages, more than " + std::to_string(kMaxMessages));
    const std::size_t originals = image.Word(12), translations = image.Word(16);
    MessageCatalog catalog;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string message = image.String(originals, i);
        std::string translation = image.String(translations, i);
        if (message.empty() || translation.empty()) continue;  // the header, or untranslated
        // A plural message holds its forms apart by NUL; the game's messages have none.
        if (auto nul = message.find('\0'); nul != std::string::npos) message.resize(nul);
        if (auto nul = translation.find('\0'); nul != std::string::npos) translation.resize(nul);
        // If a message occurs twice, the later translation replaces the earlier one.
        catalog.messages_[std::move(message)] = std::move(translation);
    }
    return catalog;
}

// The pointer leads into the catalog's own map, so it must not be kept longer than the catalog.
const std::string* MessageCatalog::Find(const std::string& message) const {
    auto it = messages_.find(message);
    return it == messages_.end() ? nullptr : &it->second;
}

}  // namespace shell
