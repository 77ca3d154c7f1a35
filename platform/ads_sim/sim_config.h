#pragma once
#include <array>
#include <string>

#include "platform/ad_networks.h"

namespace platform {
class Files;
}

namespace platform::ads_sim {

enum class SimNetwork { AdMob, Vireo, AppLovin, IronSource, Chartboost };
enum class SimAdKind { Banner, Interstitial, Rewarded };

// "AdMob", "VireoAds", "AppLovin", "IronSource", "Chartboost": the file's keys and the
// names written on the test ads.
const char* NetworkName(SimNetwork network);
const char* KindName(SimAdKind kind);  // "banner", "interstitial", "rewarded"

// One ad request as a network received it.
struct SimRequest {
    SimNetwork network;
    SimAdKind kind;
    ChildAudience audience;
};

// How one kind of ad of one network behaves.
struct SimBehaviour {
    bool fill = true;         // false: every load answers "No fill"
    double delay = 1.0;       // seconds from a load request to its answer
    bool failToShow = false;  // true: every show fails
    bool failToLoad = false;  // true: every load fails with a network error
    friend bool operator==(const SimBehaviour&, const SimBehaviour&) = default;
};

struct NetworkSimConfig {
    SimBehaviour banner, interstitial, rewarded;
    SimBehaviour& For(SimAdKind kind);
    const SimBehaviour& For(SimAdKind kind) const;
};

// The simulated networks' behaviour, from ads_sim.json in the data folder (README.md next
// to this file describes it). The defaults fill every ad one second after it is asked for.
struct AdSimConfig {
    static constexpr const char* kFileName = "ads_sim.json";

    double videoSeconds = 5.0;  // a rewarded video's countdown
    std::array<NetworkSimConfig, 5> networks;

    NetworkSimConfig& operator[](SimNetwork n) { return networks[static_cast<int>(n)]; }
    const NetworkSimConfig& operator[](SimNetwork n) const { return networks[static_cast<int>(n)]; }
    const SimBehaviour& For(SimNetwork n, SimAdKind k) const { return (*this)[n].For(k); }

    // Reads a document; throws engine::EngineError with one line naming the file, the JSON
    // path and what was wrong.
    static AdSimConfig Parse(const std::string& text, const std::string& fileName = kFileName);
    // The document of the defaults, written for a person to edit.
    static std::string DefaultText();
};

// Reads ads_sim.json from the data folder. A missing file is written with the defaults (so
// there is one to edit); a bad one is logged at error level and the defaults are used.
AdSimConfig LoadAdSimConfig(Files& files);

}  // namespace platform::ads_sim
