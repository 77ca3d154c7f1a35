/*
 * Turns one app's JSON record into an AppItem and builds the store page address for a package
 * identifier.
 */
#include "promo/promo_document.h"

#include "platform/build_settings.h"
#include "platform/services.h"
#include "platform/url.h"

using nlohmann::json;

namespace promo {
namespace {
// Where the details pages live when the build names no prefix.
const char* const kDefaultDetailsPrefix = "https://play.google.com/store/apps/details?id=";
}  // namespace

AppItem ReadAppItem(const json& node) {
    shell::ExpectRecord(node);
    AppItem item;
    item.AppTitle = shell::ReadRecordText(node, "AppTitle");
    item.IconUrl = shell::ReadRecordText(node, "IconUrl");
    item.Id = shell::ReadRecordText(node, "Id");
    return item;
}

std::string StorePageAddress(const std::string& packageId) {
    const platform::BuildSettings* build = platform::CurrentServices().build;
    // Missing build settings and a missing key both fall back to the default. The prefix is used
    // as written and only the identifier is encoded, so a prefix must end exactly where the
    // identifier begins, as the default does with "id=".
    const std::string prefix =
        build && build->Has("store.details_prefix") ? build->Text("store.details_prefix") : kDefaultDetailsPrefix;
    return prefix + platform::PercentEncode(packageId);
}

}  // namespace promo
