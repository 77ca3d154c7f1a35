#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/error.h"
#include "engine/scene_library.h"
#include "scenes/autoplay/autoplay_driver.h"
#include "scenes/autoplay/autoplay_script.h"
#include "shell/game_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

const std::string kScripts = std::string(CAKE_SOURCE_ASSETS) + "/autoplay";

// Runs the driver over the open scene until its round is over, with the ad networks' clock
// keeping pace with the game's (and pumped, as their worker thread does in the game); a generous
// cap stops a round that went astray.
void PlayOut(SceneTest& t, autoplay::Driver& demo, float capSeconds = 1200) {
    const double until = t.Time() + capSeconds;
    while (!demo.Finished() && t.Time() < until) {
        demo.BeforeFrame();
        t.adClock.Advance(SceneTest::kFrame);
        t.ads->Scheduler().Pump();
        t.Frame();
    }
}

bool Visited(const autoplay::Driver& demo, const std::string& scene) {
    return std::find(demo.Visited().begin(), demo.Visited().end(), scene) != demo.Visited().end();
}

}  // namespace

// One whole round for each cake, from the splash back to the menu, played through pointer input
// alone, with the simulated ad networks filling every ad (each test ad is closed as a parent
// would): the cake is decorated and eaten, the fruit game won, and the round ends on the menu.
TEST(Autoplay, AWholeRoundForEachCakeFromTheSplashBackToTheMenu) {
    for (int cake = 1; cake <= 3; ++cake) {
        SCOPED_TRACE("cake " + std::to_string(cake));
        SceneTest t{"Splash"};
        t.web.FailAll("offline");
        const auto music = t.Get("BG_Sound").Id();
        engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
        autoplay::Driver demo(t.World(), scenes, {kScripts, cake});
        PlayOut(t, demo);

        ASSERT_TRUE(demo.Finished());
        EXPECT_EQ(demo.Problem(), "");
        EXPECT_EQ(t.World().CurrentScene(), "Main");
        for (const std::string& scene : scenes.Names()) {
            EXPECT_TRUE(Visited(demo, scene)) << scene << " in " << testing::PrintToString(demo.Visited());
        }
        EXPECT_EQ(GameManager::Instance().cake, cake);
        EXPECT_EQ(GameManager::Instance().cone, 1) << "the first cream was piped";
        EXPECT_EQ(t.settings.GetInt("privacy", 0), 1);
        EXPECT_EQ(t.settings.GetInt("PrivacyPolicy", 0), 1);
        int musicStarts = 0;
        for (const auto& p : t.audio.History()) musicStarts += p.source == music;
        EXPECT_EQ(musicStarts, 1);
        EXPECT_TRUE(t.audio.IsPlaying(music));
        EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0)
            << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
        for (const auto& line : t.log.Texts(engine::LogLevel::Error))
            EXPECT_NE(line.find("WWW error: offline"), std::string::npos) << line;
        EXPECT_GT(t.ads->Calls().size(), 0u) << "the placements on the way asked the networks";
        int closed = 0;
        for (const auto& line : t.log.Texts(engine::LogLevel::Info)) closed += line == "autoplay: closing \"AdSim_Close\"";
        EXPECT_GE(closed, 1) << "a test ad came up on the way, and was closed" << testing::PrintToString(t.ads->Calls());
        const engine::ObjectHandle ad = t.Find("AdSim_Screen");
        EXPECT_FALSE(ad && ad->ActiveInHierarchy()) << "no test ad is left over the menu";
    }
}

// Later launches meet what a first one does not: the rate-us popup on every third visit to the
// menu, the consent already given. Rounds on one data folder all end, each panel closed.
TEST(Autoplay, RoundAfterRoundOnOneDataFolderEachEndsOnTheMenu) {
    SceneTest t{nullptr};
    t.web.FailAll("offline");
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    int rateUsClosed = 0;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        t.Open("Splash");
        autoplay::Driver demo(t.World(), scenes, {kScripts, round});
        PlayOut(t, demo);
        ASSERT_TRUE(demo.Finished());
        EXPECT_EQ(demo.Problem(), "");
        EXPECT_EQ(t.World().CurrentScene(), "Main");
        EXPECT_TRUE(Visited(demo, "Mini_Game_Scene")) << testing::PrintToString(demo.Visited());
    }
    for (const auto& line : t.log.Texts(engine::LogLevel::Info))
        rateUsClosed += line == "autoplay: closing \"Rate_Us_Close_Btn\"";
    EXPECT_GE(rateUsClosed, 1) << "the rate-us popup came up on the way, and was closed";
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// With the grown-ups' gate on, as the game ships, agreeing brings up the gate; the demo round
// answers it as the grown-up running it would, and goes on to play.
TEST(Autoplay, AnswersTheGateThatTheConsentBringsUp) {
    SceneTest t{nullptr};
    t.SetGrownUpsGate(true);
    t.Open("Main");
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    autoplay::Driver demo(t.World(), scenes, {kScripts, 1});
    bool gateSeen = false;
    while (t.World().CurrentScene() == "Main" && t.Time() < 30 && !demo.Finished()) {
        demo.BeforeFrame();
        t.Frame();
        const engine::ObjectHandle gate = t.Find("Grown_Ups_Gate");
        gateSeen = gateSeen || (gate && gate->ActiveInHierarchy());
    }
    EXPECT_EQ(demo.Problem(), "");
    EXPECT_TRUE(gateSeen);
    EXPECT_EQ(t.settings.GetInt("PrivacyPolicy", 0), 1);
    EXPECT_EQ(t.settings.GetInt("privacy", 0), 1);
    EXPECT_EQ(t.World().CurrentScene(), "Selection_Scene");
}

