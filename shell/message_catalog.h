#pragma once
#include <cstdint>
#include <map>
#include <span>
#include <string>

// A language's messages, read from a compiled gettext catalog (.mo, made from po/<language>.po
// when the game is built). Only what the game uses: plain messages, each with its translation;
// a message with a context is stored as "context\x04message", as the format does.
namespace shell {

class MessageCatalog {
public:
    MessageCatalog() = default;
    // Reads a .mo image; throws an engine error with one line when it is not one (bad magic,
    // an offset or length outside the image, more messages than a game could have).
    static MessageCatalog Read(std::span<const std::uint8_t> image, const std::string& name);

    // The translation, or null when the catalog has none (or an empty one).
    const std::string* Find(const std::string& message) const;
    std::size_t Size() const { return messages_.size(); }
    const std::map<std::string, std::string>& All() const { return messages_; }

private:
    std::map<std::string, std::string> messages_;
};

}  // namespace shell
