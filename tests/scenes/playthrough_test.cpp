#include <cmath>
#include <string>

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
    t.AfterDoubleTap();  // the OK comes up where "I agree" was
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

// ---- The baking kitchen leg: open the oven, put the cake in, start the timer, take the baked
// cake out, press OK. Starts in "Baking_Scene" and ends in "Toping_Scene 1".
void FromTheOvenIntoTheToppingScene(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Baking_Scene");
    t.Advance(1.0f);
    t.TapOn("Juicer");  // a squeeze of juice while looking round
    t.Advance(0.5f);
    t.TapOn("Oven_Btn");
    t.Advance(1.8f);
    // Carry the cake along to the oven's window, hold it there a moment, let go.
    const engine::Vec2 from = t.PositionOf("Cake_Move"), to = t.PositionOf("Oven_Full_Glow_Red");
    t.DragTo("Cake_Move", to, 0.6f, false);
    t.Advance(0.3f);
    t.Release();
    EXPECT_NE(t.PositionOf("Cake_Move").x, from.x) << "the cake went in";
    t.Advance(3.2f);
    t.TapOn("Clock_Bar");
    t.Advance(2.0f);
    t.TapOn("Juicer");  // and another while it bakes
    t.Advance(4.0f);
    EXPECT_EQ(t.Get("Countdown_Text").RequireUiText().text, "0") << "the timer ran out as the cake was done";
    t.TapOn("Oven_Btn");
    t.Advance(3.0f);
    EXPECT_TRUE(t.Get("active_cake").RequireSprite().visible) << "out comes a baked cake";
    t.TapOn("Good_Btn");
    t.Advance(5.3f);
    EXPECT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
}

// ---- The butter kitchens' leg -------------------------------------------------------------

// Carries a knife by its handle until its blade lies on the line, and lets go.
void CutAlong(SceneTest& t, const std::string& knife, const std::string& blade, const std::string& line) {
    const engine::Vec2 grab = t.PositionOf(knife);
    const engine::Vec3 to = t.Get(line).Position() - t.Get(blade).Position();
    t.Press(grab);
    for (int i = 1; i <= 20; ++i) t.MoveTo({grab.x + to.x * i / 20, grab.y + to.y * i / 20});
    t.Release();
    t.Advance(1.2f);
}

// Tap the knife, make the four cuts, carry the butter to the plate, press OK.
void ThroughTheButterSlice(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Butter_Slice_Scene_2");
    t.Advance(1.0f);
    t.TapOn("Knife_1");
    t.Advance(1.2f);
    CutAlong(t, "Knife_2", "Knife_2_col", "Line_Right");
    CutAlong(t, "Knife_2", "Knife_2_col", "Line_Left");
    CutAlong(t, "Knife_3", "Knife_3_col", "Line_Bottom");
    CutAlong(t, "Knife_3", "Knife_3_col", "Line_Top");
    EXPECT_TRUE(t.Get("Indicator_Plate").RequireSprite().visible) << "the plate is offered";
    t.DragOnto("All_Cutting_Piece", "Plate");
    t.Advance(2.0f);
    EXPECT_TRUE(t.Get("Butter_Platee").ActiveInHierarchy());
    t.TapOn("Good_Btn");
    t.Advance(5.1f);
    EXPECT_EQ(t.World().CurrentScene(), "Butter_Crush_Mixing_Scene_3");
}

// Bring the crumbs to the butter, stir round and round until it is mixed, press OK.
void ThroughTheButterMixing(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Butter_Crush_Mixing_Scene_3");
    t.Advance(1.0f);
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    const engine::Vec2 plate = t.PositionOf("Plate_Center");
    const engine::Vec2 spoon = t.PositionOf("Spoon_Mixing_Crush");
    t.Press({spoon.x, spoon.y - 0.6f});
    for (int round = 0; t.Get("Spoon_Mixing_Crush").RequireTriggerBox().enabled; ++round) {
        ASSERT_LT(round, 60) << "the mixing never finished";
        const float a = 0.9f * static_cast<float>(round);
        t.MoveTo({plate.x + 1.8f * std::cos(a), plate.y - 0.2f + 0.5f * std::sin(a)});
        t.Advance(0.05f);
    }
    t.Release();
    EXPECT_GE(t.Get("Bis_2_a").RequireSprite().color.a, 0.9f);
    t.Advance(1.6f);
    t.TapOn("Good_Btn");
    t.Advance(5.1f);
    EXPECT_EQ(t.World().CurrentScene(), "Butter_All_Mixing_Scene_4");
}

// ---- the all-ingredients kitchen: one leg, from the scene opened until the baking ----------
// Tip the butter and crumbs into the big bowl, crack the three eggs, shake in the salt and the
// sugar, pour the flour, open and pour the vanilla and the juice, run the mixer, press OK.
void ThroughTheAllIngredientsMixing(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Butter_All_Mixing_Scene_4");
    t.Advance(1.0f);  // a look around first
    t.DragOnto("Plate_Biscuitee_Anim", "Plate_Center");
    t.Advance(2.2f);
    for (int egg = 1; egg <= 3; ++egg) {
        t.DragOnto("Egg_Plate_" + std::to_string(egg), "Plate_Center");
        t.Advance(2.2f);
    }
    t.Advance(0.6f);  // the salt comes in
    for (const char* shaker : {"Salt_Bottle", "Sugar_Bottle"}) {
        t.DragOnto(shaker, "Plate_Center");
        t.Advance(4.5f);
    }
    t.DragOnto("Flour_Box", "Plate_Center");
    t.Advance(9.0f);
    for (const char* bottle : {"Vanilla_Bottle", "Juice_Bottle"}) {
        t.TapOn(std::string(bottle) + "_Cap");
        t.Advance(0.5f);
        t.DragOnto(bottle, "Plate_Center");
        t.Advance(10.0f);
    }
    t.DragOnto("Mixture_Machine", "Plate_Center");  // the beaters dip in on the way
    t.Advance(8.0f);
    EXPECT_FLOAT_EQ(t.Get("All_Mixing_Anim").LocalScale().x, 0.9f) << "all mixed";
    t.TapOn("Good_Btn");
    t.Advance(5.1f);
    EXPECT_EQ(t.World().CurrentScene(), "Baking_Scene");
}
// ---- end of the all-ingredients kitchen's leg ------------------------------------------------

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

