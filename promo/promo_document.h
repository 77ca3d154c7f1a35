#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "shell/maker_document.h"

// The documents that list the maker's other apps (the loading-screen promotion, the native-ad
// panel and the more-apps page share one format), read the one way the game reads them: by the
// rules of every list document the maker publishes (shell/maker_document.h), as the ad
// configuration is. The handlers use this for downloads and their caches; tools/doccheck uses
// the same code.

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

// One app: "AppTitle", "IconUrl" and "Id" as texts (a missing key reads empty). Throws
// shell::DocumentError.
AppItem ReadAppItem(const nlohmann::json& node);

// Parses a document into `into` (its list emptied first); `readItem` reads each app in order.
// Throws shell::DocumentError when anything does not fit.
template <class ReadItem>
void ReadAppsDocument(const std::string& text, AppsDescriptor& into, ReadItem&& readItem) {
    shell::ReadListDocument(text, "app", into, readItem);
}

// The store's details page of an app: the build's "store.details_prefix" followed by the
// percent-encoded package identifier.
std::string StorePageAddress(const std::string& packageId);

}  // namespace promo

// The loading-screen promotion's document, and the more-apps page's: the same format.
struct CrossPromoDescriptor : promo::AppsDescriptor {};
struct MoreAppsDescriptor : promo::AppsDescriptor {};
