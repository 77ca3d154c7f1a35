// The documents that list the maker's other apps: the loading-screen promotion, the native-ad
// panel and the more-apps page share one format and one reader.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "promo/promo_document.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        promo::AppsDescriptor descriptor;
        promo::ReadAppsDocument(fuzz::Text(data, size), descriptor, promo::ReadAppItem);
        for (const AppItem& app : descriptor.Items) (void)promo::StorePageAddress(app.Id);
    } catch (const std::exception&) {
    }
    return 0;
}
