/*
 * Checks how a world passes from the open scene to the next one while a warm-up still has to say
 * it is ready. The tests attach a fake warm-up whose answer they set by hand, ask for a scene with
 * LoadScene, step single frames, and then read the current scene, the coming scene and the probe's
 * journal. The fake keeps the root names of every scene handed to it, so the length of that list
 * tells how often a scene was built.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/scene_warmup.h"
#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// Says ready when told; writes down the root names of every scene it was asked to ready.
struct FakeWarmup : engine::SceneWarmup {
    std::vector<std::vector<std::string>> begun;
    // False until a test sets it, so a coming scene is held back by default.
    bool ready = false;
    void Begin(std::span<const std::shared_ptr<engine::SceneObject>> roots) override {
        std::vector<std::string> names;
        for (const auto& r : roots) names.push_back(r->Name());
        begun.push_back(names);
    }
    bool Ready() override { return ready; }
};

bool Noted(const std::string& line) {
    const auto& j = Probe::Journal();
    return std::find(j.begin(), j.end(), line) != j.end();
}

struct Fixture {
    SceneTest t{"Alpha", kAssets};
    FakeWarmup warmup;
    // Alpha is already open when the warm-up is attached, so its own opening never shows up in
    // begun. The journal is shared by all tests, so lines left by that opening or by an earlier
    // test are dropped here.
    Fixture() {
        t.World().SetSceneWarmup(&warmup);
        Probe::Journal().clear();
    }
};

TEST(SceneWarmup, TheOpenSceneGoesOnUntilTheComingOneIsReadyThenItIsReplacedInThatFrame) {
    Fixture f;
    engine::World& world = f.t.World();
    Probe& director = f.t.Director<Probe>();
    const int updatesBefore = director.updates;
    world.LoadScene("Beta Scene");
    f.t.Frame();
    EXPECT_EQ(f.warmup.begun, (std::vector<std::vector<std::string>>{{"Other"}})) << "built at once, handed over";
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(world.CurrentScene(), "Alpha");
        EXPECT_EQ(world.SceneComing(), "Beta Scene");
        EXPECT_TRUE(world.LoadPending());
        f.t.Frame();
    }
    // One frame right after LoadScene and five in the loop make six updates.
    EXPECT_EQ(director.updates, updatesBefore + 6) << "the open scene is still played";
    EXPECT_FALSE(Noted("beta:Awake")) << "nothing of the coming scene runs before it comes";

    f.warmup.ready = true;
    f.t.Frame();
    EXPECT_EQ(world.CurrentScene(), "Beta Scene");
    EXPECT_EQ(world.SceneComing(), "");
    EXPECT_FALSE(world.LoadPending());
    EXPECT_TRUE(Noted("beta:Awake"));
    EXPECT_TRUE(Noted("director:OnDisable"));
    EXPECT_EQ(f.warmup.begun.size(), 1u) << "built once";
}

TEST(SceneWarmup, APictureThatNeverComesHoldsTheSceneBackForTheLongestWarmupOnly) {
    Fixture f;
    engine::World& world = f.t.World();
    world.LoadScene("Beta Scene");
    f.t.Frame();
    const double asked = f.t.Time();
    // The condition looks one frame ahead, so the loop only runs frames that end before the limit;
    // the 1e-6 keeps a frame that lands on the limit out of it despite rounding.
    while (f.t.Time() + SceneTest::kFrame < asked + engine::World::kMaxWarmup - 1e-6) {
        f.t.Frame();
        ASSERT_EQ(world.CurrentScene(), "Alpha") << "at " << f.t.Time() - asked << " s";
    }
    // The first of these may land a rounding error short of the limit, the second is past it.
    f.t.Frame();
    f.t.Frame();
    EXPECT_EQ(world.CurrentScene(), "Beta Scene");
}

TEST(SceneWarmup, TheLastSceneAskedForIsTheOneThatComes) {
    struct Case {
        const char* what;
        std::vector<std::string> loads;  // one LoadScene a frame
        // Expected number of Begin calls. Beta, Alpha, Beta makes three: the first build of Beta
        // is not kept once Alpha has taken its place.
        size_t builds;
        std::string comes;
    };
    const Case cases[] = {
        {"the same scene asked again is not built again", {"Beta Scene", "Beta Scene", "Beta Scene"}, 1, "Beta Scene"},
        {"another scene replaces the coming one", {"Beta Scene", "Alpha"}, 2, "Alpha"},
        {"asked again after another", {"Beta Scene", "Alpha", "Beta Scene"}, 3, "Beta Scene"},
    };
    for (const Case& c : cases) {
        Fixture f;
        engine::World& world = f.t.World();
        for (const std::string& scene : c.loads) {
            world.LoadScene(scene);
            f.t.Frame();
            EXPECT_EQ(world.SceneComing(), scene) << c.what;
        }
        EXPECT_EQ(f.warmup.begun.size(), c.builds) << c.what;
        f.warmup.ready = true;
        f.t.Frame();
        EXPECT_EQ(world.CurrentScene(), c.comes) << c.what;
        EXPECT_EQ(world.SceneComing(), "") << c.what;
    }
}

TEST(SceneWarmup, TheSceneOnItsWayOutTakesNoPressesButThePointerIsFollowed) {
    for (const bool coming : {false, true}) {
        Fixture f;
        engine::World& world = f.t.World();
        Probe& director = f.t.Director<Probe>();
        if (coming) {
            world.LoadScene("Beta Scene");
            f.t.Frame();
        }
        f.t.Press({-3, -3});  // the "Go" button, which counts on the director
        EXPECT_TRUE(world.GetInput().Held()) << coming;
        EXPECT_EQ(world.GetInput().PointerWorld(), (engine::Vec2{-3, -3})) << coming;
        // Only the press itself is withheld while a scene is coming; holding and the pointer's
        // place are still tracked.
        EXPECT_EQ(world.GetInput().PressedThisFrame(), !coming);
        f.t.Release();
        EXPECT_FALSE(world.GetInput().Held()) << coming;
        EXPECT_EQ(director.count, coming ? 0 : 1) << (coming ? "withheld" : "the tap counts when nothing is coming");
    }
}

TEST(SceneWarmup, ASceneOpenedAtOnceDropsTheComingOne) {
    Fixture f;
    engine::World& world = f.t.World();
    world.LoadScene("Beta Scene");
    f.t.Frame();
    world.OpenScene("Alpha");
    // No frame has run since OpenScene, so the coming scene must be dropped within that call.
    EXPECT_EQ(world.SceneComing(), "");
    f.warmup.ready = true;
    for (int i = 0; i < 3; ++i) f.t.Frame();
    EXPECT_EQ(world.CurrentScene(), "Alpha");
    EXPECT_FALSE(Noted("beta:Awake"));
}

}  // namespace
