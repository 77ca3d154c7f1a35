/*
 * Simulates a video ad network with a default and a rewarded placement. Initialize starts a load
 * for both; both forms of Show lead to Present, which uses up the loaded ad, opens the full-screen
 * ad from a scheduled task and loads the placement again once the ad has closed or failed to show.
 * Results go to the caller's callback through the scheduler, not inside the Show call.
 */
#include "engine/log.h"
#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {
namespace {
constexpr SimNetwork kNet = SimNetwork::Vireo;
}

SimAdKind SimVireo::KindOf(const std::string& placement) const {
    return placement == kRewardedPlacement ? SimAdKind::Rewarded : SimAdKind::Interstitial;
}

void SimVireo::Initialize(const std::string& gameId) {
    ctx_.Record("VireoAds.Initialize(" + gameId + ")");
    // A repeated call is recorded but starts no second load. An empty id leaves initialized_
    // false, so a later call with an id still works.
    if (initialized_) return;
    if (gameId.empty()) {
        engine::Log::Error("VireoAds: no game id; the network stays off");
        return;
    }
    initialized_ = true;
    // The network keeps both placements loaded by itself.
    Load(kDefaultPlacement);
    Load(kRewardedPlacement);
}

void SimVireo::Load(const std::string& placement) {
    ctx_.StartLoad(kNet, KindOf(placement), placements_[placement], [this, placement](bool ok, const std::string& message) {
        SimContext::Settle(placements_[placement], ok);
        if (!ok) engine::Log::Info("VireoAds: placement " + placement + " not ready: " + message);
    });
}

bool SimVireo::IsInitialized() {
    ctx_.Record("VireoAds.IsInitialized");
    return initialized_;
}

bool SimVireo::IsReady() {
    ctx_.Record("VireoAds.IsReady");
    return placements_[kDefaultPlacement].loaded;
}

bool SimVireo::IsReady(const std::string& placementId) {
    ctx_.Record("VireoAds.IsReady(" + placementId + ")");
    // find, unlike operator[], adds no entry for an unknown id, which simply reads as not ready.
    auto it = placements_.find(placementId);
    return it != placements_.end() && it->second.loaded;
}

void SimVireo::Show() {
    ctx_.Record("VireoAds.Show");
    Present(kDefaultPlacement, {});
}

void SimVireo::Show(const std::string& placementId, VireoShowOptions options) {
    ctx_.Record("VireoAds.Show(" + placementId + ")");
    Present(placementId, std::move(options));
}

void SimVireo::Present(const std::string& placement, VireoShowOptions options) {
    // Each posted task carries its own copy of the callback, since Present has returned by the
    // time it runs.
    auto result = [this, callback = options.resultCallback](VireoShowResult r) {
        if (callback) ctx_.scheduler.Post([callback, r] { callback(r); });
    };
    auto it = placements_.find(placement);
    if (it == placements_.end() || !it->second.loaded) {
        engine::Log::Info("VireoAds: placement " + placement + " is not ready");
        result(VireoShowResult::Failed);
        return;
    }
    // Spent before the ad opens, so a second Show in the meantime gets Failed instead of the same
    // ad.
    it->second.loaded = false;
    if (ctx_.For(kNet, KindOf(placement)).failToShow) {
        result(VireoShowResult::Failed);
        Load(placement);
        return;
    }
    ctx_.scheduler.Post([this, placement, result] {
        FullScreenSpec spec;
        spec.network = "VireoAds";
        const bool rewarded = KindOf(placement) == SimAdKind::Rewarded;
        spec.kind = rewarded ? "rewarded video" : "video";
        spec.rewarded = rewarded;
        spec.seconds = ctx_.config.videoSeconds;
        // The default placement may be closed at once and counts as seen to the end.
        spec.onClosed = [this, placement, result, rewarded](bool completed) {
            // A rewarded video closed early has completed false and rewarded true, which gives
            // Skipped.
            result(completed || !rewarded ? VireoShowResult::Finished : VireoShowResult::Skipped);
            Load(placement);
        };
        if (!ctx_.OpenScreen(std::move(spec))) {
            result(VireoShowResult::Failed);
            Load(placement);
        }
    });
}

void SimVireo::SetReady(SimAdKind kind, bool ready) {
    // Sets the flag directly, without a load; a kind other than Rewarded means the default
    // placement.
    placements_[kind == SimAdKind::Rewarded ? kRewardedPlacement : kDefaultPlacement].loaded = ready;
}

}  // namespace platform::ads_sim
