#pragma once
#include <span>
#include <string>
#include <vector>

namespace engine {
class World;
}

// The language of the game: every text it shows and every line it says. English is written in
// the scene files and the code; the other languages come from gettext catalogs (po/<code>.po,
// compiled into the game when it is built). The choice is the grown-ups' setting "language"
// when they made one, else the first of the device's preferred languages the game has, else
// English. A language without a voice shows its texts and keeps the spoken hints silent.
namespace shell {

struct Language {
    const char* code;  // "it"
    const char* name;  // in itself: "Italiano"
    bool voice;        // its lines are spoken
};

// English first, then the others in the order the settings cycle through them.
std::span<const Language> Languages();
// The first preferred language ("it_IT.UTF-8", "de-CH", "fr") the game has; English when none.
std::string ChooseLanguage(const std::vector<std::string>& preferred);

// Picks the language as above from the stored setting and the device, and uses it.
void StartLanguage();
// Uses a language now (texts at the next frame, lines from the next one said), not stored.
void UseLanguage(const std::string& code);
// The grown-ups' choice: stored, and used at once.
void StoreLanguage(const std::string& code);
const std::string& CurrentLanguage();

// A message in the language in use (the message itself when it has no translation); with a
// context, the message of that context ("gate number", "seven").
std::string Tr(const std::string& message);
std::string Tr(const char* context, const std::string& message);
// The same in a given language; empty when that language's catalog lacks it.
std::string TranslationIn(const std::string& code, const std::string& message);

}  // namespace shell
