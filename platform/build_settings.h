#pragma once
#include <map>
#include <string>
#include <variant>

namespace platform {

// The settings the game is built with (assets/settings.json): web document addresses, store
// pages, ad network ids, the mail account, the share text, the package identifier. Loaded and
// checked once at start; a bad file is refused with one line naming the file, the JSON path
// and what was expected (thrown as engine::EngineError).
//
// Keys are dotted paths, for example "mail.host". The keys the game reads:
//   web.ad_config  web.promotion_permission  web.cross_promotion  web.native_ads
//   web.more_apps                                              (addresses of documents)
//   store.details_prefix  store.game_page  store.maker_page  store.privacy_policy
//   ads.admob_app_id  ads.admob_banner  ads.admob_interstitial  ads.admob_rewarded
//   ads.vireo_game_id  ads.applovin_key  ads.ironsource_key  ads.ironsource_interstitial_key
//   mail.host  mail.port  mail.account  mail.subject  mail.password_file  mail.extra_ca_file
//   share.text  app.package
//   family.grown_ups_gate     (1: a grown-up answers a sum before any way out of the game;
//                              0: ways out open at once; on when absent)
//   ads.min_seconds_between_interstitials, ads.game_end_delay_seconds (pacing of the
//                              interstitials, in seconds of game time; 0 or absent: none)
// mail.password_file names the file that holds the mail password (a relative name is inside
// the data folder); the password itself is never in this file. mail.extra_ca_file is an
// optional certificate file the mail server may be checked against too, empty when unset.
// Further text or integer keys are allowed, so a new setting needs no change here unless it
// deserves a check of its own.
class BuildSettings {
public:
    // Reads and checks the file at `path`.
    static BuildSettings Load(const std::string& path);
    // Checks a document already in memory; `fileName` is the name used in error lines.
    static BuildSettings FromText(const std::string& text, const std::string& fileName);

    // Throw an engine error naming the key when it is absent or of the other kind.
    const std::string& Text(const std::string& key) const;
    int Int(const std::string& key) const;
    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    // A copy with one integer set (tests and tools that run a flow with a setting changed).
    BuildSettings WithInt(const std::string& key, int value) const {
        BuildSettings copy = *this;
        copy.values_[key] = value;
        return copy;
    }

private:
    using Value = std::variant<std::string, int>;
    BuildSettings() = default;

    std::string fileName_;
    std::map<std::string, Value> values_;
};

}  // namespace platform
