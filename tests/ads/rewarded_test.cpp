// Rewarded videos: which network shows and which are asked to load, for every first network
// and every set of ready networks; the outcome from each network reaches the waiting object;
// no connection, no network named, VireoAds' outcomes, and failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/ads_ids.h"
#include "ads/watch_video.h"
#include "tests/ads/ad_stage.h"

using namespace ads_test;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The order each first network asks the others in.
const SimNetwork kOrder[4][4] = {
    {SimNetwork::AdMob, SimNetwork::Vireo, SimNetwork::AppLovin, SimNetwork::IronSource},
    {SimNetwork::Vireo, SimNetwork::AdMob, SimNetwork::AppLovin, SimNetwork::IronSource},
    {SimNetwork::AppLovin, SimNetwork::Vireo, SimNetwork::AdMob, SimNetwork::IronSource},
    {SimNetwork::IronSource, SimNetwork::Vireo, SimNetwork::AdMob, SimNetwork::AppLovin},
};

// The calls a rewarded request makes on each network.
NetworkCalls CallsOf(SimNetwork n) {
    switch (n) {
        case SimNetwork::AdMob:
            return {"AdMob.RewardBasedVideo.IsLoaded", "AdMob.RewardBasedVideo.Show", "AdMob.RewardBasedVideo.LoadAd(unit-reward)"};
        case SimNetwork::Vireo: return {"VireoAds.IsReady(rewardedVideo)", "VireoAds.Show(rewardedVideo)", nullptr};
        case SimNetwork::AppLovin:
            return {"AppLovin.IsRewardedInterstitialReady", "AppLovin.ShowRewardedInterstitial",
                    "AppLovin.LoadRewardedInterstitial"};
        case SimNetwork::IronSource: return {"IronSource.IsRewardedVideoAvailable", "IronSource.ShowRewardedVideo", nullptr};
        default: return {"", "", nullptr};
    }
}

// Networks are asked in their order until one is ready, which shows; AdMob and AppLovin are
// asked for a new video right after they answered "not ready".
std::vector<std::string> ExpectedCalls(int first, unsigned ready, std::string& shows) {
    return ExpectedWalk(kOrder[first], ready, &CallsOf, shows);
}

struct Rewarded : AdStage {
    Rewarded() {
        AdsIds::admobReward = "unit-reward";
        video = WatchVideo::instance.Raw();
    }
    WatchVideo* video = nullptr;
};

}  // namespace

TEST(RewardedVideo, EachFirstNetworkAndEachSetOfReadyNetworks) {
    for (int first = 0; first < 4; ++first) {
        for (unsigned ready = 0; ready < 16; ++ready) {
            SCOPED_TRACE("first " + std::to_string(first) + ", ready " + Describe(ready));
            Rewarded r;
            ASSERT_NE(r.video, nullptr);
            r.t.settings.SetInt("rewarded_ads_sequence", first);
            r.Ready(ready, SimAdKind::Rewarded);
            auto& lock = r.Waiting();

            r.video->CallRewardedAd();
            EXPECT_EQ(r.video->rewardedAdsSequence, first);
            std::string shows;
            EXPECT_EQ(r.sim->Calls(), ExpectedCalls(first, ready, shows));
            if (shows.empty()) {
                EXPECT_EQ(lock.failed, 1);
                EXPECT_THAT(r.t.toasts.shown, ElementsAre("Sorry,No Video Available"));
                continue;
            }
            r.Pump();
            EXPECT_EQ(r.sim->ShowingNetwork(), shows);
            // Whichever network showed it, a video watched to the end rewards the lock once.
            r.WatchToTheEnd();
            EXPECT_EQ(lock.watched, 1);
            EXPECT_EQ(lock.failed, 0);
            EXPECT_THAT(r.t.toasts.shown, IsEmpty());
            EXPECT_THAT(r.Mails(), IsEmpty());
        }
    }
}

TEST(RewardedVideo, ASequenceThatNamesNoNetworkAsksNoneAndSaysNothing) {
    for (int sequence : {5, -1}) {
        SCOPED_TRACE(sequence);
        Rewarded r;
        r.t.settings.SetInt("rewarded_ads_sequence", sequence);
        r.Ready(0xF, SimAdKind::Rewarded);
        auto& lock = r.Waiting();
        r.video->CallRewardedAd();
        r.Pump();
        EXPECT_THAT(r.sim->Calls(), IsEmpty());
        EXPECT_FALSE(r.sim->Showing());
        EXPECT_THAT(r.t.toasts.shown, IsEmpty());
        EXPECT_EQ(lock.watched + lock.failed, 0);
    }
}

TEST(RewardedVideo, WithoutAStoredSequenceTheScenesValueOnAdsIdsCounts) {
    Rewarded r;
    r.ids->rewarded_ads_sequence = 3;
    r.video->CallRewardedAd();
    EXPECT_EQ(r.video->rewardedAdsSequence, 3);
    ASSERT_FALSE(r.sim->Calls().empty());
    EXPECT_EQ(r.sim->Calls().front(), "IronSource.IsRewardedVideoAvailable");
}

