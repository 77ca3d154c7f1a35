/*
 * Connects AppLovin to the rewarded-video flow. Start hands over the key, initializes the SDK and
 * requests the first ads, and names its own object as the receiver of event texts. A reward text
 * is parsed in full before the next ad is loaded and the waiting object is told, so a malformed
 * one throws out of the parsing helpers and grants nothing.
 */
#include "ads/lovin_intiize.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "ads/adapter_support.h"
#include "ads/ads_ids.h"
#include "engine/number_text.h"
#include "engine/quoted_text.h"
#include "engine/registry.h"
#include "platform/services.h"

namespace {

// Empty pieces are kept: "a||b" gives "a", "" and "b", and an empty text gives one empty piece, so
// the result has at least one element.
std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

// A decimal number as the network writes it ("10", "2.5", "-1e3"), blanks around it allowed.
double ParseDecimal(const std::string& field) {
    const size_t first = field.find_first_not_of(" \t");
    const size_t last = field.find_last_not_of(" \t");
    if (first != std::string::npos) {
        const char* begin = field.data() + first;
        const char* end = field.data() + last + 1;
        // One leading plus is skipped, so "+2.5" reads as 2.5; "+-5" keeps its plus, or it would
        // pass as -5.
        if (*begin == '+' && end - begin > 1 && begin[1] != '-') ++begin;
        double value = 0;
        if (engine::ReadDecimal(begin, end, value) && std::isfinite(value)) return value;
    }
    throw std::invalid_argument("the reward amount " + engine::Quoted(field) + " is not a decimal number");
}

}  // namespace

void LovinIntiize::Describe(engine::BehaviourInfo&) {}

void LovinIntiize::Start() {
    auto& lovin = platform::Ads().AppLovin();
    // AdsIds must have published its ids by now, since the key is taken from its class-wide field.
    lovin.SetSdkKey(AdsIds::_lovinid);
    lovin.InitializeSdk();
    lovin.LoadRewardedInterstitial();
    lovin.SetListener(Object().Name());
    lovin.PreloadInterstitial();
}

LovinIntiize::Reward LovinIntiize::ParseReward(const std::string& event) {
    const auto parts = Split(event, '|');
    if (parts.size() < 2) throw std::invalid_argument("the reward event " + engine::Quoted(event) + " has no amount");
    Reward reward;
    // "REWARDAPPROVEDINFO|10|coins" gives 10 and "coins". The amount is parsed before the currency
    // is looked for, so a text lacking both a valid amount and a currency is reported for its
    // amount.
    reward.amount = ParseDecimal(parts[1]);
    if (parts.size() < 3) throw std::invalid_argument("the reward event " + engine::Quoted(event) + " has no currency");
    reward.currency = parts[2];
    return reward;
}

void LovinIntiize::onAppLovinEventReceived(const std::string& event) {
    ads::CatchAll([&] {
        if (event.find("REWARDAPPROVEDINFO") != std::string::npos) {
            ParseReward(event);  // the values are not used; a malformed text is still a failure
            platform::Ads().AppLovin().LoadRewardedInterstitial();
            ads::SendToWaitingObject("VideoWatches");
        }
        if (event == "LOADEDINTER") {
            // nothing more
        } else if (event == "LOADFAILED") {
            platform::Ads().AppLovin().LoadRewardedInterstitial();
        }
    });
}

CAKE_REGISTER_BEHAVIOUR(LovinIntiize);
