#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/scene_object.h"
#include "platform/ad_networks.h"

namespace engine {
class World;
}  // namespace engine

namespace platform::ads_sim {

// Sorting orders of the test ads: above anything a scene draws.
constexpr int kFullScreenOrder = 30000;
constexpr int kBannerOrder = 29000;

// What a full-screen test ad shows and whom it tells.
struct FullScreenSpec {
    std::string network;  // written large on the ad, and in the corner beside "Ad"
    std::string kind;     // "interstitial", "rewarded video", "video"
    bool rewarded = false;  // a video with a countdown and a skip button
    double seconds = 5;     // the countdown
    std::function<void()> onClick;             // a tap on the ad itself
    std::function<void()> onCompleted;         // the countdown reached zero
    std::function<void(bool completed)> onClosed;  // closed, or skipped before the end
    ChildAudience audience;  // shown on the ad, as the network was told
};

// "Child-directed · under the age of consent · rated G", as the test ads show it.
std::string AudienceLine(const ChildAudience& audience);

// A full-screen test ad made of scene objects drawn over the game: the panel (which also
// takes every tap that misses the buttons), the network's name, a close button and, for a
// rewarded video, a countdown with a skip button; the close button comes when the countdown
// ends. The objects are persistent, so a scene load under the ad does not take it away.
//
// Object names: "AdSim_Screen" (the panel, the root), "AdSim_Title", "AdSim_Kind", "AdSim_Hint",
// "AdSim_Countdown", "AdSim_Close", "AdSim_Skip".
class FullScreenAd : public std::enable_shared_from_this<FullScreenAd> {
public:
    static std::shared_ptr<FullScreenAd> Open(engine::World& world, FullScreenSpec spec);
    ~FullScreenAd();

    void Click();
    void Close();  // the close button; also a skip while the countdown runs
    void Skip();
    void Tick(float seconds);

    bool Completed() const { return completed_; }
    bool IsOpen() const { return open_; }
    const std::string& Network() const { return spec_.network; }
    engine::ObjectHandle Root() const { return root_; }

private:
    explicit FullScreenAd(FullScreenSpec spec) : spec_(std::move(spec)) {}
    void Build(engine::World& world);
    void ShowCountdown();

    FullScreenSpec spec_;
    double remaining_ = 0;
    bool completed_ = false;
    bool open_ = true;
    engine::ObjectHandle root_, countdown_, close_, skip_;
};

// A banner strip with the network's name: standard width, or the screen's full width, at
// one of AdMob's positions. Named "AdSim_Banner". Visible while shown and loaded.
class BannerStrip {
public:
    BannerStrip(engine::World& world, const std::string& network, AdMobAdSize size, AdMobPosition position);
    ~BannerStrip();
    void SetVisible(bool visible);
    engine::ObjectHandle Object() const { return root_; }

private:
    engine::ObjectHandle root_;
};

}  // namespace platform::ads_sim
