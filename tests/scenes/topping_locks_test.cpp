// Locked toppings in the decorating kitchen, with the simulated ad networks: a locked topping
// stays in its tray, a video watched to the end opens it for good, a skipped or missing video
// leaves it locked, and what the tray hands out after that follows the topping it copies.
#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/destroy_rewarded_video_ad_caller.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/ads/ad_stage.h"

using ads_test::SimAdKind;
using ads_test::SimNetwork;
using cake_test::MemorySettings;
using engine::Vec2;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr Vec2 kLollipopSlot{6.5f, 1.7f};  // page 2
constexpr Vec2 kGummyBearSlot{6.5f, 2.65f};  // page 3
constexpr Vec2 kOnCake{-0.5f, -1.3f};

// The decorating kitchen opened over the ad objects a first scene leaves behind. In the
// scene's order the locks start as lollipop, macaron, gummy bear, donut.
struct LockedToppings : ads_test::AdStage {
    explicit LockedToppings(platform::StoredSettings* stored) : AdStage(Options(), stored) {
        Topping_Cake_Collider::LastItem = {};
        Topping_Main::menu_BarStatic = {};
        GameManager::Instance().cake = 1;
        t.Open("Toping_Scene 1");
        t.Frame();
        t.Frame();
        sim->ClearCalls();
        t.log.Clear();
    }
    ~LockedToppings() {
        Topping_Cake_Collider::LastItem = {};
        Topping_Main::menu_BarStatic = {};
    }
    void ToPage(int page) {
        for (int i = 1; i < page; ++i) {
            t.TapOn("Right_btn_round_cake");
            t.Advance(1.6f);
        }
    }
    void Carry(Vec2 from, Vec2 to) {
        t.Press(from);
        for (int i = 1; i <= 8; ++i) t.MoveTo({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
        t.Release();
        t.Frame();
    }
    size_t OnCake() const { return t.Get("Cake_Position").Children().size(); }
    bool Locked(const std::string& item) const {
        return t.Find("Lock_" + item).Alive() && !t.Get("Topping_" + item).RequireTriggerBox().enabled;
    }
    bool Open(const std::string& item) const {
        return !t.Find("Lock_" + item).Alive() && t.Get("Topping_" + item).RequireTriggerBox().enabled;
    }
    // Every topping of that name in the scene, in the tray or on the cake, with or without a lock.
    int Copies(const std::string& item, bool withLock) {
        int n = 0;
        t.World().ForEachObject([&](engine::SceneObject& o) {
            if (o.Name() == "Topping_" + item && !o.Destroyed() && (o.FindChild("Lock_" + item) != nullptr) == withLock) ++n;
        });
        return n;
    }
    void AskThroughThePopup(const std::string& item) {
        t.TapOn("Lock_" + item);
        ASSERT_TRUE(t.Get("Video_Popup").ActiveSelf()) << "the lock asks first";
        t.TapOn("Video_Popup_Yes");
        EXPECT_FALSE(t.Get("Video_Popup").ActiveSelf());
        Pump();
    }
};

}  // namespace

TEST(ToppingLocks, ALockedToppingStaysInItsTrayAndEveryThirdLockIsFree) {
    MemorySettings stored;
    LockedToppings s(&stored);
    EXPECT_TRUE(s.Locked("Lollipop"));
    EXPECT_TRUE(s.Locked("Macaron"));
    EXPECT_TRUE(s.Open("Gummy_Bear")) << "the third lock to start";
    EXPECT_TRUE(s.Locked("Donut"));
    EXPECT_EQ(stored.GetInt("lockAfter", -1), 1);

    s.ToPage(2);
    s.Carry(kLollipopSlot, kOnCake);
    EXPECT_EQ(s.OnCake(), 0u);
    EXPECT_EQ(s.Copies("Lollipop", true), 1) << "no copy, and the lock still on it";
    EXPECT_FALSE(s.t.Get("Video_Popup").ActiveSelf()) << "a drag away from the lock is no tap";
    EXPECT_THAT(s.sim->Calls(), IsEmpty());

    s.ToPage(2);  // on to page 3
    s.Carry(kGummyBearSlot, kOnCake);
    EXPECT_EQ(s.OnCake(), 1u);
    EXPECT_EQ(s.Copies("Gummy_Bear", false), 2) << "one on the cake, an open one in the tray";
}

TEST(ToppingLocks, AWatchedVideoOpensTheToppingAndALaterLaunchFindsItOpen) {
    MemorySettings stored;
    {
        LockedToppings s(&stored);
        s.ToPage(2);
        s.t.settings.SetInt("rewarded_ads_sequence", 0);
        s.sim->SetReady(SimNetwork::AdMob, SimAdKind::Rewarded, true);
        s.AskThroughThePopup("Lollipop");
        ASSERT_EQ(s.sim->ShowingNetwork(), "AdMob");
        EXPECT_TRUE(s.Locked("Lollipop")) << "not before the end of the video";
        s.WatchToTheEnd();
        EXPECT_TRUE(s.Open("Lollipop"));
        EXPECT_EQ(stored.GetInt("Lock_Lollipop", 0), 1);

        // What the tray hands out from now on is open too, copy after copy.
        s.Carry(kLollipopSlot, kOnCake);
        s.Carry(kLollipopSlot, {0.8f, -1.6f});
        EXPECT_EQ(s.OnCake(), 2u);
        EXPECT_EQ(s.Copies("Lollipop", false), 3);
        EXPECT_EQ(s.Copies("Lollipop", true), 0);
        EXPECT_TRUE(s.t.Get("Topping_Macaron").FindChild("Lock_Macaron")) << "the others stay locked";
        EXPECT_THAT(s.t.toasts.shown, IsEmpty());
    }
    LockedToppings next(&stored);
    EXPECT_TRUE(next.Open("Lollipop"));
    EXPECT_TRUE(next.Open("Gummy_Bear"));
    // The count goes on across launches: lollipop 2, macaron 3 and free, gummy bear 1, donut 2.
    EXPECT_TRUE(next.Open("Macaron"));
    EXPECT_TRUE(next.Locked("Donut"));
    EXPECT_EQ(stored.GetInt("lockAfter", -1), 2);
    EXPECT_THAT(next.sim->Calls(), IsEmpty());
}

TEST(ToppingLocks, ASkippedOrMissingVideoLeavesTheToppingLocked) {
    MemorySettings stored;
    LockedToppings s(&stored);
    s.ToPage(2);
    s.t.settings.SetInt("rewarded_ads_sequence", 1);
    s.sim->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, true);
    s.AskThroughThePopup("Lollipop");
    ASSERT_EQ(s.sim->ShowingNetwork(), "VireoAds");
    s.t.Advance(1.0f);
    s.sim->PressSkip();
    s.Pump();
    s.Pump();
    EXPECT_EQ(s.Infos("Ad Skipped"), 1);
    EXPECT_TRUE(s.Locked("Lollipop"));
    EXPECT_EQ(stored.GetInt("Lock_Lollipop", 0), 0);

