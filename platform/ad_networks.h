#pragma once
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The five ad network SDKs as the game calls them. Every call is made on the frame loop and
// returns at once; loads and shows finish later, and every event handler runs on the frame
// loop too (never inside the call that caused it). On the desktop these are simulated by
// platform/ads_sim; on a phone the real SDKs stand behind the same classes.

namespace platform {

// A list of handlers that an SDK calls when something happens. As with the SDKs' own event
// lists, adding the same handler twice makes it run twice.
template <class... Args>
class SdkEvent {
public:
    using Handler = std::function<void(Args...)>;

    // `owner` only serves Remove; handlers added without one stay for good.
    void Add(Handler handler, const void* owner = nullptr) { entries_.push_back({owner, std::move(handler)}); }
    // Takes back the last handler added with this owner; false when there was none.
    bool Remove(const void* owner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->owner && it->owner == owner) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    // Calls every handler in the order they were added (a copy of the list, so a handler may
    // add or remove handlers).
    void Invoke(Args... args) const {
        auto entries = entries_;
        for (auto& e : entries) e.handler(args...);
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

// An event whose handlers answer yes or no ("should this be displayed?"). The answer is the
// last handler's; true when nobody listens.
template <class... Args>
class SdkQuery {
public:
    using Handler = std::function<bool(Args...)>;
    void Add(Handler handler, const void* owner = nullptr) { entries_.push_back({owner, std::move(handler)}); }
    bool Remove(const void* owner) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
            if (it->owner && it->owner == owner) {
                entries_.erase(std::next(it).base());
                return true;
            }
        return false;
    }
    bool Ask(Args... args) const {
        auto entries = entries_;
        bool answer = true;
        for (auto& e : entries) answer = e.handler(args...);
        return answer;
    }
    std::size_t Count() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        const void* owner;
        Handler handler;
    };
    std::vector<Entry> entries_;
};

// ---- AdMob ---------------------------------------------------------------------------------

enum class AdMobAdSize { Banner, SmartBanner };  // standard 320x50, or the screen's full width
// AdMob's banner positions, by their numbers.
enum class AdMobPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// Who the ads are for: young children. Every request of every network carries it (AdMob's on
// the request itself; the others take it as their privacy settings, set before the first
// request), and nothing in the game can ask for less.
struct ChildAudience {
    bool childDirected = true;          // treat as directed to children
    bool underAgeOfConsent = true;      // the user is under the age of consent
    std::string maxContentRating = "G";  // family rating: general audiences only
    friend bool operator==(const ChildAudience&, const ChildAudience&) = default;
};

// An ad request; the game sends it with no options of its own, so it carries the child audience.
struct AdMobRequest {
    ChildAudience audience;
    class Builder {
    public:
        AdMobRequest Build() const { return {}; }
    };
};

struct AdMobReward {
    std::string Type;
    double Amount = 0;
};

class AdMobBannerView {
public:
    virtual ~AdMobBannerView() = default;
    virtual void LoadAd(const AdMobRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Hide() = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;  // the network's message
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;
};

// One interstitial: loaded once, shown once.
class AdMobInterstitial {
public:
    virtual ~AdMobInterstitial() = default;
    virtual void LoadAd(const AdMobRequest& request) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;
};

// The network's single rewarded-video object.
class AdMobRewardBasedVideo {
public:
    virtual ~AdMobRewardBasedVideo() = default;
    virtual void LoadAd(const AdMobRequest& request, const std::string& adUnitId) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;

