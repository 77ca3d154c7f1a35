#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/main_thread_queue.h"
#include "platform/ad_networks.h"
#include "platform/ads_sim/sim_config.h"
#include "platform/ads_sim/sim_scheduler.h"

namespace engine {
class World;
}

namespace platform::ads_sim {

class SimContext;
class SimAdMob;
class SimVireo;
class SimAppLovin;
class SimIronSource;
class SimChartboost;

// The five ad networks simulated for the desktop. Loads answer after the delay of
// ads_sim.json on the clock; every event reaches the game through the frame loop's queue.
// A shown ad is a full-screen test ad drawn with scene objects over the game (see
// FullScreenAd), a banner a strip at its position (BannerStrip). Only one full-screen ad is
// on show at a time; a second show fails the way its network reports failed shows.
//
// Outlives nothing it was given: create it after the world and the queue, drop it before.
// Objects it handed out (AdMob banners and interstitials) may outlive it and then do nothing.
class SimAdNetworks : public AdNetworks {
public:
    // Measures delays on the wall clock and pumps from a worker thread of its own.
    SimAdNetworks(engine::World& world, AdSimConfig config,
                  engine::MainThreadQueue& queue = engine::MainThreadQueue::Main());
    // Measures delays on `clock`; nothing is pumped until Scheduler().Pump() or StartWorker().
    SimAdNetworks(engine::World& world, AdSimConfig config, const SimClock& clock,
                  engine::MainThreadQueue& queue = engine::MainThreadQueue::Main());
    ~SimAdNetworks() override;
    SimAdNetworks(const SimAdNetworks&) = delete;
    SimAdNetworks& operator=(const SimAdNetworks&) = delete;

    AdMobSdk& AdMob() override;
    VireoSdk& Vireo() override;
    AppLovinSdk& AppLovin() override;
    IronSourceSdk& IronSource() override;
    ChartboostSdk& Chartboost() override;

    SimScheduler& Scheduler();
    // The behaviour in force; tests may change it between calls.
    SimBehaviour& Behaviour(SimNetwork network, SimAdKind kind);
    double& VideoSeconds();

    // Every call the game made, in order: "IronSource.LoadInterstitial",
    // "AdMob.CreateBannerView(<unit>, SmartBanner, Bottom)", "Chartboost.HasInterstitial(Main Menu)".
    const std::vector<std::string>& Calls() const;
    void ClearCalls();
    // Every ad request that went out, with the audience it carried.
    const std::vector<SimRequest>& Requests() const;

    // For tests: makes a network's current ad of that kind ready (or not) at once, with no
    // event. AdMob's interstitial is the one created last; VireoAds' interstitial is its
    // default placement; Chartboost's is the one at the main-menu location.
    void SetReady(SimNetwork network, SimAdKind kind, bool ready);

    // The full-screen ad on show, and the taps a person would make on it.
    bool Showing() const;
    std::string ShowingNetwork() const;  // "" when none
    void PressAd();
    void PressClose();  // before a countdown ends this is a skip
    void PressSkip();

private:
    std::unique_ptr<SimClock> ownClock_;
    std::shared_ptr<SimContext> ctx_;
    std::unique_ptr<SimAdMob> admob_;
    std::unique_ptr<SimVireo> vireo_;
    std::unique_ptr<SimAppLovin> applovin_;
    std::unique_ptr<SimIronSource> ironsource_;
    std::unique_ptr<SimChartboost> chartboost_;
};

}  // namespace platform::ads_sim
