/*
 * Draws the simulated networks' test ads as scene objects and turns taps and frame time into the
 * callbacks of the ad's spec. A full-screen ad is built under one root object whose handlers call
 * back into the ad. Frame time drives the countdown of a rewarded ad, and closing destroys the
 * root, then reports whether the countdown had finished. A banner is simpler: one strip placed
 * once, then shown or hidden by its owner. Both mark their root persistent and destroy it in their
 * destructors, so whoever holds the C++ object decides how long the picture stays.
 */
#include "platform/ads_sim/sim_overlay.h"

#include <cmath>

#include "engine/camera.h"
#include "engine/run_time_control.h"
#include "engine/world.h"
#include "platform/leaving_game.h"

namespace platform::ads_sim {
namespace {

// Plain light grey on the ads' dark grey: nothing of the game's own colours.
const engine::Color kInk{0.90f, 0.91f, 0.92f, 1};
const engine::Color kDimInk{0.68f, 0.70f, 0.73f, 1};

std::shared_ptr<engine::SceneObject> Child(engine::World& world, engine::SceneObject& parent, const std::string& name,
                                           engine::Vec3 at) {
    auto o = world.NewObject(name);
    o->SetParent(&parent, false);
    o->SetLocalPosition(at);
    return o;
}

// Text is centred on the object's position; a caller that wants otherwise changes the alignment
// afterwards, as the corner label does.
void AddText(engine::SceneObject& o, const std::string& text, float size, engine::Color color, int order) {
    auto& t = o.AddUiText();
    t.text = text;
    t.size = size;
    t.color = color;
    t.align = engine::TextAlign::Center;
    t.order = order;
}

// A button that calls `press`.
void MakeButton(engine::SceneObject& o, engine::Vec2 size, std::function<void()> press) {
    // The button names its handler by class and operation, while the callback itself sits in the
    // RunTimeControl added to the same object, so the two belong together.
    auto& b = o.AddButton();
    b.behaviourClass = "RunTimeControl";
    b.operation = "Press";
    b.size = size;
    auto control = engine::RunTimeControl::Make();
    control->onPress = std::move(press);
    o.AddBehaviour(control);
}

}  // namespace

// Building is a separate step because weak_from_this() yields an empty pointer until a shared_ptr
// owns the ad; called from the constructor, Build would give the buttons handlers that do nothing.
std::shared_ptr<FullScreenAd> FullScreenAd::Open(engine::World& world, FullScreenSpec spec) {
    std::shared_ptr<FullScreenAd> ad(new FullScreenAd(std::move(spec)));
    ad->Build(world);
    return ad;
}

// Dropping an open ad runs no onClosed; only Close reports. Close also clears root_, so an ad
// already closed has nothing left to destroy here.
FullScreenAd::~FullScreenAd() {
    // An ad dropped while open (its network went away) leaves nothing on screen.
    if (engine::SceneObject* o = root_.Raw()) o->GetWorld().Destroy(root_);
}

void FullScreenAd::Build(engine::World& world) {
    // The handlers live in the scene objects, so they hold the ad weakly. A strong pointer would
    // let the picture keep its ad alive, and the destructor that removes the picture would not run
    // when the network lets go.
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    auto root = world.NewObject("AdSim_Screen");
    root->SetModal(true);  // the game under the ad takes no taps, drags or picks
    auto& panel = root->AddSprite();
    panel.art = "ad_screen";
    panel.order = kFullScreenOrder;
    // The panel is a button too, so taps that miss the ad's own buttons never reach the game.
    MakeButton(*root, {engine::Camera::kWidth, engine::Camera::kHeight}, [self] {
        if (auto ad = self.lock()) ad->Click();
    });
    root->GetBehaviour<engine::RunTimeControl>()->onFrame = [self](float dt) {
        if (auto ad = self.lock()) ad->Tick(dt);
    };

    auto corner = Child(world, *root, "AdSim_Corner", {-6.7f, 4.0f, 0});
    AddText(*corner, "Ad · " + spec_.network, 0.38f, kInk, kFullScreenOrder + 2);
    corner->RequireUiText().align = engine::TextAlign::Left;
    AddText(*Child(world, *root, "AdSim_Title", {0, 1.9f, 0}), spec_.network, 1.1f, kInk, kFullScreenOrder + 2);
    AddText(*Child(world, *root, "AdSim_Kind", {0, 0.8f, 0}), "Test " + spec_.kind, 0.5f, kDimInk,
            kFullScreenOrder + 2);
    AddText(*Child(world, *root, "AdSim_Audience", {0, -1.8f, 0}), AudienceLine(spec_.audience), 0.3f, kDimInk,
            kFullScreenOrder + 2);
    AddText(*Child(world, *root, "AdSim_Hint", {0, -2.6f, 0}), "Tap the ad to click it", 0.32f, kDimInk,
            kFullScreenOrder + 2);

    auto close = Child(world, *root, "AdSim_Close", {6.6f, 4.1f, 0});
    auto& closeArt = close->AddSprite();
    closeArt.art = "ad_close";
    closeArt.order = kFullScreenOrder + 3;
    MakeButton(*close, {1, 1}, [self] {
        if (auto ad = self.lock()) ad->Close();
    });
    close_ = close;

    if (spec_.rewarded) {
        remaining_ = spec_.seconds;
        auto countdown = Child(world, *root, "AdSim_Countdown", {0, -0.9f, 0});
        AddText(*countdown, "", 0.6f, kInk, kFullScreenOrder + 2);
        countdown_ = countdown;
        auto skip = Child(world, *root, "AdSim_Skip", {5.7f, -4.1f, 0});
        auto& skipArt = skip->AddSprite();
        skipArt.art = "ad_skip";
        skipArt.order = kFullScreenOrder + 3;
        // The label is a child of the skip button, one order above its art, so it goes wherever
        // the button goes and is drawn over it.
        AddText(*Child(world, *skip, "AdSim_Skip_Text", {-0.22f, -0.02f, 0}), "Skip", 0.42f, kInk,
                kFullScreenOrder + 4);
        MakeButton(*skip, {2.2f, 0.9f}, [self] {
            if (auto ad = self.lock()) ad->Skip();
        });
        skip_ = skip;
    }

    root_ = world.AddToScene(root);
    world.MarkPersistent(*root);
    if (spec_.rewarded) {
        // A rewarded ad starts with skip as its only way out; Tick swaps it for the close button
        // when the countdown ends.
        close_->SetActive(false);
        ShowCountdown();
        // A countdown of zero or less completes right here instead of on the first frame, so
        // onCompleted may run before Open has returned the ad to its caller.
        if (remaining_ <= 0) Tick(0);
    }
}

// Rounds up, so 4.2 seconds left reads "Reward in 5" and 0.3 reads "Reward in 1"; a running
// countdown does not show 0.
void FullScreenAd::ShowCountdown() {
    if (engine::SceneObject* c = countdown_.Raw())
        c->RequireUiText().text = completed_ ? "Reward earned!"
                                             : "Reward in " + std::to_string(static_cast<int>(std::ceil(remaining_)));
}

// The text is rewritten only when the rounded-up second changes: going from 4.02 to 3.97 turns 5
// into 4, while 3.97 to 3.92 leaves it alone. Setting completed_ first makes ShowCountdown pick
// the final text and makes later ticks return early, so onCompleted runs at most once.
void FullScreenAd::Tick(float seconds) {
    if (!open_ || !spec_.rewarded || completed_) return;
    const int before = static_cast<int>(std::ceil(remaining_));
    remaining_ -= seconds;
    if (remaining_ <= 0) {
        completed_ = true;
        ShowCountdown();
        if (engine::SceneObject* s = skip_.Raw()) s->SetActive(false);
        if (engine::SceneObject* c = close_.Raw()) c->SetActive(true);
        if (spec_.onCompleted) spec_.onCompleted();
    } else if (static_cast<int>(std::ceil(remaining_)) != before) {
        ShowCountdown();
    }
}

// The click-through leaves the game, so the game's own check lets it through first.
void FullScreenAd::Click() {
    engine::SceneObject* o = root_.Raw();
    if (!open_ || !spec_.onClick || !o) return;
    std::weak_ptr<FullScreenAd> self = weak_from_this();
    AskBeforeLeaving(o->GetWorld(), [self] {
        // Checked again because the ad may have been closed or dropped between the tap and the
        // answer.
        if (auto ad = self.lock(); ad && ad->open_ && ad->spec_.onClick) ad->spec_.onClick();
    });
}

// Does nothing once the reward is earned, so a skip always reaches onClosed with false.
void FullScreenAd::Skip() {
    if (open_ && !completed_) Close();
}

// open_ is cleared before anything else, so a second call, even from inside the callback, returns
// at once and onClosed runs once. The callback comes last, when IsOpen() is already false and the
// picture has been given up.
void FullScreenAd::Close() {
    if (!open_) return;
    open_ = false;
    if (engine::SceneObject* o = root_.Raw()) o->GetWorld().Destroy(root_);
    root_ = {};
    auto self = shared_from_this();  // the callback may drop the network's hold on us
    if (spec_.onClosed) spec_.onClosed(completed_);
}

std::string AudienceLine(const ChildAudience& audience) {
    std::string line = audience.childDirected ? "Child-directed" : "Not child-directed";
    if (audience.underAgeOfConsent) line += " · under the age of consent";
    return line + " · rated " + audience.maxContentRating;
}

BannerStrip::BannerStrip(engine::World& world, const std::string& network, AdMobAdSize size,
                         AdMobPosition position) {
    const bool smart = size == AdMobAdSize::SmartBanner;
    const float w = smart ? engine::Camera::kWidth : 6.4f, h = smart ? 0.9f : 1.0f;
    // Positions are centres measured from the middle of the screen, so half the strip's size is
    // taken off each edge. A standard strip's left centre is 3.2 units in from the left edge; a
    // smart one spans the full width, so left and right both become 0 and the corner positions
    // match plain top and bottom.
    const float left = -engine::Camera::kWidth / 2 + w / 2, right = -left;
    const float top = engine::Camera::kHeight / 2 - h / 2, bottom = -top;
    engine::Vec3 at;
    switch (position) {
        case AdMobPosition::Top: at = {0, top, 0}; break;
        case AdMobPosition::Bottom: at = {0, bottom, 0}; break;
        case AdMobPosition::TopLeft: at = {left, top, 0}; break;
        case AdMobPosition::TopRight: at = {right, top, 0}; break;
        case AdMobPosition::BottomLeft: at = {left, bottom, 0}; break;
        case AdMobPosition::BottomRight: at = {right, bottom, 0}; break;
        case AdMobPosition::Center: at = {0, 0, 0}; break;
    }
    auto root = world.NewObject("AdSim_Banner");
    root->SetLocalPosition(at);
    auto& art = root->AddSprite();
    art.art = smart ? "ad_banner_smart" : "ad_banner";
    art.order = kBannerOrder;
    MakeButton(*root, {w, h}, [] {});  // a banner takes the taps that land on it
    AddText(*Child(world, *root, "AdSim_Banner_Text", {0, -0.02f, 0}), network + " test banner", 0.38f, kInk,
            kBannerOrder + 1);
    AddText(*Child(world, *root, "AdSim_Banner_Ad", {-w / 2 + 0.3f, -0.02f, 0}), "Ad", 0.34f, kDimInk,
            kBannerOrder + 1);
    root_ = world.AddToScene(root);
    world.MarkPersistent(*root);
    // Starts hidden; nothing is seen until the owner calls SetVisible(true).
    root_->SetActive(false);
}

BannerStrip::~BannerStrip() {
    if (engine::SceneObject* o = root_.Raw()) o->GetWorld().Destroy(root_);
}

// Has no effect if the strip's object is already gone from the world.
void BannerStrip::SetVisible(bool visible) {
    if (engine::SceneObject* o = root_.Raw()) o->SetActive(visible);
}

}  // namespace platform::ads_sim
