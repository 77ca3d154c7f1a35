// A child's double tap is one tap: a button busy with its press takes no second press, and
// right after a button fires, a tap near it reaches nothing.
#include <algorithm>

#include <gtest/gtest.h>

#include "engine/press_holds.h"
#include "engine/registry.h"
#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

struct Buttons {
    SceneTest t{nullptr, kAssets};
    std::shared_ptr<Probe> probe =
        std::static_pointer_cast<Probe>(engine::BehaviourRegistry::Instance().Make("Probe"));

    Buttons() {
        Probe::Journal().clear();
        auto o = t.World().NewObject("Director");
        o->AddBehaviour(probe);
        t.World().AddToScene(o);
        Add("Steps_Btn", "Steps", {0, 0});   // half a second of steps
        Add("Count_Btn", "Count", {0, 3});   // a plain operation
        Add("Far_Btn", "Count", {4, 0});
        t.Frame();
    }
    void Add(const std::string& name, const std::string& operation, engine::Vec2 at) {
        auto b = t.World().NewObject(name);
        auto& button = b->AddButton();
        button.behaviourClass = "Probe";
        button.target = "Director";
        button.operation = operation;
        button.size = {1.5f, 1.5f};
        b->SetLocalPosition({at.x, at.y, 0});
        t.World().AddToScene(b);
    }
    int Runs() const {
        const auto& j = Probe::Journal();
        return static_cast<int>(std::count(j.begin(), j.end(), ":step 1"));
    }
};

}  // namespace

TEST(DoubleTap, ASecondTapWhileTheStepsRunDoesNothingUntilTheyEnd) {
    struct Case {
        float gap;  // after the first tap
        int runs;
    };
    for (const Case c : {Case{0.04f, 1}, Case{0.09f, 1}, Case{0.3f, 1}, Case{0.6f, 2}}) {
        SCOPED_TRACE(c.gap);
        Buttons s;
        s.t.TapOn("Steps_Btn");
        s.t.Advance(c.gap);
        s.t.TapOn("Steps_Btn");
        EXPECT_EQ(s.Runs(), c.runs);
    }
}

TEST(DoubleTap, StepsThatSwitchTheirButtonOffLetItGoOnceItIsOnAgain) {
    Buttons s;
    s.t.TapOn("Steps_Btn");
    s.t.Advance(0.1f);
    s.t.Get("Steps_Btn").RequireButton().enabled = false;  // as a scene's steps do
    s.t.Frame();
    s.t.Get("Steps_Btn").RequireButton().enabled = true;   // and a later step again
    s.t.Advance(0.2f);
    s.t.TapOn("Steps_Btn");
    EXPECT_EQ(s.Runs(), 2) << "the first press's steps still run, but they let the button go";
}

TEST(DoubleTap, APlainOperationIsHeldForADoubleTapsTime) {
    Buttons s;
    s.t.TapOn("Count_Btn");
    s.t.Advance(0.04f);
    s.t.TapOn("Count_Btn");
    EXPECT_EQ(s.probe->count, 1);
    s.t.AfterDoubleTap();
    s.t.TapOn("Count_Btn");
    EXPECT_EQ(s.probe->count, 2);
}

// What the first tap uncovered under the finger does not take the second; a tap elsewhere is
// a tap of its own.
TEST(DoubleTap, RightAfterAButtonFiresOnlyTapsNearItAreHeldBack) {
    Buttons s;
    s.Add("Under_Btn", "Steps", {0, 3});
    s.t.Get("Under_Btn").SetActive(false);
    s.t.TapOn("Count_Btn");
    s.t.Get("Count_Btn").SetActive(false);  // a panel closed by it, and what it covered
    s.t.Get("Under_Btn").SetActive(true);
    s.t.TapAt({0.3f, 3.2f});
    s.t.TapOn("Far_Btn");
    EXPECT_EQ(s.Runs(), 0);
    EXPECT_EQ(s.probe->count, 2) << "the first tap and the far one";
    s.t.AfterDoubleTap();
    s.t.TapAt({0.3f, 3.2f});
    EXPECT_EQ(s.Runs(), 1);
}
