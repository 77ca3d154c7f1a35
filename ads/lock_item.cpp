/*
 * Counts each start in a stored number and, when it reaches 3, resets it and opens the lock beside
 * it through VideoWatches, which also records that unlock permanently.
 */
#include "ads/lock_item.h"

#include "ads/destroy_rewarded_video_ad_caller.h"
#include "engine/registry.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

void LockItem::Describe(engine::BehaviourInfo&) {}

void LockItem::Start() {
    auto& stored = platform::Settings();
    // With 2 stored, n and j become 3, the counter goes back to 0 and this lock opens; with
    // nothing stored, n is 1 and the lock stays.
    const int32_t n = stored.GetInt("lockAfter", 0) + 1;
    j = n;
    stored.SetInt("lockAfter", n);
    if (stored.GetInt("lockAfter", 0) == 3) {
        stored.SetInt("lockAfter", 0);
        Object().RequireBehaviour<DestroyRewardedVideoAdCaller>().VideoWatches();
    }
}

CAKE_REGISTER_BEHAVIOUR(LockItem);
