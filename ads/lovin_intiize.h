#pragma once
#include <string>

#include "engine/behaviour.h"
#include "platform/ad_networks.h"

namespace engine {
class BehaviourInfo;
}

// Starts AppLovin with the key of AdsIds and names its own object as the one that receives
// AppLovin's event texts; a reward approval becomes "VideoWatches" for the waiting object.
class LovinIntiize : public engine::Behaviour, public platform::AppLovinEventReceiver {
public:
    static void Describe(engine::BehaviourInfo& info);
    void Start() override;

    // "REWARDAPPROVEDINFO|<amount>|<currency>": a new rewarded interstitial is loaded and the
    // waiting object gets "VideoWatches"; "LOADFAILED": a rewarded interstitial is loaded.
    // A reward text without a decimal amount and a currency is reported, with no reward.
    void onAppLovinEventReceived(const std::string& event) override;

    struct Reward {
        double amount = 0;
        std::string currency;
    };
    // Reads the amount and currency of a reward text; throws std::invalid_argument naming
    // what is missing or not a number.
    static Reward ParseReward(const std::string& event);
};
