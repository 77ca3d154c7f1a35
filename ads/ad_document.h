#pragma once
#include <cstdint>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/json_read.h"

// The two remote documents of the ad configuration, read the one way the game reads them.
// AdsIds uses these for the downloads; tools/doccheck uses the same code so that the maker
// sees exactly what the game would take from a document.

// One application's record of the ad configuration document.
struct AdIdsObject {
    std::string AppTitle;
    std::string app_Id;
    int32_t updateCounter = 0;
    int32_t pause_ads_sequence = 0;
    int32_t menu_ads_sequence = 0;
    int32_t selection_ads_sequence = 0;
    int32_t gameEnd_ads_sequence = 0;
    int32_t rewarded_ads_sequence = 0;
    std::string admobBanner;
    std::string admobInterstial;
    std::string admobRewarded;
    std::string vireoId;
    std::string LovinID;
    std::string ironSourceId;
    std::string chartboostAppID;
    std::string chartboostAppSignature;
};

// The whole ad configuration document.
struct AdsIdsDescriptor {
    int32_t AppsCount = 0;
    int32_t Version = 0;
    std::vector<AdIdsObject> Items;
};

// Typed read of one record: integers as JSON numbers or texts of decimal digits (a missing
// one reads 0), texts as JSON strings (a missing one reads empty). Throws AdDocumentError.
void from_json(const nlohmann::json& node, AdIdsObject& record);

namespace ads {

// What was wrong with a document, for the maker; the game itself logs only its fixed lines.
class AdDocumentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The list key is written this way in the published documents.
inline const std::string kAppsListKey = std::string("AppsList") + "-Android";

// Parses the ad configuration document; `readItem` reads each record in order (the game
// logs it first). Throws AdDocumentError when anything does not fit.
template <class ReadItem>
AdsIdsDescriptor ReadAdDocument(const std::string& text, ReadItem&& readItem);

// Both documents are small; anything bigger or deeper is refused before it is looked at.
inline constexpr engine::JsonLimits kDocumentLimits{2 * 1024 * 1024, 64};
// The parsed text of either document; throws AdDocumentError with one short line.
nlohmann::json ReadDocumentText(const std::string& text);

// "Version" of a parsed document (missing reads 0), and its record list; both throw.
int32_t ReadDocumentVersion(const nlohmann::json& document);
const nlohmann::json& RecordList(const nlohmann::json& document);
// Wraps an error of record `index` so the message says which record it was.
[[noreturn]] void RethrowForRecord(size_t index, const nlohmann::json& node);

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
// read as a boolean (true or false in any letter case). Throws AdDocumentError otherwise.
bool ReadPermission(const nlohmann::json& itemData);
// The same from the document's text.
bool ReadPermissionDocument(const std::string& text);

// Network index of a sequence value: 0 AdMob, 1 VireoAds, 2 AppLovin, 3 IronSource.
const char* NetworkName(int32_t sequence);  // nullptr when it asks no network

template <class ReadItem>
AdsIdsDescriptor ReadAdDocument(const std::string& text, ReadItem&& readItem) {
    AdsIdsDescriptor descriptor;
    const nlohmann::json document = ReadDocumentText(text);
    descriptor.Version = ReadDocumentVersion(document);
    const nlohmann::json& list = RecordList(document);
    descriptor.AppsCount = static_cast<int32_t>(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        try {
            descriptor.Items.push_back(readItem(list[i]));
        } catch (...) {
            RethrowForRecord(i, list[i]);
        }
    }
    return descriptor;
}

}  // namespace ads
