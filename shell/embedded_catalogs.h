#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace shell {

// The compiled catalog (.mo) of a language, built into the game from po/<code>.po; empty when
// the game has none for it.
std::span<const std::uint8_t> EmbeddedCatalog(const std::string& code);

}  // namespace shell
