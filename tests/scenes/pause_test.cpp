/*
 * Opens each kitchen on its own, pauses it, resumes, pauses again and goes home, checking the
 * panel, the ad calls and the ad counter on the way. PausedKitchen sets up the ad state the checks
 * start from. The steps build on one another: the counter goes from 5 to 6 to 7, so an added or
 * dropped tap on the pause button shifts the later expectations.
 */
#include <string>

#include <gtest/gtest.h>

#include "ads/ads_ids.h"
#include "engine/registry.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

struct Kitchen {
    const char* scene;
    // Null skips the drag check for that kitchen.
    const char* draggable;  // something the child could move, were the panel not in the way
};

// Every kitchen that holds the pause block.
const Kitchen kKitchens[] = {
    {"Biscuit_Crush_Scene_1", "Plate_Biscuitee_Anim"},
    {"Butter_Slice_Scene_2", nullptr},
    {"Butter_Crush_Mixing_Scene_3", "Plate_Biscuitee_Anim"},
    {"Butter_All_Mixing_Scene_4", "Plate_Biscuitee_Anim"},
    {"Baking_Scene", nullptr},
    {"Mini_Game_Scene", "Apple_1"},
    {"Toping_Scene 1", "Topping_Strawberry"},
};

// A kitchen opened on its own, with the ad configuration the first scene of a run leaves.
struct PausedKitchen : SceneTest {
    explicit PausedKitchen(const char* scene) : SceneTest(nullptr) {
        auto o = World().NewObject("Ads_Config");
        o->AddBehaviour(engine::BehaviourRegistry::Instance().Make("AdsIds"));
        World().AddToScene(o);
        // Marked before Open, so that the ad configuration outlives the change to the kitchen's
        // scene.
        World().MarkPersistent(*o);
        settings.SetInt("pause_ads_sequence", 3);
        settings.SetInt("gameEnd_ads_sequence", 2);
        Open(scene);
        Advance(0.5f);
        // Set after the scene has opened and run, so whatever that did to the counter is
        // overwritten. The ad calls are cleared here for the same reason: the first one recorded
        // must come from the pause.
        AdsIds::adsCounter = 5;  // well into the run
        ads->ClearCalls();
    }
};

}  // namespace

TEST(PausePanel, InEveryKitchenThePauseButtonOpensAPanelThatAsksThePauseNetworkFirst) {
    for (const Kitchen& k : kKitchens) {
        SCOPED_TRACE(k.scene);
        PausedKitchen t{k.scene};
        ASSERT_FALSE(t.Get("Pause_Panel").ActiveSelf());
        t.TapOn("Pause_Btn");
        ASSERT_TRUE(t.Get("Pause_Panel").ActiveSelf());
        ASSERT_FALSE(t.ads->Calls().empty());
        EXPECT_EQ(t.ads->Calls().front(), "IronSource.IsInterstitialReady");
        EXPECT_EQ(AdsIds::adsCounter, 6);

        t.TapOn("Pause_Btn");  // under the panel now: nothing new
        EXPECT_EQ(AdsIds::adsCounter, 6);
        if (k.draggable) {
            const engine::Vec2 before = t.PositionOf(k.draggable);
            // The last argument keeps the finger down, so the position is read in mid-drag and the
            // release follows separately.
            t.DragTo(k.draggable, {before.x + 1.5f, before.y - 1.0f}, 0.2f, false);
            EXPECT_EQ(t.PositionOf(k.draggable).x, before.x) << "no drag goes through the panel";
            t.Release();
        }

        t.TapOn("Pause_Resume_Btn");
        EXPECT_FALSE(t.Get("Pause_Panel").ActiveSelf());
        EXPECT_EQ(t.World().CurrentScene(), k.scene);
        t.AfterDoubleTap();
        t.TapOn("Pause_Btn");
        EXPECT_EQ(AdsIds::adsCounter, 7) << "each opening is a pause moment of its own";
        t.AfterDoubleTap();
        t.TapOn("Pause_Home_Btn");
        t.Frame();
        EXPECT_EQ(t.World().CurrentScene(), "Main");
    }
}
