/*
 * Passes Chartboost's interstitial, more-apps, rewarded-video and in-play events to static
 * handlers for as long as the object is enabled. OnEnable subscribes each handler with this object
 * as its owner, and OnDisable withdraws them by that owner, so the two lists must name the same
 * events. Most handlers only write a log line. The exceptions are the three shouldDisplay
 * handlers, which also answer the network, and the interstitial display, dismiss and close
 * handlers, which share the device's audio pause state.
 */
#include "ads/chart_boost_listeners.h"

#include "engine/log.h"
#include "engine/registry.h"
#include "platform/device.h"
#include "platform/services.h"

using engine::Log;
using platform::ChartboostErrorName;

void ChartBoostListeners::Describe(engine::BehaviourInfo&) {}

// An event added here needs its Remove in OnDisable, otherwise the entry would outlive the enabled
// period and the next enable would add a second one. The handlers are static, so `this` serves as
// the key for removal and not as the object they work on.
void ChartBoostListeners::OnEnable() {
    auto& cb = platform::Ads().Chartboost();
    cb.didFailToLoadInterstitial.Add(didFailToLoadInterstitialEvent, this);
    cb.didDismissInterstitial.Add(didDismissInterstitialEvent, this);
    cb.didCloseInterstitial.Add(didCloseInterstitialEvent, this);
    cb.didClickInterstitial.Add(didClickInterstitialEvent, this);
    cb.didCacheInterstitial.Add(didCacheInterstitialEvent, this);
    // Unlike its neighbours, a shouldDisplay event wants an answer: its handler returns bool, and
    // the two similar subscriptions further down do the same.
    cb.shouldDisplayInterstitial.Add(shouldDisplayInterstitialEvent, this);
    cb.didDisplayInterstitial.Add(didDisplayInterstitialEvent, this);
    cb.didFailToLoadMoreApps.Add(didFailToLoadMoreAppsEvent, this);
    cb.didDismissMoreApps.Add(didDismissMoreAppsEvent, this);
    cb.didCloseMoreApps.Add(didCloseMoreAppsEvent, this);
    cb.didClickMoreApps.Add(didClickMoreAppsEvent, this);
    cb.didCacheMoreApps.Add(didCacheMoreAppsEvent, this);
    cb.shouldDisplayMoreApps.Add(shouldDisplayMoreAppsEvent, this);
    cb.didDisplayMoreApps.Add(didDisplayMoreAppsEvent, this);
    cb.didFailToRecordClick.Add(didFailToRecordClickEvent, this);
    cb.didFailToLoadRewardedVideo.Add(didFailToLoadRewardedVideoEvent, this);
    cb.didDismissRewardedVideo.Add(didDismissRewardedVideoEvent, this);
    cb.didCloseRewardedVideo.Add(didCloseRewardedVideoEvent, this);
    cb.didClickRewardedVideo.Add(didClickRewardedVideoEvent, this);
    cb.didCacheRewardedVideo.Add(didCacheRewardedVideoEvent, this);
    cb.shouldDisplayRewardedVideo.Add(shouldDisplayRewardedVideoEvent, this);
    cb.didCompleteRewardedVideo.Add(didCompleteRewardedVideoEvent, this);
    cb.didDisplayRewardedVideo.Add(didDisplayRewardedVideoEvent, this);
    cb.didCacheInPlay.Add(didCacheInPlayEvent, this);
    cb.didFailToLoadInPlay.Add(didFailToLoadInPlayEvent, this);
    // The only event here that carries neither a location nor an error, so its handler takes no
    // arguments.
    cb.didPauseClickForConfirmation.Add(didPauseClickForConfirmationEvent, this);
}

// Removal goes by owner alone, without naming the handler, which is why the same `this` must have
// been passed to Add. The order of the lines doesn't matter, but the set must match OnEnable.
void ChartBoostListeners::OnDisable() {
    auto& cb = platform::Ads().Chartboost();
    cb.didFailToLoadInterstitial.Remove(this);
    cb.didDismissInterstitial.Remove(this);
    cb.didCloseInterstitial.Remove(this);
    cb.didClickInterstitial.Remove(this);
    cb.didCacheInterstitial.Remove(this);
    cb.shouldDisplayInterstitial.Remove(this);
    cb.didDisplayInterstitial.Remove(this);
    cb.didFailToLoadMoreApps.Remove(this);
    cb.didDismissMoreApps.Remove(this);
    cb.didCloseMoreApps.Remove(this);
    cb.didClickMoreApps.Remove(this);
    cb.didCacheMoreApps.Remove(this);
    cb.shouldDisplayMoreApps.Remove(this);
    cb.didDisplayMoreApps.Remove(this);
    cb.didFailToRecordClick.Remove(this);
    cb.didFailToLoadRewardedVideo.Remove(this);
    cb.didDismissRewardedVideo.Remove(this);
    cb.didCloseRewardedVideo.Remove(this);
    cb.didClickRewardedVideo.Remove(this);
    cb.didCacheRewardedVideo.Remove(this);
    cb.shouldDisplayRewardedVideo.Remove(this);
    cb.didCompleteRewardedVideo.Remove(this);
    cb.didDisplayRewardedVideo.Remove(this);
    cb.didCacheInPlay.Remove(this);
    cb.didFailToLoadInPlay.Remove(this);
    cb.didPauseClickForConfirmation.Remove(this);
}

