#include <gtest/gtest.h>

#include "scenes/biscuit_crush/working_scene_making.h"
#include "scenes/topping/topping_cake_collider.h"
#include "shell/game_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

// As a child plays it. Taps go where the pictures are, found by name, never straight to the code.
namespace {

// A first launch: the splash, the grown-ups' consent, then play.
void FromTheSplashToTheCakeChoice(SceneTest& t) {
    t.Advance(3.1f);
    ASSERT_EQ(t.World().CurrentScene(), "Main");
    t.Advance(0.5f);
    t.TapOn("Privacy_Accept_Btn");
    t.TapOn("Consent_Ok_Btn");
    t.Advance(3.0f);
    t.TapOn("Play_Btn");
    t.Advance(0.2f);
    EXPECT_TRUE(t.Get("Loading").ActiveSelf()) << "the loading screen covers the change";
    t.Advance(5.1f);
    ASSERT_EQ(t.World().CurrentScene(), "Selection_Scene");
}

// Pick the star cake, bring the biscuits over, tap the spoon, crush, press OK.
void FromTheCakeChoiceThroughTheBiscuitCrush(SceneTest& t) {
    t.Advance(2.7f);
    t.TapOn("Cake_3_Btn");
    t.Advance(9.7f);
    ASSERT_EQ(t.World().CurrentScene(), "Biscuit_Crush_Scene_1");
    EXPECT_EQ(GameManager::Instance().cake, 3);

    t.Advance(1.0f);  // a look around first
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    t.TapOn("Biscuit_Spoon_Blade");
    t.Advance(0.5f);
    // All over the plate, a biscuit at a time, then wherever the finger lands.
    for (int round = 0; t.Director<Working_Scene_Making>().a; ++round) {
        ASSERT_LT(round, 40) << "the crushing never finished";
        const int region = 1 + round % 5;
        if (round < 5) t.TapOn("Biscuit_Region_" + std::to_string(region));
        else t.TapAt({-0.4f + 0.09f * round, -0.9f + 0.05f * round});
        t.Advance(0.1f);
    }
    EXPECT_EQ(t.Director<Working_Scene_Making>().Count(), 23);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(t.Get("Biscuit_Region_" + std::to_string(i)).RequireSpriteMask().enabled) << "region " << i;
    t.Advance(0.5f);
    t.TapOn("Good_Btn");
    t.Advance(5.1f);
    EXPECT_EQ(t.World().CurrentScene(), "Butter_Slice_Scene_2");
}

// ---- The decorating kitchen's leg -------------------------------------------------------
// Two toppings from the tray onto the cake, one turned a little with the edit bar, through the
// pages to the next button, and the cake is ready to eat.
void ThroughTheDecorating(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
    t.Advance(1.0f);
    t.DragTo("Topping_Strawberry", {-0.6f, -1.2f});
    t.DragTo("Topping_Cherry", {0.9f, -1.5f});
    ASSERT_TRUE(t.Get("Menu_Bar").ActiveSelf()) << "the edit bar is up for the cherry";
    t.Press(t.PositionOf("Rotate_Left_Btn"));
    t.Advance(0.6f);
    t.Release();
    t.TapOn("Cross_Btn");
    t.Advance(0.2f);
    const int pages = GameManager::Instance().cake == 1 ? 4 : 3;
    const std::string right = pages == 4 ? "Right_btn_round_cake" : "Right_btn_other_cake";
    for (int i = 1; i < pages; ++i) {
        t.TapOn(right);
        t.Advance(1.6f);
    }
    t.TapOn("Next_Btn");
    t.Advance(0.2f);
    EXPECT_TRUE(t.Get("Loading").ActiveSelf());
    EXPECT_TRUE(t.Get("Second_Bg").ActiveSelf());
    EXPECT_EQ(t.Get("Cake_Position").Children().size(), 2u);
    int armed = 0;
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (auto* c = o.GetBehaviour<Topping_Cake_Collider>(); c && c->a) ++armed;
    });
    EXPECT_EQ(armed, 1) << "the cake in view is ready to be eaten";
}
// ---- end of the decorating kitchen's leg ---------------------------------------------------

void ExpectACleanLog(const SceneTest& t) {
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
}

}  // namespace

TEST(Playthrough, FromTheSplashThroughTheMenuTheCakeChoiceAndTheBiscuitCrushIntoTheButterSlice) {
    SceneTest t{"Splash"};
    t.web.FailAll("offline");  // nothing is published yet: the game runs on its own values
    const auto music = t.Get("BG_Sound").Id();
    FromTheSplashToTheCakeChoice(t);
    FromTheCakeChoiceThroughTheBiscuitCrush(t);

    EXPECT_EQ(GameManager::Instance().cake, 3) << "carried on for the baking and topping scenes";
    int musicStarts = 0;
    for (const auto& p : t.audio.History()) musicStarts += p.source == music;
    EXPECT_EQ(musicStarts, 1) << "the music plays on across the loads, never restarted";
    EXPECT_TRUE(t.audio.IsPlaying(music));
    EXPECT_EQ(t.settings.GetInt("privacy", 0), 1) << "consent is kept for the next launch";
    EXPECT_EQ(t.settings.GetInt("PrivacyPolicy", 0), 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    // Offline, the only complaints are the documents that could not be fetched.
    for (const auto& line : t.log.Texts(engine::LogLevel::Error))
        EXPECT_NE(line.find("WWW error: offline"), std::string::npos) << line;
}

TEST(Playthrough, FromTheCakeChoiceThroughTheBiscuitCrushIntoTheButterSlice) {
    SceneTest t{"Selection_Scene"};
    FromTheCakeChoiceThroughTheBiscuitCrush(t);
    ExpectACleanLog(t);
}

TEST(Playthrough, DecoratingTheSquareCakeUpToEatingIt) {
    GameManager::Instance().cake = 2;
    SceneTest t{"Toping_Scene 1"};
    ThroughTheDecorating(t);
    ExpectACleanLog(t);
    Topping_Cake_Collider::LastItem = {};
}

// The kitchens still being built are no dead end: the house leads back to the menu.
TEST(Playthrough, EveryUnbuiltKitchenLeadsHomeToTheMenu) {
    for (const char* scene : {"Butter_Slice_Scene_2", "Butter_Crush_Mixing_Scene_3", "Butter_All_Mixing_Scene_4",
                              "Baking_Scene", "Mini_Game_Scene"}) {
        SceneTest t{scene};
        t.Advance(0.5f);
        t.TapOn("Home");
        EXPECT_EQ(t.World().CurrentScene(), "Main") << scene;
    }
}
