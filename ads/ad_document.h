#pragma once
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads/ad_record.h"
#include "shell/maker_document.h"

// The two remote documents of the ad configuration, read the one way the game reads them.
// AdsIds uses these for the downloads; tools/doccheck uses the same code so that the maker
// sees exactly what the game would take from a document. The configuration document follows
// the rules of every list document the maker publishes (shell/maker_document.h).

// The whole ad configuration document.
struct AdsIdsDescriptor {
    int32_t AppsCount = 0;
    int32_t Version = 0;
    std::vector<AdIdsObject> Items;
};

// Typed read of one record, field by field in the order of kAdRecordFields: numbers and
// texts as every maker's document writes them (shell/maker_document.h). Throws
// shell::DocumentError.
void from_json(const nlohmann::json& node, AdIdsObject& record);

namespace ads {

// The permission document is read as text by the same rules as every maker's document.
using shell::ReadDocumentText;

// Parses the ad configuration document; `readItem` reads each record in order (the game
// logs it first). Throws shell::DocumentError when anything does not fit.
template <class ReadItem>
AdsIdsDescriptor ReadAdDocument(const std::string& text, ReadItem&& readItem) {
    AdsIdsDescriptor descriptor;
    shell::ReadListDocument(text, "record", descriptor, readItem);
    return descriptor;
}

// Position of the first record whose "Id" equals the package identifier exactly, or -1.
// `seen` is told each identifier looked at, in order, up to and including the match.
template <class Seen>
int FindRecord(const AdsIdsDescriptor& descriptor, const std::string& package, Seen&& seen) {
    for (size_t i = 0; i < descriptor.Items.size(); ++i) {
        seen(descriptor.Items[i].app_Id);
        if (descriptor.Items[i].app_Id == package) return static_cast<int>(i);
    }
    return -1;
}

// The sixteen stored settings of a record, in the order they are written.
struct StoredValue {
    std::string key;
    std::variant<std::string, int32_t> value;
};
std::vector<StoredValue> StoredValues(const AdIdsObject& record);

// A record replaces the stored values only when its counter is above the stored one.
inline bool ReplacesStored(int32_t storedCounter, const AdIdsObject& record) {
    return storedCounter < record.updateCounter;
}

// The promotion permission: itemData["CB_Permission"][0]["Permission"] taken as text and
// read as a boolean (true or false in any letter case). Throws shell::DocumentError otherwise.
bool ReadPermission(const nlohmann::json& itemData);
// The same from the document's text.
bool ReadPermissionDocument(const std::string& text);

// Network index of a sequence value: 0 AdMob, 1 VireoAds, 2 AppLovin, 3 IronSource.
const char* NetworkName(int32_t sequence);  // nullptr when it asks no network

}  // namespace ads
