/*
 * Holds the shared machinery of the simulated networks and the object that owns them all.
 * SimAdNetworks builds one SimContext, gives it to the five networks and offers tests a view of
 * its config, calls, requests and screen. A load passes through StartLoad, which answers after the
 * configured delay; a full-screen ad passes through OpenScreen, which admits one at a time.
 * Construction and destruction follow a fixed order around the worker: it starts after the
 * networks exist and stops before they go.
 */
#include "platform/ads_sim/sim_networks.h"

#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {

bool SimContext::StartLoad(SimNetwork network, SimAdKind kind, AdSlot& slot, LoadAnswer answer) {
    return StartLoad(network, kind, audience, slot, std::move(answer));
}

// The request is logged only when a load really starts. The slot stays `loading` until the answer
// calls Settle, so an answer that skips Settle would block later loads of that slot.
bool SimContext::StartLoad(SimNetwork network, SimAdKind kind, const ChildAudience& carried, AdSlot& slot,
                           LoadAnswer answer) {
    if (slot.loading) return false;
    requests.push_back({network, kind, carried});
    slot.loading = true;
    // Copied now, so changing Behaviour() during the delay affects the next load and not this one.
    // failToLoad wins over fill: with both set to fail, the answer is the network error.
    const SimBehaviour b = For(network, kind);
    scheduler.After(b.delay, [b, answer = std::move(answer)] {
        if (b.failToLoad) answer(false, "Network error: the test server did not answer");
        else if (!b.fill) answer(false, "No fill");
        else answer(true, "");
    });
    return true;
}

bool SimContext::OpenScreen(FullScreenSpec spec) {
    if (Busy()) return false;
    auto closed = std::move(spec.onClosed);
    // `screen` is released before the network's own callback, so Busy() is already false there and
    // that callback may open another ad.
    spec.onClosed = [this, closed = std::move(closed)](bool completed) {
        screen.reset();
        if (closed) closed(completed);
    };
    // Replaces whatever audience the caller put in the spec.
    spec.audience = audience;
    // A rewarded ad of 0 seconds calls onCompleted inside Open, while `screen` is still empty.
    screen = FullScreenAd::Open(world, std::move(spec));
    return true;
}

// ownClock_ is declared ahead of ctx_ in the class and so is built first; the context is given a
// reference to it.
SimAdNetworks::SimAdNetworks(engine::World& world, AdSimConfig config, engine::MainThreadQueue& queue)
    : ownClock_(std::make_unique<SteadySimClock>()),
      ctx_(std::make_shared<SimContext>(world, std::move(config), *ownClock_, queue)),
      admob_(std::make_unique<SimAdMob>(ctx_)),
      vireo_(std::make_unique<SimVireo>(*ctx_)),
      applovin_(std::make_unique<SimAppLovin>(*ctx_)),
      ironsource_(std::make_unique<SimIronSource>(*ctx_)),
      chartboost_(std::make_unique<SimChartboost>(*ctx_)) {
    ctx_->scheduler.StartWorker();
}

SimAdNetworks::SimAdNetworks(engine::World& world, AdSimConfig config, const SimClock& clock,
                             engine::MainThreadQueue& queue)
    : ctx_(std::make_shared<SimContext>(world, std::move(config), clock, queue)),
      admob_(std::make_unique<SimAdMob>(ctx_)),
      vireo_(std::make_unique<SimVireo>(*ctx_)),
      applovin_(std::make_unique<SimAppLovin>(*ctx_)),
      ironsource_(std::make_unique<SimIronSource>(*ctx_)),
      chartboost_(std::make_unique<SimChartboost>(*ctx_)) {}

SimAdNetworks::~SimAdNetworks() {
    // The worker must not pump into networks that are going away.
    ctx_->scheduler.StopWorker();
    // Takes an open ad off the screen without calling its onClosed. Waiting for ctx_ to be
    // destroyed would not do, as SimAdMob shares ownership of it.
    ctx_->screen.reset();
}

AdMobSdk& SimAdNetworks::AdMob() { return *admob_; }
VireoSdk& SimAdNetworks::Vireo() { return *vireo_; }
AppLovinSdk& SimAdNetworks::AppLovin() { return *applovin_; }
IronSourceSdk& SimAdNetworks::IronSource() { return *ironsource_; }
ChartboostSdk& SimAdNetworks::Chartboost() { return *chartboost_; }

SimScheduler& SimAdNetworks::Scheduler() { return ctx_->scheduler; }
// A live reference into the config: a change to the delay counts from the next StartLoad.
SimBehaviour& SimAdNetworks::Behaviour(SimNetwork network, SimAdKind kind) { return ctx_->config[network].For(kind); }
double& SimAdNetworks::VideoSeconds() { return ctx_->config.videoSeconds; }

const std::vector<std::string>& SimAdNetworks::Calls() const { return ctx_->calls; }
void SimAdNetworks::ClearCalls() { ctx_->calls.clear(); }
const std::vector<SimRequest>& SimAdNetworks::Requests() const { return ctx_->requests; }

void SimAdNetworks::SetReady(SimNetwork network, SimAdKind kind, bool ready) {
    switch (network) {
        case SimNetwork::AdMob: admob_->SetReady(kind, ready); break;
        case SimNetwork::Vireo: vireo_->SetReady(kind, ready); break;
        case SimNetwork::AppLovin: applovin_->SetReady(kind, ready); break;
        case SimNetwork::IronSource: ironsource_->SetReady(kind, ready); break;
        case SimNetwork::Chartboost: chartboost_->SetReady(kind, ready); break;
    }
}

bool SimAdNetworks::Showing() const { return ctx_->Busy(); }
std::string SimAdNetworks::ShowingNetwork() const { return ctx_->Busy() ? ctx_->screen->Network() : ""; }

void SimAdNetworks::PressAd() {
    // The local copy keeps the ad alive during the call, since closing it resets ctx_->screen.
    // With no ad on show the press does nothing.
    if (auto s = ctx_->screen) s->Click();
}
void SimAdNetworks::PressClose() {
    if (auto s = ctx_->screen) s->Close();
}
void SimAdNetworks::PressSkip() {
    if (auto s = ctx_->screen) s->Skip();
}

}  // namespace platform::ads_sim
