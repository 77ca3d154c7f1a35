#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_read.h"

// The documents that list the maker's other apps (the loading-screen promotion, the native-ad
// panel and the more-apps page share one format), read the one way the game reads them. The
// handlers use this for downloads and their caches; tools/doccheck uses the same code.

// One app of a document.
struct AppItem {
    std::string AppTitle;
    std::string IconUrl;
    std::string Id;  // the app's package identifier
};

namespace promo {

// A whole document: its version and its apps in document order.
struct AppsDescriptor {
    int32_t AppsCount = 0;
    int32_t Version = 0;
    std::vector<AppItem> Items;
};

// What was wrong with a document, for the maker; the game itself logs only its fixed lines.
class PromoDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One app: "AppTitle", "IconUrl" and "Id" as texts (a missing key reads empty). Throws
// PromoDocumentError.
AppItem ReadAppItem(const nlohmann::json& node);

// Parses a document into `into` (its list emptied first); `readItem` reads each app in order.
// Throws PromoDocumentError when anything does not fit.
template <class ReadItem>
void ReadAppsDocument(const std::string& text, AppsDescriptor& into, ReadItem&& readItem);

// A list of a few dozen apps; anything bigger or deeper is refused before it is looked at.
inline constexpr engine::JsonLimits kDocumentLimits{2 * 1024 * 1024, 64};
// The parsed text of a document; throws PromoDocumentError with one short line.
nlohmann::json ReadDocumentText(const std::string& text);

// "Version" of a parsed document (missing reads 0) and its list of apps; both throw.
int32_t ReadVersion(const nlohmann::json& document);
const nlohmann::json& AppsList(const nlohmann::json& document);
[[noreturn]] void RethrowForApp(size_t index, const nlohmann::json& node);

// The store's details page of an app: the build's "store.details_prefix" followed by the
// percent-encoded package identifier.
std::string StorePageAddress(const std::string& packageId);

template <class ReadItem>
void ReadAppsDocument(const std::string& text, AppsDescriptor& into, ReadItem&& readItem) {
    into.Items.clear();
    const nlohmann::json document = ReadDocumentText(text);
    into.Version = ReadVersion(document);
    const nlohmann::json& list = AppsList(document);
    into.AppsCount = static_cast<int32_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            into.Items.push_back(readItem(list[i]));
        } catch (...) {
            RethrowForApp(i, list[i]);
        }
    }
}

}  // namespace promo

// The loading-screen promotion's document, and the more-apps page's: the same format.
struct CrossPromoDescriptor : promo::AppsDescriptor {};
struct MoreAppsDescriptor : promo::AppsDescriptor {};
