/*
 * Keeps the language in use and answers text lookups from the catalogs embedded in the game.
 * StartLanguage and StoreLanguage both end in UseLanguage, which sets the current code, the
 * platform's text lookup and the voice together so that they agree. English has no catalog,
 * because the messages themselves are the English text, and Tr returns a message without a
 * translation as it is.
 */
#include "shell/language.h"

#include <array>
#include <map>
#include <memory>

#include "engine/log.h"
#include "platform/device.h"
#include "platform/services.h"
#include "platform/shown_text.h"
#include "platform/stored_settings.h"
#include "shell/embedded_catalogs.h"
#include "shell/message_catalog.h"
#include "shell/voice.h"

namespace shell {
namespace {

constexpr const char* kSetting = "language";
// English must stay first, because UseLanguage falls back to entry 0. The codes are lower case
// without a region, since Find compares them exactly with what BaseOf returns.
constexpr std::array<Language, 5> kLanguages{{{"en", "English", true},
                                              {"it", "Italiano", true},
                                              {"de", "Deutsch", false},
                                              {"es", "Español", false},
                                              {"fr", "Français", false}}};

const Language* Find(const std::string& code) {
    for (const Language& l : kLanguages)
        if (code == l.code) return &l;
    return nullptr;
}

// The catalogs built into the game, read once each.
const MessageCatalog* CatalogOf(const std::string& code) {
    static std::map<std::string, std::unique_ptr<MessageCatalog>> read;
    if (code == "en") return nullptr;
    auto it = read.find(code);
    if (it == read.end()) {
        std::unique_ptr<MessageCatalog> catalog;
        const std::span<const std::uint8_t> image = EmbeddedCatalog(code);
        if (!image.empty()) catalog = std::make_unique<MessageCatalog>(MessageCatalog::Read(image, code + ".mo"));
        // A language without a catalog is kept as null, so it is not looked for again. Entries are
        // never removed, so the pointer held by the platform's text lookup stays valid.
        it = read.emplace(code, std::move(catalog)).first;
    }
    return it->second.get();
}

std::string& Current() {
    static std::string code = "en";
    return code;
}

// "it_IT.UTF-8", "de-CH", "FR" -> "it", "de", "fr".
std::string BaseOf(const std::string& locale) {
    std::string base;
    for (char c : locale) {
        if (c == '_' || c == '-' || c == '.' || c == '@') break;
        base += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return base;
}

}  // namespace

std::span<const Language> Languages() { return kLanguages; }

// The order of the list decides: "pt-BR", "de-CH", "it" gives "de", because "pt" is not offered.
std::string ChooseLanguage(const std::vector<std::string>& preferred) {
    for (const std::string& locale : preferred)
        if (const Language* l = Find(BaseOf(locale))) return l->code;
    return "en";
}

void UseLanguage(const std::string& code) {
    const Language* language = Find(code);
    if (!language) language = &kLanguages[0];
    Current() = language->code;
    const MessageCatalog* catalog = CatalogOf(Current());
    if (catalog)
        platform::SetTextLookup([catalog](const std::string& m) { return catalog->Find(m); });
    else
        platform::SetTextLookup({});
    SetVoiceLanguage(language->voice ? language->code : "");
}

void StartLanguage() {
    const platform::Services& services = platform::CurrentServices();
    std::string code = services.settings ? services.settings->GetString(kSetting, "") : "";
    // A language chosen from the device is not stored, so the next start asks the device again
    // unless StoreLanguage has saved one.
    if (!Find(code)) code = ChooseLanguage(services.device ? services.device->PreferredLanguages() : std::vector<std::string>{});
    UseLanguage(code);
}

void StoreLanguage(const std::string& code) {
    platform::Settings().SetString(kSetting, code);
    UseLanguage(code);
}

const std::string& CurrentLanguage() { return Current(); }

std::string Tr(const std::string& message) {
    const MessageCatalog* catalog = CatalogOf(Current());
    const std::string* found = catalog ? catalog->Find(message) : nullptr;
    return found ? *found : message;
}

// The key is the context, byte 4 and the message, as in gettext catalogs, so "seven" under "gate
// number" is a separate entry from a plain "seven". With no entry the message comes back without
// its context.
std::string Tr(const char* context, const std::string& message) {
    const MessageCatalog* catalog = CatalogOf(Current());
    const std::string* found = catalog ? catalog->Find(std::string(context) + '\x04' + message) : nullptr;
    return found ? *found : message;
}

// Unlike Tr, this returns an empty string when there is no translation, and it leaves the language
// in use alone.
std::string TranslationIn(const std::string& code, const std::string& message) {
    if (code == "en") return message;
    const MessageCatalog* catalog = CatalogOf(code);
    const std::string* found = catalog ? catalog->Find(message) : nullptr;
    return found ? *found : std::string();
}

}  // namespace shell
