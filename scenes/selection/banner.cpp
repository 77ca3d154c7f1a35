#include "scenes/selection/banner.h"

#include "engine/log.h"

namespace cooking {

// TEMPORARY SHIM: no adapter exists yet, so there is no banner to show.
void ShowBanner() { engine::Log::Info("banner: show requested (no ad adapter yet)"); }

}  // namespace cooking
