/*
 * Lets a tester call the ad networks by hand. Apart from CallBaner, which shows its banner at
 * once, the handlers ask whether an ad is ready and show it only then; otherwise the tap does
 * nothing, except that Chartboost is told to cache one. None of them opens a WatchVideo request or
 * falls back to another network.
 */
#include "ads/test_panel.h"

#include "ads/admob_intilization.h"
#include "engine/log.h"
#include "engine/registry.h"
#include "platform/services.h"

void test::Describe(engine::BehaviourInfo& info) {
    info.Field("ext", &test::ext);
    info.Operation("interadmob", &test::interadmob);
    info.Operation("rewardAdmob", &test::rewardAdmob);
    info.Operation("CallBaner", &test::CallBaner);
    info.Operation("callIronRewarded", &test::callIronRewarded);
    info.Operation("CallIronInter", &test::CallIronInter);
    info.Operation("CallApplovinInt", &test::CallApplovinInt);
    info.Operation("CallApplovinRew", &test::CallApplovinRew);
    info.Operation("vireoAds", &test::vireoAds);
    info.Operation("vireoReard", &test::vireoReard);
    info.Operation("CBinterstitial", &test::CBinterstitial);
}

void test::interadmob() {
    if (AdmobIntilization::_instance->HasAdmobInterstialAvaible()) AdmobIntilization::_instance->ShowInterstialAd();
}

void test::rewardAdmob() {
    if (AdmobIntilization::_instance->HasRewardedAvaiable()) AdmobIntilization::_instance->ShowRewardedAds();
}

void test::CallBaner() { AdmobIntilization::_instance->ShowBanner(); }

void test::callIronRewarded() {
    auto& iron = platform::Ads().IronSource();
    if (iron.IsRewardedVideoAvailable()) iron.ShowRewardedVideo();
}

void test::CallIronInter() {
    auto& iron = platform::Ads().IronSource();
    if (iron.IsInterstitialReady()) iron.ShowInterstitial();
}

void test::CallApplovinInt() {
    auto& lovin = platform::Ads().AppLovin();
    if (lovin.HasPreloadedInterstitial()) lovin.ShowInterstitial();
}

void test::CallApplovinRew() {
    auto& lovin = platform::Ads().AppLovin();
    if (lovin.IsRewardedInterstitialReady()) lovin.ShowRewardedInterstitial();
}

void test::vireoAds() {
    auto& vireo = platform::Ads().Vireo();
    if (vireo.IsReady()) vireo.Show();
}

void test::vireoReard() {
    auto& vireo = platform::Ads().Vireo();
    // The placement tested must be the one shown: the readiness that vireoAds asks about, without
    // a name, says nothing about this one.
    if (vireo.IsReady("rewardedVideo")) vireo.Show("rewardedVideo", {&test::AdCallbackhanler});
}

void test::CBinterstitial() {
    auto& cb = platform::Ads().Chartboost();
    // All three calls use the same location, so what the else branch caches is what a later tap
    // looks for.
    if (cb.HasInterstitial(platform::ChartboostSdk::kMainMenu)) cb.ShowInterstitial(platform::ChartboostSdk::kMainMenu);
    else cb.CacheInterstitial(platform::ChartboostSdk::kMainMenu);
}

// Sends no message, so a finished test video rewards nobody, unlike the handler of the same name
// in WatchVideo.
void test::AdCallbackhanler(platform::VireoShowResult result) {
    switch (result) {
        case platform::VireoShowResult::Failed: engine::Log::Info("Ad failed"); break;
        case platform::VireoShowResult::Skipped: engine::Log::Info("Ad Skipped"); break;
        case platform::VireoShowResult::Finished: engine::Log::Info("Ad Finished. Rewarding player..."); break;
    }
}

CAKE_REGISTER_BEHAVIOUR(test);