    SdkEvent<> OnAdLoaded;
    SdkEvent<const std::string&> OnAdFailedToLoad;
    SdkEvent<> OnAdOpening;
    SdkEvent<> OnAdStarted;
    SdkEvent<const AdMobReward&> OnAdRewarded;
    SdkEvent<> OnAdClosed;
    SdkEvent<> OnAdLeavingApplication;
};

class AdMobSdk {
public:
    virtual ~AdMobSdk() = default;
    // The same object every time.
    virtual std::shared_ptr<AdMobRewardBasedVideo> RewardBasedVideo() = 0;
    virtual std::shared_ptr<AdMobInterstitial> CreateInterstitial(const std::string& adUnitId) = 0;
    // The view stays on screen (once loaded, unless hidden) for as long as the network lives.
    virtual std::shared_ptr<AdMobBannerView> CreateBannerView(const std::string& adUnitId, AdMobAdSize size,
                                                              AdMobPosition position) = 0;
};

// ---- VireoAds -------------------------------------------------------------------------------

enum class VireoShowResult { Failed, Skipped, Finished };

struct VireoShowOptions {
    std::function<void(VireoShowResult)> resultCallback;
};

// Starts with a game id and then keeps its placements loaded by itself: the default
// placement (a skippable video) and "rewardedVideo".
class VireoSdk {
public:
    virtual ~VireoSdk() = default;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsInitialized() = 0;
    virtual bool IsReady() = 0;  // the default placement
    virtual bool IsReady(const std::string& placementId) = 0;
    virtual void Show() = 0;  // the default placement, no result
    virtual void Show(const std::string& placementId, VireoShowOptions options) = 0;
};

// ---- AppLovin -------------------------------------------------------------------------------

// AppLovin reports through texts sent to one scene object, the listener, named by
// SetListener: every behaviour of that object that is an AppLovinEventReceiver gets them.
// The texts: "LOADEDINTER", "LOADINTERFAILED", "DISPLAYEDINTER", "CLICKED", "HIDDENINTER",
// "DISPLAYFAILEDINTER" (interstitial); "LOADEDREWARDED", "LOADFAILED", "DISPLAYEDREWARDED",
// "VIDEOBEGAN", "VIDEOSTOPPED", "REWARDAPPROVEDINFO|<amount>|<currency>", "USERCLOSEDEARLY",
// "HIDDENREWARDED", "DISPLAYFAILEDREWARDED" (rewarded interstitial).
class AppLovinEventReceiver {
public:
    virtual ~AppLovinEventReceiver() = default;
    virtual void onAppLovinEventReceived(const std::string& event) = 0;
};

class AppLovinSdk {
public:
    virtual ~AppLovinSdk() = default;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void InitializeSdk() = 0;
    virtual void SetListener(const std::string& objectName) = 0;
    virtual void PreloadInterstitial() = 0;  // the default placement
    virtual bool HasPreloadedInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual void LoadRewardedInterstitial() = 0;
    virtual bool IsRewardedInterstitialReady() = 0;
    virtual void ShowRewardedInterstitial() = 0;
};

// ---- IronSource -----------------------------------------------------------------------------

struct IronSourceError {
    int code = 0;
    std::string description;
};

struct IronSourcePlacement {
    std::string name;
    std::string rewardName;
    int rewardAmount = 0;
};

// Started with an app key and the ad units wanted ("rewardedvideo", "interstitial"). It loads
// rewarded videos by itself and tells through the availability event; interstitials are
// loaded on request. The event lists are the network's own, one set for the whole run.
class IronSourceSdk {
public:
    virtual ~IronSourceSdk() = default;
    virtual void Init(const std::string& appKey, const std::vector<std::string>& adUnits) = 0;
    virtual void LoadInterstitial() = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;

