/*
 * Turns the text of a promotion document into checked values and reports what does not fit as a
 * PromoDocumentError. ReadAppsDocument in the header drives the steps: ReadDocumentText parses
 * within kDocumentLimits, ReadVersion and AppsList take the top-level parts, and an error in one
 * app passes through RethrowForApp, which says which app it was. StorePageAddress stands apart and
 * builds the link for a package identifier.
 */
#include "promo/promo_document.h"

#include <charconv>

#include "engine/json_read.h"
#include "platform/build_settings.h"
#include "platform/services.h"
#include "platform/url.h"

using nlohmann::json;

namespace promo {
namespace {

// The list key is written this way in the published documents.
const std::string kListKey = std::string("AppsList") + "-Android";
// Where the details pages live when the build names no prefix.
const char* const kDefaultDetailsPrefix = "https://play.google.com/store/apps/details?id=";

std::string Shown(const json& value) { return engine::JsonPrefix(value); }

std::string ReadText(const json& node, const char* key) {
    auto it = node.find(key);
    // A null value counts as a missing key; a number or a list does not and throws.
    if (it == node.end() || it->is_null()) return {};
    if (!it->is_string()) throw PromoDocumentError(std::string("\"") + key + "\": expected a text, found " + Shown(*it));
    return it->get<std::string>();
}

}  // namespace

AppItem ReadAppItem(const json& node) {
    if (!node.is_object()) throw PromoDocumentError("expected an object, found " + Shown(node));
    AppItem item;
    item.AppTitle = ReadText(node, "AppTitle");
    item.IconUrl = ReadText(node, "IconUrl");
    item.Id = ReadText(node, "Id");
    return item;
}

int32_t ReadVersion(const json& document) {
    if (!document.is_object()) throw PromoDocumentError("the document is not a JSON object but " + Shown(document));
    auto it = document.find("Version");
    if (it == document.end() || it->is_null()) return 0;
    // 3 and "3" are the same version, as for the ad configuration document.
    std::string text;
    if (it->is_string()) text = it->get<std::string>();
    else if (it->is_number_integer()) text = it->dump();
    else throw PromoDocumentError("\"Version\": expected a whole number, found " + Shown(*it));
    int32_t value = 0;
    // from_chars accepts a minus sign but no plus, so a leading plus is stepped over: "+12" reads
    // as 12.
    const char* begin = text.data() + (!text.empty() && text[0] == '+' ? 1 : 0);
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, value);
    // The whole text has to be used up. "12a" stops at the 'a', "+" leaves no digits and
    // "2147483648" does not fit, so each of them throws.
    if (begin == end || ec != std::errc() || ptr != end)
        throw PromoDocumentError("\"Version\": " + Shown(*it) + " is not a decimal integer of 32 bits");
    return value;
}

// The result refers into `document`, which must therefore outlive it.
const json& AppsList(const json& document) {
    auto it = document.find(kListKey);
    if (it == document.end()) throw PromoDocumentError("the document has no \"" + kListKey + "\" list");
    if (!it->is_array()) throw PromoDocumentError("\"" + kListKey + "\": expected a list of apps, found " + Shown(*it));
    return *it;
}

json ReadDocumentText(const std::string& text) {
    try {
        return engine::ReadJson(text, kDocumentLimits);
    } catch (const engine::JsonReadError& e) {
        throw PromoDocumentError(e.what());
    }
}

// Call this only while an exception is being handled: the bare throw below picks that exception
// up, and without one the program terminates. Index 0 is reported as "app 1".
void RethrowForApp(size_t index, const json& node) {
    std::string which = "app " + std::to_string(index + 1);
    if (node.is_object()) {
        auto id = node.find("Id");
        if (id != node.end() && id->is_string()) which += " (\"Id\" " + Shown(*id) + ")";
    }
    try {
        throw;
    } catch (const std::exception& e) {
        throw PromoDocumentError(which + ": " + e.what());
    }
}


std::string StorePageAddress(const std::string& packageId) {
    const platform::BuildSettings* build = platform::CurrentServices().build;
    const std::string prefix =
        build && build->Has("store.details_prefix") ? build->Text("store.details_prefix") : kDefaultDetailsPrefix;
    // Encoding keeps a character such as '&' inside the identifier instead of letting it start
    // another query parameter.
    return prefix + platform::PercentEncode(packageId);
}

}  // namespace promo
