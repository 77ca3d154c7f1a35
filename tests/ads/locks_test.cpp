// Locked items on a small test scene: a watched video opens a lock for good, also in the next
// launch; every third lock to start opens for free; a reward for a lock that is gone reaches
// nobody; the popup, the video button without a reward, no connection, no video, failures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ads/destroy_rewarded_video_ad_caller.h"
#include "ads/lock_item.h"
#include "ads/rewarded_video_ad_caller.h"
#include "ads/video_confirmation_popup.h"
#include "ads/watch_video.h"
#include "tests/ads/ad_stage.h"

using namespace ads_test;
using cake_test::MemorySettings;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;

namespace {

// The lock scene opened over the ad objects; its locks have started.
struct LockScene : AdStage {
    explicit LockScene(platform::StoredSettings* stored = nullptr, StageOptions options = StageOptions())
        : AdStage(options, stored) {
        OpenFixture("locks.json");
        t.Frame();
        sim->ClearCalls();
        startLog = t.log.Texts(engine::LogLevel::Info);
        t.log.Clear();
    }
    std::vector<std::string> startLog;  // what the scene's start wrote
    bool Locked(const std::string& item) {
        return t.Find("Lock_" + item).Alive() && !t.Get("Topping_" + item).RequireTriggerBox().enabled;
    }
    bool Open(const std::string& item) {
        return !t.Find("Lock_" + item).Alive() && t.Get("Topping_" + item).RequireTriggerBox().enabled;
    }
    int LockCounter(const std::string& item) { return t.Get("Lock_" + item).RequireBehaviour<LockItem>().j; }
    // A rewarded AdMob video ready to be shown (the stored sequence asks AdMob first).
    void AdMobHasAVideo() {
        t.settings.SetInt("rewarded_ads_sequence", 0);
        sim->SetReady(SimNetwork::AdMob, SimAdKind::Rewarded, true);
    }
};

}  // namespace

TEST(Locks, AWatchedVideoOpensTheLockForGoodAndAgainAtTheNextLaunch) {
    MemorySettings stored;
    {
        LockScene s(&stored);
        ASSERT_TRUE(s.Locked("Cherry"));
        s.AdMobHasAVideo();
        s.t.TapOn("Lock_Cherry");
        EXPECT_EQ(WatchVideo::callBackObject.Raw(), s.t.Find("Lock_Cherry").Raw());
        s.Pump();
        ASSERT_EQ(s.sim->ShowingNetwork(), "AdMob");
        EXPECT_TRUE(s.Locked("Cherry")) << "not before the video has been watched";
        s.WatchToTheEnd();
        EXPECT_TRUE(s.Open("Cherry"));
        EXPECT_EQ(stored.GetInt("Lock_Cherry", 0), 1);
        EXPECT_EQ(s.Infos("Rewarded Ad Showed Give Reward"), 1);
        EXPECT_TRUE(s.Locked("Star"));
        EXPECT_THAT(s.t.toasts.shown, IsEmpty());
    }
    LockScene next(&stored);
    EXPECT_TRUE(next.Open("Cherry")) << "the lock removes itself when enabled";
    EXPECT_TRUE(next.Locked("Star"));
    EXPECT_THAT(next.sim->Calls(), IsEmpty());
}

