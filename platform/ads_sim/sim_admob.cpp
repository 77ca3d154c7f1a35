/*
 * Simulates AdMob's rewarded video, interstitials and banners on the desktop. Each ad object keeps
 * an AdSlot: LoadAd hands it to the shared context's StartLoad, whose callback settles it and
 * raises the load events, and Show on the two full-screen kinds spends it and posts a task that
 * opens a screen. A banner instead shows a strip while it is both loaded and not hidden. The ad
 * objects hold the context weakly, so those the game keeps after it is gone have no effect.
 * SetReady sets the slots directly and raises no load event.
 */
#include "engine/log.h"
#include "platform/ads_sim/sim_core.h"

namespace platform::ads_sim {
namespace {

constexpr SimNetwork kNet = SimNetwork::AdMob;

const char* SizeName(AdMobAdSize size) { return size == AdMobAdSize::SmartBanner ? "SmartBanner" : "Banner"; }

const char* PositionName(AdMobPosition p) {
    switch (p) {
        case AdMobPosition::Top: return "Top";
        case AdMobPosition::Bottom: return "Bottom";
        case AdMobPosition::TopLeft: return "TopLeft";
        case AdMobPosition::TopRight: return "TopRight";
        case AdMobPosition::BottomLeft: return "BottomLeft";
        case AdMobPosition::BottomRight: return "BottomRight";
        case AdMobPosition::Center: return "Center";
    }
    return "?";
}

}  // namespace

// The network's single rewarded-video object.
class SimAdMob::Video : public AdMobRewardBasedVideo, public std::enable_shared_from_this<Video> {
public:
    explicit Video(std::weak_ptr<SimContext> ctx) : ctx_(std::move(ctx)) {}

    void LoadAd(const AdMobRequest& request, const std::string& adUnitId) override {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        ctx->Record("AdMob.RewardBasedVideo.LoadAd(" + adUnitId + ")");
        std::weak_ptr<Video> self = weak_from_this();
        if (adUnitId.empty()) {
            // The refusal is posted, not raised here, so a handler added right after LoadAd still
            // hears it.
            ctx->scheduler.Post([self] {
                if (auto v = self.lock()) v->OnAdFailedToLoad.Invoke("Invalid request: the ad unit id is empty");
            });
            return;
        }
        // The callback holds the video weakly: a load still under way does not keep it alive, and
        // a result that comes after its release is dropped.
        ctx->StartLoad(kNet, SimAdKind::Rewarded, request.audience, slot, [self](bool ok, const std::string& message) {
            auto v = self.lock();
            if (!v) return;
            // Settled before the event, so a handler that calls Show or IsLoaded at once sees the
            // new state.
            SimContext::Settle(v->slot, ok);
            if (ok) v->OnAdLoaded.Invoke();
            else v->OnAdFailedToLoad.Invoke(message);
        });
    }

    bool IsLoaded() override {
        auto ctx = ctx_.lock();
        if (!ctx) return false;
        ctx->Record("AdMob.RewardBasedVideo.IsLoaded");
        return slot.loaded;
    }

    void Show() override {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        ctx->Record("AdMob.RewardBasedVideo.Show");
        if (!slot.loaded) {
            engine::Log::Info("AdMob: no rewarded video is loaded to show");
            return;
        }
        // The ad is spent before the outcome is known: a show that fails, or finds another ad on
        // screen, still uses it up, and a second Show before the task runs finds nothing loaded.
        slot.loaded = false;
        auto self = shared_from_this();
        if (ctx->For(kNet, SimAdKind::Rewarded).failToShow) {
            engine::Log::Info("AdMob: the rewarded video could not be shown");
            return;
        }
        // The task takes the context as a plain pointer because it waits in that context's own
        // scheduler; a shared one there would keep the context alive.
        ctx->scheduler.Post([self, c = ctx.get()] {
            FullScreenSpec spec;
            spec.network = "AdMob";
            spec.kind = "rewarded video";
            spec.rewarded = true;
            spec.seconds = c->config.videoSeconds;
            // self is strong only for this task. The screen's callbacks get a weak pointer, so an
            // ad left on screen does not keep the object alive.
            std::weak_ptr<Video> weak = self;
            spec.onClick = [weak, c] {
                c->scheduler.Post([weak] {
                    if (auto v = weak.lock()) v->OnAdLeavingApplication.Invoke();
                });
            };
            // The reward depends on this callback alone; closing raises OnAdClosed whether or not
            // the video was watched to the end.
            spec.onCompleted = [weak, c] {
                c->scheduler.Post([weak] {
                    if (auto v = weak.lock()) v->OnAdRewarded.Invoke(AdMobReward{"coins", 10});
                });
            };
            spec.onClosed = [weak, c](bool) {
                c->scheduler.Post([weak] {
                    if (auto v = weak.lock()) v->OnAdClosed.Invoke();
                });
            };
            if (!c->OpenScreen(std::move(spec))) {
                engine::Log::Info("AdMob: another ad is on screen; the rewarded video was not shown");
                return;
            }
            // Raised directly, since this task already runs outside Show, and only once the screen
            // has been accepted.
            self->OnAdOpening.Invoke();
            self->OnAdStarted.Invoke();
        });
    }