    SdkEvent<> InterstitialAdReadyEvent;
    SdkEvent<const IronSourceError&> InterstitialAdLoadFailedEvent;
    SdkEvent<> InterstitialAdShowSucceededEvent;
    SdkEvent<const IronSourceError&> InterstitialAdShowFailedEvent;
    SdkEvent<> InterstitialAdClickedEvent;
    SdkEvent<> InterstitialAdOpenedEvent;
    SdkEvent<> InterstitialAdClosedEvent;
    SdkEvent<> RewardedVideoAdOpenedEvent;
    SdkEvent<> RewardedVideoAdClosedEvent;
    SdkEvent<bool> RewardedVideoAvailabilityChangedEvent;
    SdkEvent<> RewardedVideoAdStartedEvent;
    SdkEvent<> RewardedVideoAdEndedEvent;
    SdkEvent<const IronSourcePlacement&> RewardedVideoAdRewardedEvent;
    SdkEvent<const IronSourceError&> RewardedVideoAdShowFailedEvent;
};

// ---- Chartboost -----------------------------------------------------------------------------

enum class ChartboostError {
    Internal,
    Internet,
    NetworkFailure,
    NoAdFound,
    ImpressionAlreadyVisible,
    InvalidLocation,
    UriInvalid,
    UriUnrecognized,
};
// "NoAdFound", "Internet", ...
const char* ChartboostErrorName(ChartboostError error);

// Interstitials by location; the game uses the main-menu location throughout. The event
// lists are the network's own, one set for the whole run.
class ChartboostSdk {
public:
    static constexpr const char* kMainMenu = "Main Menu";

    virtual ~ChartboostSdk() = default;
    virtual bool HasInterstitial(const std::string& location) = 0;
    virtual void ShowInterstitial(const std::string& location) = 0;
    virtual void CacheInterstitial(const std::string& location) = 0;

    using Location = const std::string&;
    SdkEvent<Location, ChartboostError> didFailToLoadInterstitial;
    SdkEvent<Location> didDismissInterstitial;
    SdkEvent<Location> didCloseInterstitial;
    SdkEvent<Location> didClickInterstitial;
    SdkEvent<Location> didCacheInterstitial;
    SdkQuery<Location> shouldDisplayInterstitial;
    SdkEvent<Location> didDisplayInterstitial;
    SdkEvent<Location, ChartboostError> didFailToLoadMoreApps;
    SdkEvent<Location> didDismissMoreApps;
    SdkEvent<Location> didCloseMoreApps;
    SdkEvent<Location> didClickMoreApps;
    SdkEvent<Location> didCacheMoreApps;
    SdkQuery<Location> shouldDisplayMoreApps;
    SdkEvent<Location> didDisplayMoreApps;
    SdkEvent<Location, ChartboostError> didFailToRecordClick;
    SdkEvent<Location, ChartboostError> didFailToLoadRewardedVideo;
    SdkEvent<Location> didDismissRewardedVideo;
    SdkEvent<Location> didCloseRewardedVideo;
    SdkEvent<Location> didClickRewardedVideo;
    SdkEvent<Location> didCacheRewardedVideo;
    SdkQuery<Location> shouldDisplayRewardedVideo;
    SdkEvent<Location, int> didCompleteRewardedVideo;  // the reward amount
    SdkEvent<Location> didDisplayRewardedVideo;
    SdkEvent<Location> didCacheInPlay;
    SdkEvent<Location, ChartboostError> didFailToLoadInPlay;
    SdkEvent<> didPauseClickForConfirmation;
};

inline const char* ChartboostErrorName(ChartboostError error) {
    switch (error) {
        case ChartboostError::Internal: return "Internal";
        case ChartboostError::Internet: return "Internet";
        case ChartboostError::NetworkFailure: return "NetworkFailure";
        case ChartboostError::NoAdFound: return "NoAdFound";
        case ChartboostError::ImpressionAlreadyVisible: return "ImpressionAlreadyVisible";
        case ChartboostError::InvalidLocation: return "InvalidLocation";
        case ChartboostError::UriInvalid: return "UriInvalid";
        case ChartboostError::UriUnrecognized: return "UriUnrecognized";
    }
    return "Internal";
}

// ---- all of them -----------------------------------------------------------------------------

class AdNetworks {
public:
    virtual ~AdNetworks() = default;
    virtual AdMobSdk& AdMob() = 0;
    virtual VireoSdk& Vireo() = 0;
    virtual AppLovinSdk& AppLovin() = 0;
    virtual IronSourceSdk& IronSource() = 0;
    virtual ChartboostSdk& Chartboost() = 0;
};

}  // namespace platform