// The leading std::string makes the first + a string concatenation whichever text type
// ChartboostErrorName returns. The other failure handlers build their lines the same way. A failed
// load leaves the audio alone, because only a display pauses it.
void ChartBoostListeners::didFailToLoadInterstitialEvent(Location location, Error error) {
    Log::Info(std::string("didFailToLoadInterstitial: ") + ChartboostErrorName(error) + " at location " + location);
}

// Resumes the audio that didDisplayInterstitialEvent paused. Dismiss and close both do this, so
// the sound returns whichever of the two the network reports.
void ChartBoostListeners::didDismissInterstitialEvent(Location location) {
    Log::Info("didDismissInterstitial: " + location);
    platform::ThisDevice().SetAudioPaused(false);
}

// Sets the pause state outright instead of toggling or counting it, so a close that follows a
// dismiss for the same interstitial leaves the audio running.
void ChartBoostListeners::didCloseInterstitialEvent(Location location) {
    Log::Info("didCloseInterstitial: " + location);
    platform::ThisDevice().SetAudioPaused(false);
}

void ChartBoostListeners::didClickInterstitialEvent(Location location) { Log::Info("didClickInterstitial: " + location); }
void ChartBoostListeners::didCacheInterstitialEvent(Location location) { Log::Info("didCacheInterstitial: " + location); }

// Asked before an interstitial is shown; returning false would hold it back. The audio isn't
// paused here, since being allowed to display doesn't mean the ad has appeared.
bool ChartBoostListeners::shouldDisplayInterstitialEvent(Location location) {
    Log::Info("shouldDisplayInterstitial: " + location);
    return true;
}

// Pauses the audio only once the interstitial is reported as displayed. This pause is undone in
// the dismiss and close handlers, so those must stay subscribed whenever this one is.
void ChartBoostListeners::didDisplayInterstitialEvent(Location location) {
    Log::Info("didDisplayInterstitial: " + location);
    platform::ThisDevice().SetAudioPaused(true);
}

void ChartBoostListeners::didFailToLoadMoreAppsEvent(Location location, Error error) {
    Log::Info(std::string("didFailToLoadMoreApps: ") + ChartboostErrorName(error) + " at location: " + location);
}
void ChartBoostListeners::didDismissMoreAppsEvent(Location location) { Log::Info("didDismissMoreApps at location: " + location); }
void ChartBoostListeners::didCloseMoreAppsEvent(Location location) { Log::Info("didCloseMoreApps at location: " + location); }
void ChartBoostListeners::didClickMoreAppsEvent(Location location) { Log::Info("didClickMoreApps at location: " + location); }
void ChartBoostListeners::didCacheMoreAppsEvent(Location location) { Log::Info("didCacheMoreApps at location: " + location); }

// Allows the more-apps page at every location, as the interstitial and rewarded-video counterparts
// do for theirs.
bool ChartBoostListeners::shouldDisplayMoreAppsEvent(Location location) {
    Log::Info("shouldDisplayMoreApps at location: " + location);
    return true;
}

// Leaves the audio playing, unlike an interstitial. Pausing here would also need a matching resume
// in the more-apps dismiss and close handlers, which only log.
void ChartBoostListeners::didDisplayMoreAppsEvent(Location location) { Log::Info("didDisplayMoreApps: " + location); }

void ChartBoostListeners::didFailToRecordClickEvent(Location location, Error error) {
    Log::Info(std::string("didFailToRecordClick: ") + ChartboostErrorName(error) + " at location: " + location);
}

void ChartBoostListeners::didFailToLoadRewardedVideoEvent(Location location, Error error) {
    Log::Info(std::string("didFailToLoadRewardedVideo: ") + ChartboostErrorName(error) + " at location " + location);
}
// Dismissing or closing a video touches no game state, because didDisplayRewardedVideoEvent
// doesn't pause the audio and there is nothing to undo.
void ChartBoostListeners::didDismissRewardedVideoEvent(Location location) { Log::Info("didDismissRewardedVideo: " + location); }
void ChartBoostListeners::didCloseRewardedVideoEvent(Location location) { Log::Info("didCloseRewardedVideo: " + location); }
void ChartBoostListeners::didClickRewardedVideoEvent(Location location) { Log::Info("didClickRewardedVideo: " + location); }
void ChartBoostListeners::didCacheRewardedVideoEvent(Location location) { Log::Info("didCacheRewardedVideo: " + location); }

bool ChartBoostListeners::shouldDisplayRewardedVideoEvent(Location location) {
    Log::Info("shouldDisplayRewardedVideo: " + location);
    return true;
}

// The reward is only logged; rewarded videos reach the game through the other networks.
void ChartBoostListeners::didCompleteRewardedVideoEvent(Location location, int reward) {
    // The number needs std::to_string: adding an int straight to the literal would move a pointer
    // instead of appending digits. A reward of 5 at "Menu" logs "reward 5 at location Menu".
    Log::Info("didCompleteRewardedVideo: reward " + std::to_string(reward) + " at location " + location);
}

void ChartBoostListeners::didDisplayRewardedVideoEvent(Location location) { Log::Info("didDisplayRewardedVideo: " + location); }
void ChartBoostListeners::didCacheInPlayEvent(Location location) { Log::Info("didCacheInPlay called: " + location); }

void ChartBoostListeners::didFailToLoadInPlayEvent(Location location, Error error) {
    Log::Info(std::string("didFailToLoadInPlay: ") + ChartboostErrorName(error) + " at location: " + location);
}

void ChartBoostListeners::didPauseClickForConfirmationEvent() { Log::Info("didPauseClickForConfirmation called"); }

CAKE_REGISTER_BEHAVIOUR(ChartBoostListeners);