TEST(Locks, TheThirdLockToStartOpensForFreeAndTheCountGoesOnAcrossLaunches) {
    MemorySettings stored;
    {
        LockScene s(&stored);  // a fresh install: Cherry, Star and Heart start in that order
        EXPECT_EQ(s.LockCounter("Cherry"), 1);
        EXPECT_EQ(s.LockCounter("Star"), 2);
        EXPECT_TRUE(s.Locked("Cherry"));
        EXPECT_TRUE(s.Locked("Star"));
        EXPECT_TRUE(s.Open("Heart"));
        EXPECT_EQ(stored.GetInt("Lock_Heart", 0), 1);
        EXPECT_EQ(stored.GetInt("lockAfter", -1), 0);
        EXPECT_THAT(s.sim->Calls(), IsEmpty()) << "no video was asked for";

        // A lock that starts later counts on from there.
        s.t.Get("Topping_Moon").SetActive(true);
        EXPECT_FALSE(s.t.Get("Topping_Moon").RequireTriggerBox().enabled);
        s.t.Frame();
        EXPECT_EQ(s.LockCounter("Moon"), 1);
        EXPECT_EQ(stored.GetInt("lockAfter", -1), 1);
        EXPECT_TRUE(s.Locked("Moon"));
    }
    LockScene next(&stored);  // the already opened Heart lock still counts when it starts
    EXPECT_EQ(stored.GetInt("Lock_Cherry", 0), 0);
    EXPECT_EQ(stored.GetInt("Lock_Star", 0), 1) << "Cherry 2, Star 3";
    EXPECT_TRUE(next.Open("Star"));
    EXPECT_TRUE(next.Locked("Cherry"));
    EXPECT_EQ(stored.GetInt("lockAfter", -1), 1);
}

TEST(Locks, ARewardForALockThatIsGoneGoesNowhere) {
    MemorySettings stored;
    LockScene s(&stored);
    s.AdMobHasAVideo();
    s.t.TapOn("Lock_Cherry");
    s.Pump();
    ASSERT_EQ(s.sim->ShowingNetwork(), "AdMob");
    // The scene moves on while the video plays; the lock goes with it.
    s.OpenFixture("locks.json");
    s.t.log.Clear();
    s.WatchToTheEnd();
    EXPECT_FALSE(WatchVideo::callBackObject.Alive());
    EXPECT_EQ(stored.GetInt("Lock_Cherry", 0), 0);
    EXPECT_TRUE(s.Locked("Cherry")) << "the new scene's lock of the same name got nothing";
    EXPECT_EQ(s.t.log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(s.t.log.Count(engine::LogLevel::Exception), 0);
    EXPECT_THAT(s.Mails(), IsEmpty());
}

// Only one requester is remembered: the last lock tapped gets the video in progress.
TEST(Locks, ASecondLockAskingDuringAVideoTakesItsOutcome) {
    MemorySettings stored;
    LockScene s(&stored);
    s.AdMobHasAVideo();
    s.t.TapOn("Lock_Cherry");
    s.Pump();
    ASSERT_TRUE(s.sim->Showing());
    s.t.Get("Lock_Star").RequireBehaviour<DestroyRewardedVideoAdCaller>().WatchRewardedVideo();
    s.WatchToTheEnd();
    EXPECT_TRUE(s.Open("Star"));
    EXPECT_TRUE(s.Locked("Cherry"));
}

TEST(Locks, ALockWithThePopupAsksOnlyWhenThePlayerConfirms) {
    LockScene s;
    EXPECT_FALSE(s.t.Get("Video_Popup").ActiveSelf());
    EXPECT_EQ(std::count(s.startLog.begin(), s.startLog.end(), "Going to Deactive Object"), 1);
    s.AdMobHasAVideo();
    s.t.TapOn("Lock_Star");
    EXPECT_TRUE(s.t.Get("Video_Popup").ActiveSelf());
    EXPECT_THAT(s.sim->Calls(), IsEmpty());
    EXPECT_EQ(WatchVideo::callBackObject.Raw(), s.t.Find("Lock_Star").Raw());

    s.t.TapOn("Video_Popup_Yes");
    auto& popup = s.t.Get("Video_Popup").RequireBehaviour<VideoConfirmationPopup>();
    EXPECT_EQ(popup.watchVideoScript.Raw(), WatchVideo::instance.Raw()) << "found and kept";
    EXPECT_TRUE(s.t.Get("Video_Popup").ActiveSelf()) << "its own buttons close it";
    s.WatchToTheEnd();
    EXPECT_TRUE(s.Open("Star"));
}

TEST(Locks, NoConnectionNoVideoAndAFailedShowAreToldToThePlayer) {
    {
        LockScene s;
        s.AdMobHasAVideo();
        s.t.device.online = false;
        s.t.TapOn("Lock_Cherry");
        EXPECT_THAT(s.t.toasts.shown, ElementsAre("No, Network Available"));
        EXPECT_THAT(s.sim->Calls(), IsEmpty());
        EXPECT_FALSE(WatchVideo::callBackObject.Alive()) << "nobody registered";
    }
    {
        LockScene s;  // no network has a video
        s.t.settings.SetInt("rewarded_ads_sequence", 0);
        s.t.TapOn("Lock_Cherry");
        // One toast for one tap, however many handlers hear of the failure: the friendly one.
        EXPECT_THAT(s.t.toasts.shown, ElementsAre("Sorry,No Video Available"));
        s.Pump();
        EXPECT_THAT(s.t.toasts.shown, ElementsAre("Sorry,No Video Available")) << "the loads the chain asked for fail quietly";
        const auto& calls = s.sim->Calls();
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "AppLovin.LoadRewardedInterstitial"), 1);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "AdMob.RewardBasedVideo.LoadAd(" + AdsIds::admobReward + ")"), 1);
        EXPECT_TRUE(s.Locked("Cherry"));
    }
    {
        LockScene s;  // a stored sequence that names no network
        s.t.settings.SetInt("rewarded_ads_sequence", 5);
        s.sim->SetReady(SimNetwork::AdMob, SimAdKind::Rewarded, true);
        s.t.TapOn("Lock_Cherry");
        s.Pump();
        EXPECT_THAT(s.t.toasts.shown, IsEmpty());
        EXPECT_FALSE(s.sim->Showing());
        EXPECT_TRUE(s.Locked("Cherry"));
    }
}

