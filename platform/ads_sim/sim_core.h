#pragma once
// Inside the simulated networks: what they share and the five of them. Game code never
// includes this; it sees platform/ad_networks.h only.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/ad_networks.h"
#include "platform/ads_sim/sim_config.h"
#include "platform/ads_sim/sim_overlay.h"
#include "platform/ads_sim/sim_scheduler.h"

namespace engine {
class World;
}

namespace platform::ads_sim {

// One ad that is loaded, then shown once.
struct AdSlot {
    bool loading = false;
    bool loaded = false;
};

// What every simulated network shares: the world the test ads are drawn in, the behaviour
// from the file, the clock-driven scheduler, the one full-screen ad that may be on show,
// and the record of the game's calls.
class SimContext {
public:
    SimContext(engine::World& world, AdSimConfig config, const SimClock& clock, engine::MainThreadQueue& queue)
        : world(world), config(std::move(config)), scheduler(clock, queue) {}

    engine::World& world;
    AdSimConfig config;
    SimScheduler scheduler;
    std::vector<std::string> calls;
    std::vector<SimRequest> requests;  // every ad request that went out to a network
    std::shared_ptr<FullScreenAd> screen;
    // What the networks other than AdMob were told about the audience.
    ChildAudience audience;

    void Record(std::string call) { calls.push_back(std::move(call)); }
    bool Busy() const { return screen && screen->IsOpen(); }

    // Starts loading `slot` unless it is loading already (false then): after the configured
    // delay `answer` runs on the frame loop with ok, or the failure text ("No fill", or a
    // network error). The answer settles the slot (Settle) if its owner is still there.
    using LoadAnswer = std::function<void(bool ok, const std::string& message)>;
    bool StartLoad(SimNetwork network, SimAdKind kind, AdSlot& slot, LoadAnswer answer);
    // The same with the audience the request carried (AdMob's own request).
    bool StartLoad(SimNetwork network, SimAdKind kind, const ChildAudience& audience, AdSlot& slot, LoadAnswer answer);
    static void Settle(AdSlot& slot, bool ok) {
        slot.loading = false;
        slot.loaded = ok;
    }
    // Opens a full-screen ad (on the frame loop); false when one is already open.
    bool OpenScreen(FullScreenSpec spec);
    const SimBehaviour& For(SimNetwork n, SimAdKind k) const { return config.For(n, k); }
};

// ---- AdMob ---------------------------------------------------------------------------------

class SimAdMob : public AdMobSdk {
public:
    explicit SimAdMob(std::shared_ptr<SimContext> ctx);
    ~SimAdMob() override;
    std::shared_ptr<AdMobRewardBasedVideo> RewardBasedVideo() override;
    std::shared_ptr<AdMobInterstitial> CreateInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                      AdMobPosition position) override;
    void SetReady(SimAdKind kind, bool ready);

    class Video;
    class Interstitial;
    class Banner;

private:
    std::shared_ptr<SimContext> ctx_;
    std::shared_ptr<Video> video_;
    std::weak_ptr<Interstitial> lastInterstitial_;
    std::vector<std::shared_ptr<Banner>> banners_;  // a banner view stays until the network goes
};

// ---- VireoAds -------------------------------------------------------------------------------

class SimVireo : public VireoSdk {
public:
    static constexpr const char* kDefaultPlacement = "video";
    static constexpr const char* kRewardedPlacement = "rewardedVideo";

    explicit SimVireo(SimContext& ctx) : ctx_(ctx) {}
    void Initialize(const std::string& gameId) override;
    bool IsInitialized() override;
    bool IsReady() override;
    bool IsReady(const std::string& placementId) override;
    void Show() override;
    void Show(const std::string& placementId, VireoShowOptions options) override;
    void SetReady(SimAdKind kind, bool ready);

private:
    void Load(const std::string& placement);
    void Present(const std::string& placement, VireoShowOptions options);
    SimAdKind KindOf(const std::string& placement) const;

    SimContext& ctx_;
    bool initialized_ = false;
    std::map<std::string, AdSlot> placements_;
};

// ---- AppLovin -------------------------------------------------------------------------------

class SimAppLovin : public AppLovinSdk {
public:
    explicit SimAppLovin(SimContext& ctx) : ctx_(ctx) {}
    void SetSdkKey(const std::string& key) override;
    void InitializeSdk() override;
    void SetListener(const std::string& objectName) override;
    void PreloadInterstitial() override;
    bool HasPreloadedInterstitial() override;
    void ShowInterstitial() override;
    void LoadRewardedInterstitial() override;
    bool IsRewardedInterstitialReady() override;
    void ShowRewardedInterstitial() override;
    void SetReady(SimAdKind kind, bool ready);

    const std::string& Listener() const { return listener_; }

private:
    // Sends an event text to the listener object, on the frame loop.
    void Send(std::string event);
    void Deliver(const std::string& event);

    SimContext& ctx_;
    std::string key_;
    bool initialized_ = false;
    std::string listener_;
    AdSlot interstitial_, rewarded_;
};

// ---- IronSource -----------------------------------------------------------------------------

class SimIronSource : public IronSourceSdk {
public:
    explicit SimIronSource(SimContext& ctx) : ctx_(ctx) {}
    void Init(const std::string& appKey, const std::vector<std::string>& adUnits) override;
    void LoadInterstitial() override;
    bool IsInterstitialReady() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void SetReady(SimAdKind kind, bool ready);

    const std::string& AppKey() const { return appKey_; }

private:
    void LoadRewarded();

    SimContext& ctx_;
    std::string appKey_;
    std::set<std::string> units_;
    AdSlot interstitial_, rewarded_;
};

// ---- Chartboost -----------------------------------------------------------------------------

class SimChartboost : public ChartboostSdk {
public:
    explicit SimChartboost(SimContext& ctx) : ctx_(ctx) {}
    bool HasInterstitial(const std::string& location) override;
    void ShowInterstitial(const std::string& location) override;
    void CacheInterstitial(const std::string& location) override;
    void SetReady(SimAdKind kind, bool ready);

private:
    SimContext& ctx_;
    std::map<std::string, AdSlot> interstitials_;
};

}  // namespace platform::ads_sim
