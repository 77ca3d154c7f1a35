/*
 * Turns the remote JSON into typed values and a record into its stored settings. from_json and
 * StoredValues both walk kAdRecordFields, one with the document keys and the other with the stored
 * keys, so a field added to that table reaches both. ReadPermission follows its path one step at a
 * time, and its DocumentError names the step that did not fit.
 */
#include "ads/ad_document.h"

#include "engine/json_read.h"

using nlohmann::json;

namespace {
std::string Shown(const json& value) { return engine::JsonPrefix(value); }
}  // namespace

// Stays in the namespace of AdIdsObject, where nlohmann's get<AdIdsObject>() finds it by
// argument-dependent lookup.
void from_json(const json& node, AdIdsObject& record) {
    shell::ExpectRecord(node);
    for (const ads::AdRecordField& field : ads::kAdRecordFields) {
        if (auto* text = std::get_if<std::string AdIdsObject::*>(&field.member))
            record.**text = shell::ReadRecordText(node, field.key.document);
        else
            record.*std::get<int32_t AdIdsObject::*>(field.member) = shell::ReadRecordNumber(node, field.key.document);
    }
}

namespace ads {

using shell::DocumentError;

std::vector<StoredValue> StoredValues(const AdIdsObject& record) {
    std::vector<StoredValue> values;
    for (const AdRecordField& field : kAdRecordFields) {
        // The alternative held by the variant decides the value's type. The package identifier,
        // read under "Id", leaves here under "app_Id".
        if (auto* text = std::get_if<std::string AdIdsObject::*>(&field.member))
            values.push_back({field.key.stored, record.**text});
        else
            values.push_back({field.key.stored, record.*std::get<int32_t AdIdsObject::*>(field.member)});
    }
    return values;
}

bool ReadPermission(const json& itemData) {
    if (!itemData.is_object()) throw DocumentError("the permission document is not a JSON object but " + Shown(itemData));
    auto list = itemData.find("CB_Permission");
    if (list == itemData.end()) throw DocumentError("the permission document has no \"CB_Permission\" list");
    if (!list->is_array() || list->empty())
        throw DocumentError("\"CB_Permission\": expected a list with at least one object, found " + Shown(*list));
    const json& first = (*list)[0];
    if (!first.is_object()) throw DocumentError("\"CB_Permission\"[0]: expected an object, found " + Shown(first));
    auto value = first.find("Permission");
    if (value == first.end()) throw DocumentError("\"CB_Permission\"[0] has no \"Permission\"");
    // Taken as text: a JSON boolean reads as its name, a string as itself.
    std::string text;
    if (value->is_boolean()) text = value->get<bool>() ? "True" : "False";
    else if (value->is_string()) text = value->get<std::string>();
    else text = Shown(*value);
    std::string lower;
    // Lowers ASCII letters only, whatever the locale: "TRUE" passes, while " true" or the number 1
    // is refused.
    for (char c : text) lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (lower == "true") return true;
    if (lower == "false") return false;
    throw DocumentError("\"Permission\": " + Shown(*value) + " is neither true nor false");
}

bool ReadPermissionDocument(const std::string& text) { return ReadPermission(ReadDocumentText(text)); }

// Callers must test for null before making a string of the result.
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