TEST(Locks, TheVideoButtonAsksLikeALockButRewardsNothing) {
    LockScene s;
    auto& button = s.t.Get("Free_Video_Btn").RequireBehaviour<RewardedVideoAdCaller>();
    EXPECT_EQ(button.confirmationPopup.Raw(), s.t.Find("Video_Popup").Raw()) << "found though hidden";
    s.AdMobHasAVideo();
    s.t.TapOn("Free_Video_Btn");
    EXPECT_EQ(WatchVideo::callBackObject.Raw(), s.t.Find("Free_Video_Btn").Raw());
    s.WatchToTheEnd();
    EXPECT_TRUE(s.t.Find("Free_Video_Btn").Alive());
    EXPECT_FALSE(s.t.settings.HasKey("Free_Video_Btn"));
    EXPECT_EQ(s.Infos("Rewarded Ad Showed Give Reward"), 0);

    WatchVideo::AdCallbackhanler(platform::VireoShowResult::Failed);
    EXPECT_THAT(s.t.toasts.shown, ElementsAre("Rewarded Ad Failed")) << "no failure toast of its own";

    s.t.device.online = false;
    button.WatchRewardedVideo();
    EXPECT_THAT(s.t.toasts.shown, ElementsAre("Rewarded Ad Failed", "No, Network Available"));
}

TEST(Locks, FailuresAreReportedAndEndTheAttemptWithoutAToast) {
    StageOptions options;
    options.watchVideo = false;  // nothing in this launch offers rewarded videos
    LockScene s(nullptr, options);
    s.t.TapOn("Lock_Cherry");
    ASSERT_EQ(s.t.mailer.sent.size(), 1u);
    EXPECT_THAT(s.Mails()[0], StartsWith("function not set\n"));

    s.t.TapOn("Lock_Star");
    s.t.TapOn("Video_Popup_Yes");
    ASSERT_EQ(s.t.mailer.sent.size(), 2u);
    EXPECT_THAT(s.Mails()[1], StartsWith("VideoConfirmationPopup : ShowRewardedAd()\n"));
    EXPECT_THAT(s.t.toasts.shown, IsEmpty());
    EXPECT_TRUE(s.Locked("Cherry"));
}
