// The ad configuration document, read the way the game reads a download.
#include <exception>

#include "ads/ad_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        const AdsIdsDescriptor descriptor = ads::ReadAdDocument(
            fuzz::Text(data, size), [](const nlohmann::json& node) { return node.get<AdIdsObject>(); });
        for (const AdIdsObject& record : descriptor.Items) (void)ads::StoredValues(record);
    } catch (const std::exception&) {
        // A refused document is a fine answer; only crashes and undefined behaviour are findings.
    }
    return 0;
}
