/*
 * Decides, each time a placement's object is enabled, whether to ask for an interstitial and which
 * network to ask first. OnEnable leads to Place, at once or through a timed sequence; Place checks
 * the launch counter and the pacing, may try Chartboost, and otherwise lets CallAds turn the
 * stored sequence into an index that Dispatch maps to one of four fallback chains. Each chain
 * reports to NoteShown, which sets the class-wide time that WithinPacing compares against. That
 * time and AdsIds::adsCounter are shared by all placements, so one placement's show holds back the
 * others.
 */
#include "ads/ad_caller.h"

#include <algorithm>

#include "ads/ad_record.h"
#include "ads/adapter_support.h"
#include "ads/admob_intilization.h"
#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "engine/log.h"
#include "platform/ad_networks.h"
#include "platform/build_settings.h"
#include "platform/services.h"
#include "platform/stored_settings.h"

using ads::CatchAll;

namespace engine {

std::string FieldCodec<Adspref>::TypeName() { return "a placement (0 Menu, 1 Selection, 2 GameEnd, 3 GamePause)"; }

// Accepts the exact, case-sensitive name or the whole number: "GameEnd" and 2 give the same value.
// Anything else, such as "menu", 4, 2.0 or the text "2", falls out of the loop to ThrowFieldError.
Adspref FieldCodec<Adspref>::Read(const nlohmann::json& j, const FieldContext&) {
    static const std::pair<const char*, Adspref> kNames[] = {{"Menu", Adspref::Menu},
                                                             {"Selection", Adspref::Selection},
                                                             {"GameEnd", Adspref::GameEnd},
                                                             {"GamePause", Adspref::GamePause}};
    for (auto& [name, value] : kNames) {
        if (j.is_string() && j.get<std::string>() == name) return value;
        // Compared as long long, so a number too large for the enum is refused rather than
        // narrowed: 4294967296 does not turn into 0, Menu.
        if (j.is_number_integer() && j.get<long long>() == static_cast<long long>(value)) return value;
    }
    ThrowFieldError(TypeName(), j);
}

}  // namespace engine

namespace {

// The AdMob interstitial goes through the adapter that started last; it throws when none has.
AdmobIntilization& AdMob() { return AdmobIntilization::_instance.Get(); }

// A pacing setting in seconds; absent or negative is 0, which keeps every placement asking.
float PacingSetting(const char* key) {
    const platform::BuildSettings& build = platform::Build();
    return build.Has(key) ? static_cast<float>(std::max(0, build.Int(key))) : 0.0f;
}

}  // namespace

// Starts below zero because 0 is itself a possible game time; WithinPacing takes only values from
// 0 up as a real show.
double AdCaller::lastShownAt = -1;

void AdCaller::Describe(engine::BehaviourInfo& info) {
    info.Field("AdsType", &AdCaller::AdsType);
    info.Operation("CallAds", &AdCaller::CallAds);
    info.Operation("CallAdsForMainMenu", &AdCaller::CallAdsForMainMenu);
    info.Operation("CallAdsForSelection", &AdCaller::CallAdsForSelection);
    info.Operation("CallAdsForGameEnd", &AdCaller::CallAdsForGameEnd);
    info.Operation("CallAdsForGamePause", &AdCaller::CallAdsForGamePause);
    info.Operation("AdmobAd", &AdCaller::AdmobAd);
    info.Operation("VireoAd", &AdCaller::VireoAd);
    info.Operation("LovinAd", &AdCaller::LovinAd);
    info.Operation("IronSourceAd", &AdCaller::IronSourceAd);
}

void AdCaller::OnEnable() {
    // Only a game-end placement reads the delay; the others get 0 and run Place within this call.
    const float wait = AdsType == Adspref::GameEnd ? PacingSetting("ads.game_end_delay_seconds") : 0.0f;
    if (wait > 0) StartSequence(PlaceOnceSeen(wait), "PlaceOnceSeen");
    else Place();
}

// The sequence ends with the object, so a panel closed before the wait asks nothing.
engine::StepSequence AdCaller::PlaceOnceSeen(float seconds) {
    co_await engine::Wait(seconds);
    Place();
}

void AdCaller::Place() {
    CatchAll([this] {
        // While the counter is 0 neither branch runs, so that placement only reaches the increment
        // below. With an interval of 60 and a show at 100, a placement at 130 logs 30 s and asks
        // nothing; one at 160 asks again.
        if (AdsIds::adsCounter != 0 && WithinPacing()) {
            engine::Log::Info("AdCaller: an interstitial showed " + std::to_string(static_cast<int>(Time() - lastShownAt)) +
                              " s ago; this placement asks no network");
        } else if (AdsIds::adsCounter != 0) {
            // False until the permission download of AdsIds first succeeds, so earlier placements
            // go straight to the networks.
            if (AdsIds::CB_Promotion) {
                auto& chartboost = platform::Ads().Chartboost();
                const std::string location = platform::ChartboostSdk::kMainMenu;
                if (chartboost.HasInterstitial(location)) {
                    chartboost.ShowInterstitial(location);
                    // Noted after the show call, so an exception from it leaves the pacing time as
                    // it was.
                    NoteShown(true);
                } else {
                    // Prepares Chartboost for a later placement; this one still gets its chance
                    // from the networks.
                    chartboost.CacheInterstitial(location);
                    CallAds();
                }
            } else {
                CallAds();
            }
        }
        // A failure above skips this, so a placement that broke does not count.
        ++AdsIds::adsCounter;
    });
}