    AdSlot slot;

private:
    std::weak_ptr<SimContext> ctx_;
};

class SimAdMob::Interstitial : public AdMobInterstitial, public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(std::weak_ptr<SimContext> ctx, std::string unit) : ctx_(std::move(ctx)), unit_(std::move(unit)) {}

    void LoadAd(const AdMobRequest& request) override {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        ctx->Record("AdMob.Interstitial.LoadAd");
        std::weak_ptr<Interstitial> self = weak_from_this();
        if (unit_.empty()) {
            ctx->scheduler.Post([self] {
                if (auto i = self.lock()) i->OnAdFailedToLoad.Invoke("Invalid request: the ad unit id is empty");
            });
            return;
        }
        ctx->StartLoad(kNet, SimAdKind::Interstitial, request.audience, slot, [self](bool ok, const std::string& message) {
            auto i = self.lock();
            if (!i) return;
            SimContext::Settle(i->slot, ok);
            if (ok) i->OnAdLoaded.Invoke();
            else i->OnAdFailedToLoad.Invoke(message);
        });
    }

    bool IsLoaded() override {
        auto ctx = ctx_.lock();
        if (!ctx) return false;
        ctx->Record("AdMob.Interstitial.IsLoaded");
        return slot.loaded;
    }

    void Show() override {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        ctx->Record("AdMob.Interstitial.Show");
        if (!slot.loaded) {
            engine::Log::Info("AdMob: the interstitial is not loaded");
            return;
        }
        slot.loaded = false;  // an interstitial is shown once
        if (ctx->For(kNet, SimAdKind::Interstitial).failToShow) {
            engine::Log::Info("AdMob: the interstitial could not be shown");
            return;
        }
        // Held strongly until the task runs, so the ad still opens if the game lets go of it right
        // after Show.
        auto self = shared_from_this();
        ctx->scheduler.Post([self, c = ctx.get()] {
            FullScreenSpec spec;
            spec.network = "AdMob";
            spec.kind = "interstitial";
            std::weak_ptr<Interstitial> weak = self;
            spec.onClick = [weak, c] {
                c->scheduler.Post([weak] {
                    if (auto i = weak.lock()) i->OnAdLeavingApplication.Invoke();
                });
            };
            spec.onClosed = [weak, c](bool) {
                c->scheduler.Post([weak] {
                    if (auto i = weak.lock()) i->OnAdClosed.Invoke();
                });
            };
            if (!c->OpenScreen(std::move(spec))) {
                engine::Log::Info("AdMob: another ad is on screen; the interstitial was not shown");
                return;
            }
            self->OnAdOpening.Invoke();
        });
    }

    AdSlot slot;

private:
    std::weak_ptr<SimContext> ctx_;
    std::string unit_;
};

class SimAdMob::Banner : public AdMobBannerView, public std::enable_shared_from_this<Banner> {
public:
    Banner(std::weak_ptr<SimContext> ctx, std::string unit, AdMobAdSize size, AdMobPosition position)
        : ctx_(std::move(ctx)), unit_(std::move(unit)), size_(size), position_(position) {}