TEST(Autoplay, TheFruitGameIsWonAndLeadsBackToTheMenu) {
    SceneTest t{"Mini_Game_Scene"};
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    autoplay::Driver demo(t.World(), scenes, {kScripts, 2});
    PlayOut(t, demo, 200);
    ASSERT_TRUE(demo.Finished());
    EXPECT_EQ(demo.Problem(), "");
    EXPECT_EQ(t.World().CurrentScene(), "Main");
    EXPECT_EQ(GameManager::Instance().mini_count, 18);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// A step that names an object the scene lacks stops the round with one line that says where.
TEST(Autoplay, AMissingObjectStopsTheRoundAndSaysWhere) {
    SceneTest t{"Selection_Scene"};
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    autoplay::Driver demo(t.World(), scenes, {kScripts, 1});
    t.Get("Cake_1_Btn").SetName("Renamed");
    PlayOut(t, demo, 10);
    EXPECT_TRUE(demo.Finished());
    EXPECT_EQ(demo.Problem(), "autoplay selection.json: step 2: no object \"Cake_1_Btn\" in \"Selection_Scene\"");
}

TEST(Autoplay, ScriptsThatAreWrongAreRefusedWithTheStepAndTheReason) {
    struct Case {
        const char* text;
        const char* says;
    };
    const Case cases[] = {
        {R"({"steps": [{"wait": 1}, {"tap": 3}]})", "step 2: \"tap\" is a point [x, y]"},
        {R"({"steps": [{"wait": -1}]})", "step 1: \"wait\" is from 0 to 600 s"},
        {R"({"steps": [{"wait": 1, "tap": "A"}]})", "step 1: a step names exactly one of"},
        {R"({"steps": [{"drag": "A"}]})", "step 1: a drag says where \"to\""},
        {R"({"steps": [{"repeat": 5000, "steps": []}]})", "step 1: \"repeat\" is a whole number from 0 to 1000"},
        {R"({"steps": [{"repeat": 2, "steps": [{"tap": "A", "colour": 1}]}]})", "step 1.1: unknown key \"colour\""},
        {R"({"steps": [{"if": {"shown": "A"}, "steps": []}]})", "step 1: unknown condition \"shown\""},
        {R"({"steps": [{"tap": [1, 2], "offset": [0, 1]}]})", "step 1: an offset goes with an object's name"},
        {R"({"steps": )", "not valid JSON"},
        {R"([1, 2])", "expected {\"steps\": [...]}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            autoplay::ParseScript(c.text, "x.json");
            ADD_FAILURE() << "accepted";
        } catch (const engine::EngineError& e) {
            EXPECT_THAT(e.what(), testing::StartsWith("autoplay x.json"));
            EXPECT_THAT(e.what(), testing::HasSubstr(c.says));
        }
    }
    std::string deep = R"({"steps": [)";
    for (int i = 0; i < 10; ++i) deep += R"({"repeat": 1, "steps": [)";
    for (int i = 0; i < 10; ++i) deep += "]}";
    deep += "]}";
    EXPECT_THROW(autoplay::ParseScript(deep, "x.json"), engine::EngineError) << "nesting has a limit";
    EXPECT_THROW(autoplay::ParseScript(std::string(autoplay::kMaxFileBytes + 1, ' '), "x.json"), engine::EngineError);
}

// Every script shipped with the game reads (the round above shows that their objects exist).
TEST(Autoplay, EveryShippedScriptReads) {
    engine::SceneLibrary scenes(CAKE_SOURCE_ASSETS);
    for (const std::string& scene : scenes.Names()) {
        const std::string file = scenes.FileOf(scene);
        const std::string path = kScripts + "/" + file.substr(0, file.rfind('.')) + ".json";
        if (!std::filesystem::exists(path)) continue;
        SCOPED_TRACE(path);
        EXPECT_NO_THROW(autoplay::LoadScript(path));
    }
    EXPECT_NO_THROW(autoplay::LoadInterruptions(kScripts + "/always.json"));
}