// ---- The eating leg ------------------------------------------------------------------------
// From the cake ready to eat: 25 bites all over it, then the final button on to the mini game.
void ThroughTheEating(SceneTest& t) {
    ASSERT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
    t.Advance(6.0f);  // the overlay fills and hides itself; the prompt to eat comes
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible);
    for (int i = 0; i < 25; ++i) t.TapAt({-2.0f + 0.8f * (i % 6), -0.4f - 0.45f * (i / 6)});
    EXPECT_FALSE(t.Get("Tap-to-Eat-Text").RequireSprite().visible) << "all eaten";
    t.Advance(1.6f);
    t.TapOn("Next_Btn_2");
    t.Advance(2.3f);
    EXPECT_EQ(t.World().CurrentScene(), "Mini_Game_Scene");
}
// ---- end of the eating leg -----------------------------------------------------------------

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

// The baking kitchen's leg, opened directly with the square cake chosen.
TEST(Playthrough, FromTheBakingKitchenIntoTheToppingScene) {
    SceneTest t{nullptr};
    GameManager::Instance().cake = 2;
    t.Open("Baking_Scene");
    ASSERT_TRUE(t.Get("Baked_Square").ActiveSelf());
    FromTheOvenIntoTheToppingScene(t);
    ExpectACleanLog(t);
}

// The chosen cake (the star) is the one that comes out of the oven, gets decorated and eaten;
// the play-through ends in the mini game.
TEST(Playthrough, FromTheSplashThroughEveryKitchenUpToEatingTheCake) {
    SceneTest t{"Splash"};
    t.web.FailAll("offline");
    FromTheSplashToTheCakeChoice(t);
    FromTheCakeChoiceThroughTheBiscuitCrush(t);
    ThroughTheButterSlice(t);
    ThroughTheButterMixing(t);
    ThroughTheAllIngredientsMixing(t);
    ASSERT_TRUE(t.Get("Baked_Star").ActiveSelf());
    FromTheOvenIntoTheToppingScene(t);
    ThroughTheDecorating(t);
    ThroughTheEating(t);
    Topping_Cake_Collider::LastItem = {};
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    for (const auto& line : t.log.Texts(engine::LogLevel::Error))
        EXPECT_NE(line.find("WWW error: offline"), std::string::npos) << line;
}

TEST(Playthrough, FromTheButterSliceThroughTheMixingIntoTheAllMixing) {
    SceneTest t{"Butter_Slice_Scene_2"};
    ThroughTheButterSlice(t);
    ThroughTheButterMixing(t);
    ExpectACleanLog(t);
}

TEST(Playthrough, FromTheAllIngredientsMixingIntoTheBaking) {
    SceneTest t{"Butter_All_Mixing_Scene_4"};
    GameManager::Instance().cake = 1;  // chosen earlier in a whole round
    ThroughTheAllIngredientsMixing(t);
    ExpectACleanLog(t);
}

TEST(Playthrough, DecoratingTheSquareCakeUpToEatingIt) {
    SceneTest t{nullptr};  // a test starts with no cake chosen: choose it before the scene opens
    GameManager::Instance().cake = 2;
    t.Open("Toping_Scene 1");
    ThroughTheDecorating(t);
    ExpectACleanLog(t);
    Topping_Cake_Collider::LastItem = {};
}

TEST(Playthrough, DecoratingAndEatingTheRoundCakeOnToTheMiniGame) {
    SceneTest t{nullptr};  // a test starts with no cake chosen: choose it before the scene opens
    GameManager::Instance().cake = 1;
    t.Open("Toping_Scene 1");
    ThroughTheDecorating(t);
    ThroughTheEating(t);
    ExpectACleanLog(t);
    Topping_Cake_Collider::LastItem = {};
}

// ---- The fruit-catching game's leg ---------------------------------------------------------
// Every fruit carried to the basket with its picture, waiting while the baskets change places,
// until the panel comes; next, and back to the menu.
TEST(Playthrough, TheFruitCatchingGameWonAndBackToTheMenu) {
    SceneTest t{"Mini_Game_Scene"};
    const double opened = t.Time();
    int carried = 0;
    for (const char* kind : {"Apple", "Pear", "Plum"}) {
        for (int i = 1; i <= 6; ++i, ++carried) {
            while (std::fmod(t.Time() - opened, 2.7) < 1.05 || std::fmod(t.Time() - opened, 2.7) > 1.9) t.Frame();
            std::string basket = std::string(kind) + "_basket_front";
            basket[0] = static_cast<char>(std::tolower(basket[0]));
            t.DragOnto(std::string(kind) + "_" + std::to_string(i), basket, 0.2f);
        }
    }
    EXPECT_EQ(carried, 18);
    ASSERT_TRUE(t.Get("Completition_Pop_Up").ActiveSelf());
    t.Advance(1.0f);
    t.TapOn("Next_Btn");
    t.Advance(5.2f);
    EXPECT_EQ(t.World().CurrentScene(), "Main");
    ExpectACleanLog(t);
}
// ---- end of the fruit-catching game's leg ---------------------------------------------------
