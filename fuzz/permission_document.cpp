// The promotion permission document.
#include <exception>

#include "ads/ad_document.h"
#include "fuzz/fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Refusing bad text with a std::exception is expected; any other exception escapes and ends
    // the run.
    try {
        (void)ads::ReadPermissionDocument(fuzz::Text(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
