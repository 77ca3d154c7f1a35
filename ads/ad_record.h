#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <variant>

// One application's record of the ad configuration document, and the keys of its sixteen
// fields: named here once for the download that reads and stores them, the placements and
// rewarded videos that read the stored sequences, and tools/doccheck.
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

namespace ads {

// A field's key in the document and its key in the stored settings: the same but for the
// package identifier ("Id" in the document, "app_Id" stored).
struct AdRecordKey {
    const char* document;
    const char* stored;
};

namespace record_keys {
constexpr AdRecordKey Same(const char* key) { return {key, key}; }
inline constexpr AdRecordKey AppTitle = Same("AppTitle");
inline constexpr AdRecordKey app_Id{"Id", "app_Id"};
inline constexpr AdRecordKey updateCounter = Same("updateCounter");
inline constexpr AdRecordKey pause_ads_sequence = Same("pause_ads_sequence");
inline constexpr AdRecordKey menu_ads_sequence = Same("menu_ads_sequence");
inline constexpr AdRecordKey selection_ads_sequence = Same("selection_ads_sequence");
inline constexpr AdRecordKey gameEnd_ads_sequence = Same("gameEnd_ads_sequence");
inline constexpr AdRecordKey rewarded_ads_sequence = Same("rewarded_ads_sequence");
inline constexpr AdRecordKey admobBanner = Same("admobBanner");
inline constexpr AdRecordKey admobInterstial = Same("admobInterstial");
inline constexpr AdRecordKey admobRewarded = Same("admobRewarded");
inline constexpr AdRecordKey vireoId = Same("vireoId");
inline constexpr AdRecordKey LovinID = Same("LovinID");
inline constexpr AdRecordKey ironSourceId = Same("ironSourceId");
inline constexpr AdRecordKey chartboostAppID = Same("chartboostAppID");
inline constexpr AdRecordKey chartboostAppSignature = Same("chartboostAppSignature");
}  // namespace record_keys

// One field of the record: its keys and where the record holds it (a text or a number).
struct AdRecordField {
    AdRecordKey key;
    std::variant<std::string AdIdsObject::*, int32_t AdIdsObject::*> member;
};

// The sixteen fields, in the order they are read and stored.
inline const std::array<AdRecordField, 16> kAdRecordFields{{
    {record_keys::AppTitle, &AdIdsObject::AppTitle},
    {record_keys::app_Id, &AdIdsObject::app_Id},
    {record_keys::updateCounter, &AdIdsObject::updateCounter},
    {record_keys::pause_ads_sequence, &AdIdsObject::pause_ads_sequence},
    {record_keys::menu_ads_sequence, &AdIdsObject::menu_ads_sequence},
    {record_keys::selection_ads_sequence, &AdIdsObject::selection_ads_sequence},
    {record_keys::gameEnd_ads_sequence, &AdIdsObject::gameEnd_ads_sequence},
    {record_keys::rewarded_ads_sequence, &AdIdsObject::rewarded_ads_sequence},
    {record_keys::admobBanner, &AdIdsObject::admobBanner},
    {record_keys::admobInterstial, &AdIdsObject::admobInterstial},
    {record_keys::admobRewarded, &AdIdsObject::admobRewarded},
    {record_keys::vireoId, &AdIdsObject::vireoId},
    {record_keys::LovinID, &AdIdsObject::LovinID},
    {record_keys::ironSourceId, &AdIdsObject::ironSourceId},
    {record_keys::chartboostAppID, &AdIdsObject::chartboostAppID},
    {record_keys::chartboostAppSignature, &AdIdsObject::chartboostAppSignature},
}};

}  // namespace ads
