#pragma once
#include <functional>
#include <string>

// Scene files and code write every text the player sees in English; that text is the message
// the chosen language's catalog translates. Whatever draws a text (UI texts, toasts) shows it
// through Shown, so a change of language is seen at the next frame and nothing keeps a copy.
namespace platform {

// The translation of a message, or null when the catalog has none (the text is then shown as
// it is: numbers, names, texts already made in the language).
using TextLookup = std::function<const std::string*(const std::string& message)>;

// Installed by the game when it picks a language; an empty lookup shows texts as written.
void SetTextLookup(TextLookup lookup);
const std::string& Shown(const std::string& text);
// Changes each time a new lookup is installed, for drawers that keep what they drew.
unsigned TextLookupGeneration();

}  // namespace platform
