/*
 * Turns the text of ads_sim.json into an AdSimConfig, and writes a document of defaults when there
 * is no file to read. Parse walks the top-level keys and hands a network's object to
 * ReadBehaviour, first for the values its three kinds of ad share, then again for a kind that has
 * an object of its own. Problems in the document leave Parse as an EngineError built by Fail;
 * LoadAdSimConfig catches it, logs it and returns the defaults. NetworkName supplies the network
 * keys to both Parse and DefaultText, so reading and writing agree on the spelling.
 */
#include "platform/ads_sim/sim_config.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/error.h"
#include "engine/json_read.h"
#include "engine/log.h"
#include "platform/files.h"

namespace platform::ads_sim {
namespace {

constexpr SimNetwork kNetworks[] = {SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin,
                                    SimNetwork::IronSource, SimNetwork::Chartboost};
constexpr SimAdKind kKinds[] = {SimAdKind::Banner, SimAdKind::Interstitial, SimAdKind::Rewarded};

std::string Found(const nlohmann::json& j) {
    return j.type_name() + std::string(" ") + engine::JsonPrefix(j, 40);
}

[[noreturn]] void Fail(const std::string& file, const std::string& path, const std::string& what) {
    throw engine::EngineError(file + ": " + path + ": " + what);
}

// Reads the four behaviour keys of `node` over `b`; other keys are refused, so a typing
// mistake does not pass unnoticed.
void ReadBehaviour(const nlohmann::json& node, const std::string& file, const std::string& path, SimBehaviour& b,
                   bool allowKinds) {
    if (!node.is_object()) Fail(file, path, "expected an object, found " + Found(node));
    // A key that is absent leaves its field of `b` as the caller set it. Parse relies on this to
    // let a kind of ad inherit its network's values.
    for (auto& [key, value] : node.items()) {
        const std::string at = path + "/" + key;
        if (key == "fill" || key == "fail_to_show" || key == "fail_to_load") {
            if (!value.is_boolean()) Fail(file, at, "expected true or false, found " + Found(value));
            bool& flag = key == "fill" ? b.fill : key == "fail_to_show" ? b.failToShow : b.failToLoad;
            flag = value.get<bool>();
        } else if (key == "delay") {
            if (!value.is_number()) Fail(file, at, "expected a number of seconds, found " + Found(value));
            const double d = value.get<double>();
            // Both ends are accepted: 0 and 3600 pass, -0.5 and 3600.5 are refused. NaN would slip
            // through the two comparisons, as both are false for it, so isfinite has to be tested
            // as well.
            if (!std::isfinite(d) || d < 0 || d > 3600) Fail(file, at, "expected 0 to 3600 seconds, found " + Found(value));
            b.delay = d;
        } else if (allowKinds && (key == "banner" || key == "interstitial" || key == "rewarded")) {
            // read after the network's own values, which they override
        } else {
            // Inside a kind's own object allowKinds is false, so "banner" within "banner" ends up
            // here and nesting stops at one level.
            Fail(file, at, allowKinds ? "unknown key (expected fill, delay, fail_to_show, fail_to_load, banner, "
                                        "interstitial or rewarded)"
                                      : "unknown key (expected fill, delay, fail_to_show or fail_to_load)");
        }
    }
}

}  // namespace

// Parse compares the file's keys with these strings, so changing one makes existing files fail
// with an unknown key. The Vireo enumerator is spelled "VireoAds" here.
const char* NetworkName(SimNetwork network) {
    switch (network) {
        case SimNetwork::AdMob: return "AdMob";
        case SimNetwork::Vireo: return "VireoAds";
        case SimNetwork::AppLovin: return "AppLovin";
        case SimNetwork::IronSource: return "IronSource";
        case SimNetwork::Chartboost: return "Chartboost";
    }
    return "?";
}

const char* KindName(SimAdKind kind) {
    switch (kind) {
        case SimAdKind::Banner: return "banner";
        case SimAdKind::Interstitial: return "interstitial";
        case SimAdKind::Rewarded: return "rewarded";
    }
    return "?";
}

// Whatever is neither Banner nor Interstitial gets `rewarded`, so a new enumerator would silently
// share that entry until it is given a branch here and in the const overload.
SimBehaviour& NetworkSimConfig::For(SimAdKind kind) {
    return kind == SimAdKind::Banner ? banner : kind == SimAdKind::Interstitial ? interstitial : rewarded;
}
const SimBehaviour& NetworkSimConfig::For(SimAdKind kind) const {
    return kind == SimAdKind::Banner ? banner : kind == SimAdKind::Interstitial ? interstitial : rewarded;
}

// Starts from a default AdSimConfig and overwrites what the document names, so "{}" is valid and
// yields the defaults.
AdSimConfig AdSimConfig::Parse(const std::string& text, const std::string& file) {
    nlohmann::json doc;
    try {
        doc = engine::ReadJson(text);
    } catch (const engine::JsonReadError& e) {
        // Rethrown as an EngineError so that callers have one exception type to catch for syntax
        // and content alike.
        Fail(file, "/", e.what());
    }
    if (!doc.is_object()) Fail(file, "/", "expected an object, found " + Found(doc));
    AdSimConfig config;
    for (auto& [key, value] : doc.items()) {
        if (key == "video_seconds") {
            if (!value.is_number()) Fail(file, "/video_seconds", "expected a number of seconds, found " + Found(value));
            const double s = value.get<double>();
            // 0 is allowed: FullScreenAd then completes the video while it is being opened.
            if (!std::isfinite(s) || s < 0 || s > 600)
                Fail(file, "/video_seconds", "expected 0 to 600 seconds, found " + Found(value));
            config.videoSeconds = s;
            continue;
        }
        bool known = false;
        for (SimNetwork n : kNetworks) {
            if (key != NetworkName(n)) continue;
            known = true;
            const std::string path = "/" + key;
            SimBehaviour common;
            // The shared values are read in full before the kinds, so the order of keys in the
            // file does not matter. With {"banner": {"delay": 0.5}, "delay": 2} the banner waits
            // 0.5 seconds, the other two kinds 2, and all three keep fill at true.
            ReadBehaviour(value, file, path, common, true);
            for (SimAdKind k : kKinds) {
                // A fresh copy for each kind, so that one kind's overrides do not carry over to
                // the next.
                SimBehaviour b = common;
                if (value.contains(KindName(k)))
                    ReadBehaviour(value[KindName(k)], file, path + "/" + KindName(k), b, false);
                config[n].For(k) = b;
            }
        }
        if (!known)
            Fail(file, "/" + key,
                 "unknown key (expected video_seconds, AdMob, VireoAds, AppLovin, IronSource or Chartboost)");
    }
    return config;
}

// ordered_json keeps the order of insertion, which puts video_seconds first in the file. The
// values must match the member initialisers in sim_config.h, because LoadAdSimConfig returns
// AdSimConfig{} after writing this text and does not parse it.
std::string AdSimConfig::DefaultText() {
    nlohmann::ordered_json doc;
    doc["video_seconds"] = 5;
    for (SimNetwork n : kNetworks)
        doc[NetworkName(n)] = {{"fill", true}, {"delay", 1.0}, {"fail_to_show", false}, {"fail_to_load", false}};
    return doc.dump(2) + "\n";
}

AdSimConfig LoadAdSimConfig(Files& files) {
    auto text = files.ReadText(AdSimConfig::kFileName);
    if (!text) {
        // A failed write is only logged, since the defaults returned below do not depend on the
        // file.
        if (!files.WriteText(AdSimConfig::kFileName, AdSimConfig::DefaultText()))
            engine::Log::Error(std::string("ad networks: could not write ") + AdSimConfig::kFileName);
        return AdSimConfig{};
    }
    try {
        return AdSimConfig::Parse(*text);
    } catch (const engine::EngineError& e) {
        engine::Log::Error(std::string(e.what()) + " (using the default ad behaviour)");
        return AdSimConfig{};
    }
}

}  // namespace platform::ads_sim