    // No network has a video: the lock hears it failed, and the child is told once.
    s.sim->SetReady(SimNetwork::Vireo, SimAdKind::Rewarded, false);
    s.AskThroughThePopup("Lollipop");
    EXPECT_THAT(s.t.toasts.shown, ElementsAre("Sorry,No Video Available"));
    EXPECT_TRUE(s.Locked("Lollipop"));
    s.Carry(kLollipopSlot, kOnCake);
    EXPECT_EQ(s.OnCake(), 0u);
    EXPECT_EQ(s.t.log.Count(engine::LogLevel::Exception), 0);
}

// A tap on the locked topping itself, beside its padlock, shows where to tap: the padlock
// wiggles and its play sign pulses; no video is offered for it, the padlock still offers one.
TEST(ToppingLocks, ATapOnALockedToppingBesideItsPadlockWigglesThePadlockAndPulsesItsPlaySign) {
    MemorySettings stored;
    LockedToppings s(&stored);
    s.ToPage(2);
    const float playScale = s.t.Get("Lock_Lollipop_Play").LocalScale().x;
    s.t.TapAt({kLollipopSlot.x - 0.3f, kLollipopSlot.y + 0.3f});
    s.t.Advance(0.1f);
    EXPECT_NE(s.t.Get("Lock_Lollipop").Rotation(), 0.0f) << "the padlock wiggles";
    EXPECT_GT(s.t.Get("Lock_Lollipop_Play").LocalScale().x, playScale * 1.15f) << "its play sign swells";
    EXPECT_FALSE(s.t.Get("Video_Popup").ActiveSelf()) << "nothing is offered for a tap beside the padlock";
    EXPECT_THAT(s.sim->Calls(), IsEmpty());
    s.t.Advance(1.0f);
    EXPECT_NEAR(s.t.Get("Lock_Lollipop").Rotation(), 0.0f, 1e-3f) << "and comes to rest";
    EXPECT_NEAR(s.t.Get("Lock_Lollipop_Play").LocalScale().x, playScale, 1e-3f);
    EXPECT_TRUE(s.Locked("Lollipop"));

    // Two quick taps still leave the play sign its own size.
    s.t.TapAt({kLollipopSlot.x - 0.3f, kLollipopSlot.y + 0.3f});
    s.t.Advance(0.12f);
    s.t.TapAt({kLollipopSlot.x - 0.3f, kLollipopSlot.y + 0.3f});
    s.t.Advance(1.5f);
    EXPECT_NEAR(s.t.Get("Lock_Lollipop_Play").LocalScale().x, playScale, 1e-3f);

    s.t.TapOn("Lock_Lollipop");
    EXPECT_TRUE(s.t.Get("Video_Popup").ActiveSelf()) << "the padlock itself still asks";
}

TEST(ToppingLocks, TheNoAnswerClosesThePopupWithoutAskingForAVideo) {
    MemorySettings stored;
    LockedToppings s(&stored);
    s.ToPage(2);
    s.t.TapOn("Lock_Lollipop");
    ASSERT_TRUE(s.t.Get("Video_Popup").ActiveSelf());
    s.t.TapOn("Video_Popup_No");
    EXPECT_FALSE(s.t.Get("Video_Popup").ActiveSelf());
    s.Pump();
    EXPECT_FALSE(s.sim->Showing());
    EXPECT_TRUE(s.Locked("Lollipop"));
}
