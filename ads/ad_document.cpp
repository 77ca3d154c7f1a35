/*
 * Reads the two remote documents, the ad configuration and the promotion permission, into typed
 * values, and reports what does not fit as AdDocumentError. Text passes through ReadDocumentText
 * first; ReadAdDocument then takes the version and the record list, has each record read by
 * from_json, and uses RethrowForRecord to name the one that failed. ReadPermission is the separate
 * path for the permission document. StoredValues goes the other way, turning a record into key and
 * value pairs for the settings. The functions keep no state between calls.
 */
#include "ads/ad_document.h"

#include <charconv>
#include <limits>

#include "engine/json_read.h"

using nlohmann::json;

namespace {

std::string Shown(const json& value) { return engine::JsonPrefix(value); }

// Decimal digits with an optional sign, nothing else, within 32 bits.
bool ParseDecimal(const std::string& text, int32_t& out) {
    // Index of the first digit: 1 after a sign, otherwise 0. An empty text and a lone sign both
    // have nothing left at that index and are refused.
    size_t digits = (!text.empty() && (text[0] == '+' || text[0] == '-')) ? 1 : 0;
    if (digits == text.size()) return false;
    // This check is needed although from_chars follows: with the plus skipped, "+-5" would
    // otherwise be read as -5.
    for (size_t i = digits; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    const char* begin = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes '-' only
    auto [ptr, ec] = std::from_chars(begin, text.data() + text.size(), out);
    // A value beyond 32 bits, such as 2147483648, sets an error code, and the caller's number
    // stays as it was.
    return ec == std::errc() && ptr == text.data() + text.size();
}

// A missing key and null read as 0, but an empty string is an error. A number is judged by its
// dumped text, so 5 passes while 5.0 is refused for its point.
int32_t ReadInteger(const json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return 0;
    // The game reads every integer key from its text, so 5 and "5" are the same.
    std::string text;
    if (it->is_string()) text = it->get<std::string>();
    else if (it->is_number()) text = it->dump();
    else throw ads::AdDocumentError(std::string("\"") + key + "\": expected a whole number, found " + Shown(*it));
    int32_t value = 0;
    if (!ParseDecimal(text, value))
        throw ads::AdDocumentError(std::string("\"") + key + "\": " + Shown(*it) +
                                   " is not a decimal integer of 32 bits");
    return value;
}

// Numbers are not converted to text here: an id written without quotes is an error. After reading,
// a missing key and an empty string look the same.
std::string ReadText(const json& node, const char* key) {
    auto it = node.find(key);
    if (it == node.end() || it->is_null()) return {};
    if (!it->is_string())
        throw ads::AdDocumentError(std::string("\"") + key + "\": expected a text, found " + Shown(*it));
    return it->get<std::string>();
}

}  // namespace

// node.get finds this function by argument-dependent lookup, so it must stay in the namespace of
// AdIdsObject. The key "Id" fills app_Id, and keys not named here are ignored.
void from_json(const json& node, AdIdsObject& record) {
    if (!node.is_object()) throw ads::AdDocumentError("expected an object, found " + Shown(node));
    record.AppTitle = ReadText(node, "AppTitle");
    record.app_Id = ReadText(node, "Id");
    record.updateCounter = ReadInteger(node, "updateCounter");
    record.pause_ads_sequence = ReadInteger(node, "pause_ads_sequence");
    record.menu_ads_sequence = ReadInteger(node, "menu_ads_sequence");
    record.selection_ads_sequence = ReadInteger(node, "selection_ads_sequence");
    record.gameEnd_ads_sequence = ReadInteger(node, "gameEnd_ads_sequence");
    record.rewarded_ads_sequence = ReadInteger(node, "rewarded_ads_sequence");
    record.admobBanner = ReadText(node, "admobBanner");
    record.admobInterstial = ReadText(node, "admobInterstial");
    record.admobRewarded = ReadText(node, "admobRewarded");
    record.vireoId = ReadText(node, "vireoId");
    record.LovinID = ReadText(node, "LovinID");
    record.ironSourceId = ReadText(node, "ironSourceId");
    record.chartboostAppID = ReadText(node, "chartboostAppID");
    record.chartboostAppSignature = ReadText(node, "chartboostAppSignature");
}

namespace ads {

// The object check matters because find on another JSON type simply finds nothing, and an array
// would then pass as version 0.
int32_t ReadDocumentVersion(const json& document) {
    if (!document.is_object()) throw AdDocumentError("the document is not a JSON object but " + Shown(document));
    return ReadInteger(document, "Version");
}

// Returns a reference into the document, which must outlive its use. An empty list is accepted and
// gives no records.
const json& RecordList(const json& document) {
    auto it = document.find(kAppsListKey);
    if (it == document.end()) throw AdDocumentError("the document has no \"" + kAppsListKey + "\" list");
    if (!it->is_array())
        throw AdDocumentError("\"" + kAppsListKey + "\": expected a list of records, found " + Shown(*it));
    return *it;
}

// Call this only from inside a catch block, since a bare throw with no current exception ends the
// program. Index 2 is reported as "record 3", with its "Id" added when that is a string.
void RethrowForRecord(size_t index, const json& node) {
    std::string which = "record " + std::to_string(index + 1);
    if (node.is_object()) {
        auto id = node.find("Id");
        if (id != node.end() && id->is_string()) which += " (\"Id\" " + Shown(*id) + ")";
    }
    try {
        throw;
    } catch (const std::exception& e) {
        throw AdDocumentError(which + ": " + e.what());
    }
}

// AdsIds and AdCaller read settings back under these keys, so a renamed key must change there too.
// The type held by each value decides whether it is stored as text or as an integer.
std::vector<StoredValue> StoredValues(const AdIdsObject& r) {
    return {
        {"AppTitle", r.AppTitle},
        {"app_Id", r.app_Id},
        {"updateCounter", r.updateCounter},
        {"pause_ads_sequence", r.pause_ads_sequence},
        {"menu_ads_sequence", r.menu_ads_sequence},
        {"selection_ads_sequence", r.selection_ads_sequence},
        {"gameEnd_ads_sequence", r.gameEnd_ads_sequence},
        {"rewarded_ads_sequence", r.rewarded_ads_sequence},
        {"admobBanner", r.admobBanner},
        {"admobInterstial", r.admobInterstial},
        {"admobRewarded", r.admobRewarded},
        {"vireoId", r.vireoId},
        {"LovinID", r.LovinID},
        {"ironSourceId", r.ironSourceId},
        {"chartboostAppID", r.chartboostAppID},
        {"chartboostAppSignature", r.chartboostAppSignature},
    };
}

bool ReadPermission(const json& itemData) {
    if (!itemData.is_object()) throw AdDocumentError("the permission document is not a JSON object but " + Shown(itemData));
    auto list = itemData.find("CB_Permission");
    if (list == itemData.end()) throw AdDocumentError("the permission document has no \"CB_Permission\" list");
    // An empty list has to be refused before the [0] below, which does no bounds check on a const
    // array.
    if (!list->is_array() || list->empty())
        throw AdDocumentError("\"CB_Permission\": expected a list with at least one object, found " + Shown(*list));
    const json& first = (*list)[0];
    if (!first.is_object()) throw AdDocumentError("\"CB_Permission\"[0]: expected an object, found " + Shown(first));
    auto value = first.find("Permission");
    if (value == first.end()) throw AdDocumentError("\"CB_Permission\"[0] has no \"Permission\"");
    // Taken as text: a JSON boolean reads as its name, a string as itself.
    std::string text;
    if (value->is_boolean()) text = value->get<bool>() ? "True" : "False";
    else if (value->is_string()) text = value->get<std::string>();
    else text = Shown(*value);
    std::string lower;
    // Lowers ASCII letters only, independent of locale. "TRUE" is accepted; the number 1 and a
    // text with a space around the word are not.
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw AdDocumentError("\"Permission\": " + Shown(*value) + " is neither true nor false");
}

// Turns the reader's own error into AdDocumentError, so callers meet one error type for syntax,
// size and content.
nlohmann::json ReadDocumentText(const std::string& text) {
    try {
        return engine::ReadJson(text, kDocumentLimits);
    } catch (const engine::JsonReadError& e) {
        throw AdDocumentError(e.what());
    }
}

bool ReadPermissionDocument(const std::string& text) { return ReadPermission(ReadDocumentText(text)); }

// Test the result for nullptr before building a text from it.
const char* NetworkName(int32_t sequence) {
    switch (sequence) {
        case 0: return "AdMob";
        case 1: return "VireoAds";
        case 2: return "AppLovin";
        case 3: return "IronSource";
        default: return nullptr;
    }
}

}  // namespace ads