    void LoadAd(const AdMobRequest& request) override {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        ctx->Record("AdMob.Banner.LoadAd");
        std::weak_ptr<Banner> self = weak_from_this();
        if (unit_.empty()) {
            ctx->scheduler.Post([self] {
                if (auto b = self.lock()) b->OnAdFailedToLoad.Invoke("Invalid request: the ad unit id is empty");
            });
            return;
        }
        ctx->StartLoad(kNet, SimAdKind::Banner, request.audience, slot, [self](bool ok, const std::string& message) {
            auto b = self.lock();
            if (!b) return;
            // A banner that was showing keeps its last ad when a new load fails.
            const bool had = b->slot.loaded;
            // After one good load, a failed reload gives ok false and had true, so the slot
            // settles as loaded and the strip stays, though OnAdFailedToLoad is still raised. With
            // no earlier ad both are false.
            SimContext::Settle(b->slot, ok || had);
            b->Refresh();
            if (ok) b->OnAdLoaded.Invoke();
            else b->OnAdFailedToLoad.Invoke(message);
        });
    }

    void Show() override {
        if (auto ctx = ctx_.lock()) ctx->Record("AdMob.Banner.Show");
        // Remembered even before anything has loaded; the strip then appears when the load
        // callback calls Refresh.
        shown_ = true;
        Refresh();
    }

    void Hide() override {
        if (auto ctx = ctx_.lock()) ctx->Record("AdMob.Banner.Hide");
        shown_ = false;
        Refresh();
    }

    // Brings the strip in line with shown_ and the slot, and so must follow a change to either.
    // The strip is made once, on the first refresh with a loaded ad, even a hidden one, and
    // afterwards only switched on and off.
    void Refresh() {
        auto ctx = ctx_.lock();
        if (!ctx) return;
        const bool visible = shown_ && slot.loaded;
        if (slot.loaded && !strip_) strip_ = std::make_unique<BannerStrip>(ctx->world, "AdMob", size_, position_);
        if (strip_) strip_->SetVisible(visible);
    }

    void DropStrip() { strip_.reset(); }

    AdSlot slot;

private:
    std::weak_ptr<SimContext> ctx_;
    std::string unit_;
    AdMobAdSize size_;
    AdMobPosition position_;
    bool shown_ = true;  // a banner view appears once loaded unless it is hidden
    std::unique_ptr<BannerStrip> strip_;
};

// Members are initialised in the order they are declared, not the order here, so ctx_ must be
// declared before video_, which is built from it.
SimAdMob::SimAdMob(std::shared_ptr<SimContext> ctx) : ctx_(std::move(ctx)), video_(std::make_shared<Video>(ctx_)) {}

SimAdMob::~SimAdMob() {
    // The game may keep its banner views; their strips go with the network.
    for (auto& b : banners_) b->DropStrip();
}

std::shared_ptr<AdMobRewardBasedVideo> SimAdMob::RewardBasedVideo() { return video_; }

std::shared_ptr<AdMobInterstitial> SimAdMob::CreateInterstitial(const std::string& adUnitId) {
    ctx_->Record("AdMob.CreateInterstitial(" + adUnitId + ")");
    auto i = std::make_shared<Interstitial>(ctx_, adUnitId);
    // Weak, so that SetReady can reach the newest interstitial without keeping it alive after the
    // game drops it.
    lastInterstitial_ = i;
    return i;
}

std::shared_ptr<AdMobBannerView> SimAdMob::CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                            AdMobPosition position) {
    ctx_->Record("AdMob.CreateBannerView(" + adUnitId + ", " + SizeName(size) + ", " + PositionName(position) + ")");
    auto b = std::make_shared<Banner>(ctx_, adUnitId, size, position);
    // The network owns a share in the view, so a banner stays up even when the game keeps no
    // pointer to it.
    banners_.push_back(b);
    return b;
}

// Sets the flag without a load or its events. Only the newest interstitial and banner are reached;
// a banner also needs Refresh, since its strip follows the slot.
void SimAdMob::SetReady(SimAdKind kind, bool ready) {
    switch (kind) {
        case SimAdKind::Rewarded: video_->slot.loaded = ready; break;
        case SimAdKind::Interstitial:
            if (auto i = lastInterstitial_.lock()) i->slot.loaded = ready;
            break;
        case SimAdKind::Banner:
            if (!banners_.empty()) {
                banners_.back()->slot.loaded = ready;
                banners_.back()->Refresh();
            }
            break;
    }
}

}  // namespace platform::ads_sim
