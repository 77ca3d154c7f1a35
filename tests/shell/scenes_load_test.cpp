/*
 * Opens each scene named by the asset folder's scene library as its own test case, checking that
 * it runs a simulated second without logged errors and that a scene with behaviours holds one
 * sound manager ready to play. The names are read when the suite is instantiated, so a newly
 * listed scene is covered without a change here. A separate test pins the name of the first scene.
 */
#include <cctype>

#include <gtest/gtest.h>

#include "engine/scene_library.h"
#include "shell/game_manager.h"
#include "shell/sound_manager.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

std::vector<std::string> ShippedScenes() { return engine::SceneLibrary(CAKE_SOURCE_ASSETS).Names(); }

class EveryScene : public testing::TestWithParam<std::string> {};

}  // namespace

TEST_P(EveryScene, LoadsAndRunsItsFirstSecondWithoutErrors) {
    // Started without a scene, so that the cake is already chosen when Open loads the one under
    // test.
    SceneTest t{nullptr};
    // The kitchens after the choice are entered with a cake chosen; without one they say so.
    GameManager::Instance().cake = 1;
    ASSERT_NO_THROW(t.Open(GetParam()));
    t.Advance(1.0f);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Exception));
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 0) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
}

// Every scene with game code plays sounds through one manager that can play them.
TEST_P(EveryScene, WithBehavioursHoldsOneUsableSoundManager) {
    SceneTest t{GetParam()};
    int behaviours = 0;
    std::vector<SoundManager*> managers;
    t.World().ForEachObject([&](engine::SceneObject& o) {
        if (o.SceneName() != GetParam()) return;  // persistent objects come from elsewhere
        behaviours += static_cast<int>(o.Behaviours().size());
        if (auto* m = o.GetBehaviour<SoundManager>()) managers.push_back(m);
    });
    // A scene without any behaviour is skipped, because the demand for a manager below would fail
    // it.
    if (behaviours == 0) GTEST_SKIP() << "placeholder scene";
    ASSERT_EQ(managers.size(), 1u);
    EXPECT_TRUE(managers[0]->Object().HasAudioSource());
    EXPECT_FALSE(managers[0]->clickSound.empty());
    EXPECT_FALSE(managers[0]->partSound.empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryScene, testing::ValuesIn(ShippedScenes()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             std::string name = info.param;
                             // Test names may hold just letters, digits and underscores, so "A-1"
                             // becomes "A_1". Scene names that differ in punctuation alone would
                             // end up as duplicate test names.
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

TEST(SceneIndex, OpensWithTheSplash) {
    engine::SceneLibrary library(CAKE_SOURCE_ASSETS);
    EXPECT_EQ(library.First(), "Splash");
    EXPECT_TRUE(library.Has("Main"));
}
