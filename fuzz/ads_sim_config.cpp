// ads_sim.json, the file a person edits to set the simulated ad networks.
#include <exception>

#include "fuzz/fuzz_input.h"
#include "platform/ads_sim/sim_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        (void)platform::ads_sim::AdSimConfig::Parse(fuzz::Text(data, size));
    } catch (const std::exception&) {
    }
    return 0;
}