// The connection is tested first, also by each chain called on its own.
TEST(RewardedVideo, WithoutAConnectionNoNetworkIsAskedAndThePlayerIsTold) {
    Rewarded r;
    r.Ready(0xF, SimAdKind::Rewarded);
    r.t.device.online = false;
    auto& lock = r.Waiting();
    r.video->CallRewardedAd();
    r.video->CallRewardedAdPerAdmobe();
    r.video->CallRewardedAdVireo();
    r.video->CallRewardedAdPerLovin();
    r.video->CallRewardedAdIronSource();
    EXPECT_THAT(r.sim->Calls(), IsEmpty());
    EXPECT_EQ(r.t.toasts.shown, std::vector<std::string>(5, "Sorry,No Internet Connection"));
    EXPECT_EQ(lock.watched + lock.failed, 0);
}

TEST(RewardedVideo, AVireoVideoSkippedGivesNoRewardAndAFailedOneTellsTheLockAndThePlayer) {
    Rewarded r;
    r.t.settings.SetInt("rewarded_ads_sequence", 1);
    r.sim->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
    auto& lock = r.Waiting();
    r.video->CallRewardedAd();
    r.Pump();
    ASSERT_EQ(r.sim->ShowingNetwork(), "VireoAds");
    r.t.Advance(1.0f);
    r.sim->PressSkip();
    r.Pump();
    r.Pump();
    EXPECT_EQ(r.Infos("Ad Skipped"), 1);
    EXPECT_EQ(r.Infos("Ad Finished. Rewarding player..."), 0);
    EXPECT_EQ(lock.watched + lock.failed, 0);

    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Failed);
    EXPECT_EQ(lock.failed, 1);
    EXPECT_THAT(r.t.toasts.shown, ElementsAre("Rewarded Ad Failed"));

    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Finished);
    EXPECT_EQ(lock.watched, 1);
    EXPECT_EQ(r.Infos("Ad Finished. Rewarding player..."), 1);
}

// The outcome goes to whoever registered last, and to nobody once that object is gone.
TEST(RewardedVideo, OutcomesReachOnlyALivingWaitingObject) {
    Rewarded r;
    auto& first = r.Waiting("Lock_First");
    auto& second = r.Waiting("Lock_Second");
    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Finished);
    EXPECT_EQ(first.watched, 0);
    EXPECT_EQ(second.watched, 1);

    r.t.World().Destroy(second.Handle());
    r.t.Frame();
    r.t.log.Clear();
    WatchVideo::BeginRequest();  // the child asked
    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Finished);
    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Failed);
    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Failed);
    EXPECT_EQ(first.watched + first.failed, 0);
    EXPECT_THAT(r.t.toasts.shown, ElementsAre("Rewarded Ad Failed")) << "one toast per request";
    EXPECT_EQ(r.t.log.Count(engine::LogLevel::Error), 0) << "no message is sent to look for a receiver";
    EXPECT_EQ(r.t.log.Count(engine::LogLevel::Exception), 0);
    EXPECT_THAT(r.Mails(), IsEmpty());
}

// No rewarded video anywhere and nobody waiting: only the toast.
TEST(RewardedVideo, NothingReadyWithNobodyWaitingOnlyTellsThePlayer) {
    Rewarded r;
    r.video->CallRewardedAd();
    EXPECT_THAT(r.t.toasts.shown, ElementsAre("Sorry,No Video Available"));
    EXPECT_EQ(r.t.log.Count(engine::LogLevel::Error), 0);
}

TEST(RewardedVideo, AChainThatFailsIsReportedWithoutAToast) {
    StageOptions options;
    options.admob = false;
    AdStage stage(options);
    WatchVideo& video = *WatchVideo::instance.Raw();
    stage.Ready(0xE, SimAdKind::Rewarded);  // all but AdMob, which has no adapter
    stage.t.settings.SetInt("rewarded_ads_sequence", 0);
    video.CallRewardedAd();
    EXPECT_THAT(stage.sim->Calls(), IsEmpty());
    EXPECT_THAT(stage.t.toasts.shown, IsEmpty());
    ASSERT_EQ(stage.t.mailer.sent.size(), 1u);
    EXPECT_THAT(stage.Mails()[0], StartsWith("function not set\n"));

    // Without the configuration the request itself fails.
    stage.t.World().Destroy(stage.ids->Handle());
    stage.t.Frame();
    stage.t.settings.DeleteKey("rewarded_ads_sequence");
    video.CallRewardedAd();
    EXPECT_EQ(stage.t.mailer.sent.size(), 2u);
    EXPECT_THAT(stage.t.toasts.shown, IsEmpty());
}
