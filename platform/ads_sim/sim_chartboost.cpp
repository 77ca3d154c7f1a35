/*
 * Simulates Chartboost interstitials on the desktop, with one slot for each location name.
 * CacheInterstitial loads a slot, and ShowInterstitial empties it and posts a task that first asks
 * shouldDisplayInterstitial and then opens the screen. Outcomes come back through the event lists,
 * failed shows as didFailToLoadInterstitial.
 */
#include "engine/log.h"
#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {
namespace {
constexpr SimNetwork kNet = SimNetwork::Chartboost;
}

bool SimChartboost::HasInterstitial(const std::string& location) {
    ctx_.Record("Chartboost.HasInterstitial(" + location + ")");
    auto it = interstitials_.find(location);
    return it != interstitials_.end() && it->second.loaded;
}

void SimChartboost::CacheInterstitial(const std::string& location) {
    ctx_.Record("Chartboost.CacheInterstitial(" + location + ")");
    AdSlot& slot = interstitials_[location];
    // Already cached: no load starts and no event is raised, so a caller must not wait for one.
    if (slot.loaded) return;
    ctx_.StartLoad(kNet, SimAdKind::Interstitial, slot, [this, location](bool ok, const std::string& message) {
        SimContext::Settle(interstitials_[location], ok);
        if (ok) didCacheInterstitial.Invoke(location);
        else
            didFailToLoadInterstitial.Invoke(location,
                                             message == "No fill" ? ChartboostError::NoAdFound : ChartboostError::Internet);
    });
}

void SimChartboost::ShowInterstitial(const std::string& location) {
    ctx_.Record("Chartboost.ShowInterstitial(" + location + ")");
    AdSlot& slot = interstitials_[location];
    if (!slot.loaded || ctx_.For(kNet, SimAdKind::Interstitial).failToShow) {
        // Read before the slot is cleared: a loaded ad told to fail gives Internal, an empty slot
        // NoAdFound.
        const ChartboostError error = slot.loaded ? ChartboostError::Internal : ChartboostError::NoAdFound;
        slot.loaded = false;
        ctx_.scheduler.Post([this, location, error] { didFailToLoadInterstitial.Invoke(location, error); });
        return;
    }
    // Emptied at once, so a second call before the task runs reports NoAdFound.
    slot.loaded = false;
    ctx_.scheduler.Post([this, location] {
        if (!shouldDisplayInterstitial.Ask(location)) {
            interstitials_[location].loaded = true;  // not shown, so still cached
            return;
        }
        FullScreenSpec spec;
        spec.network = "Chartboost";
        spec.kind = "interstitial";
        spec.onClick = [this, location] { ctx_.scheduler.Post([this, location] { didClickInterstitial.Invoke(location); }); };
        spec.onClosed = [this, location](bool) {
            ctx_.scheduler.Post([this, location] {
                didDismissInterstitial.Invoke(location);
                didCloseInterstitial.Invoke(location);
            });
        };
        // Unlike a refusal by the query, this leaves the slot empty, and the location must be
        // cached again.
        if (!ctx_.OpenScreen(std::move(spec))) {
            didFailToLoadInterstitial.Invoke(location, ChartboostError::ImpressionAlreadyVisible);
            return;
        }
        didDisplayInterstitial.Invoke(location);
    });
}

// The kind is ignored, and only the main-menu location is set.
void SimChartboost::SetReady(SimAdKind, bool ready) { interstitials_[kMainMenu].loaded = ready; }

}  // namespace platform::ads_sim