// The comparison is strict: with an interval of 60 and a show at 100, time 159 is within the
// pacing and 160 is not.
bool AdCaller::WithinPacing() const {
    const float interval = PacingSetting("ads.min_seconds_between_interstitials");
    return interval > 0 && lastShownAt >= 0 && Time() - lastShownAt < interval;
}

// A chain that showed nothing passes false and keeps the old time, so a failed attempt does not
// hold back the next placement.
void AdCaller::NoteShown(bool shown) {
    if (shown) lastShownAt = Time();
}

void AdCaller::CallAds() {
    namespace keys = ads::record_keys;
    auto& stored = platform::Settings();
    // Each fallback argument is evaluated before GetInt is called, so AdsIds::instance is used
    // even when a stored value exists: an AdsIds must have awoken first.
    switch (AdsType) {
        case Adspref::Menu:
            CallAdsForMainMenu(stored.GetInt(keys::menu_ads_sequence.stored, AdsIds::instance->menu_ads_sequence));
            break;
        case Adspref::Selection:
            CallAdsForSelection(
                stored.GetInt(keys::selection_ads_sequence.stored, AdsIds::instance->selection_ads_sequence));
            break;
        case Adspref::GameEnd:
            CallAdsForGameEnd(stored.GetInt(keys::gameEnd_ads_sequence.stored, AdsIds::instance->gameEnd_ads_sequence));
            break;
        case Adspref::GamePause:
            CallAdsForGamePause(stored.GetInt(keys::pause_ads_sequence.stored, AdsIds::instance->pause_ads_sequence));
            break;
    }
}

// The four entry points behave alike: the index passed in picks the chain, not AdsType.
// CallAdsForMainMenu(2) starts with AppLovin on any placement.
void AdCaller::CallAdsForMainMenu(int index) { Dispatch(index); }
void AdCaller::CallAdsForSelection(int index) { Dispatch(index); }
void AdCaller::CallAdsForGameEnd(int index) { Dispatch(index); }
void AdCaller::CallAdsForGamePause(int index) { Dispatch(index); }

void AdCaller::Dispatch(int index) {
    switch (index) {
        case 0: AdmobAd(); break;
        case 1: VireoAd(); break;
        case 2: LovinAd(); break;
        case 3: IronSourceAd(); break;
        default: break;  // a sequence outside the four networks shows nothing
    }
}

namespace {

enum class Network { AdMob, Vireo, AppLovin, IronSource };

// Shows this network's interstitial when it has one ready; otherwise asks it for one where it
// can be asked, so it may be ready at the next placement.
bool ShowOrLoad(Network network) {
    auto& ads = platform::Ads();
    switch (network) {
        case Network::AdMob:
            // The comma runs the show first and then yields true, so a show that throws never
            // counts as shown. When nothing is ready no load is requested here;
            // RequestInterstitial of the adapter does that.
            if (AdMob().HasAdmobInterstialAvaible()) return AdMob().ShowInterstialAd(), true;
            return false;
        case Network::Vireo:
            if (ads.Vireo().IsReady()) return ads.Vireo().Show(), true;
            return false;
        case Network::AppLovin:
            if (ads.AppLovin().HasPreloadedInterstitial()) return ads.AppLovin().ShowInterstitial(), true;
            ads.AppLovin().PreloadInterstitial();
            return false;
        case Network::IronSource:
            if (ads.IronSource().IsInterstitialReady()) return ads.IronSource().ShowInterstitial(), true;
            ads.IronSource().LoadInterstitial();
            return false;
    }
    return false;
}

// One fallback chain: the first network with an interstitial shows it; true when one did.
bool RunChain(std::initializer_list<Network> order) {
    bool shown = false;
    // One guard covers the whole loop: an exception ends the chain with shown still false. The
    // captured list is only a view of the caller's array, which lives until the call to RunChain
    // is complete.
    CatchAll([order, &shown] {
        for (Network network : order)
            if (ShowOrLoad(network)) {
                shown = true;
                return;
            }
    });
    return shown;
}

}  // namespace

// Each chain starts with its own network and holds every network once. In LovinAd, if AppLovin has
// nothing and AdMob is ready, AppLovin is asked to preload, AdMob shows, and IronSource and Vireo
// are not touched.
void AdCaller::AdmobAd() { NoteShown(RunChain({Network::AdMob, Network::AppLovin, Network::Vireo, Network::IronSource})); }
void AdCaller::VireoAd() { NoteShown(RunChain({Network::Vireo, Network::AdMob, Network::AppLovin, Network::IronSource})); }
void AdCaller::LovinAd() { NoteShown(RunChain({Network::AppLovin, Network::AdMob, Network::IronSource, Network::Vireo})); }
void AdCaller::IronSourceAd() {
    NoteShown(RunChain({Network::IronSource, Network::AdMob, Network::Vireo, Network::AppLovin}));
}

CAKE_REGISTER_BEHAVIOUR(AdCaller);
