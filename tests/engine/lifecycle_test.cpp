/*
 * Loads the Alpha fixture scene and checks the life of its objects, from waking to destruction,
 * along with messages, references, copies, handler errors and sounds. Order is checked through a
 * text journal that the Probe behaviours write to: a test acts, then compares what Take hands
 * back. The journal is shared by the whole process, while each test builds a SceneTest of its own,
 * so a test that compares entries must first drop the old ones. Some effects come at once inside
 * the call, others only when Frame runs, and the tests check on both sides of that line.
 */
#include <gtest/gtest.h>

#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// Copies the journal before clearing it, so each comparison sees only the entries written since
// the last Take.
std::vector<std::string> Take() {
    auto j = Probe::Journal();
    Probe::Journal().clear();
    return j;
}
}  // namespace

TEST(Lifecycle, AwakeForAllThenEnableThenStartBeforeFirstFrame) {
    // This has to come before the scene is built: building it already writes the Awake and
    // OnEnable entries, and leftovers from an earlier test would stand in front of them.
    Probe::Journal().clear();
    SceneTest t{"Alpha", kAssets};
    // The lid starts inactive: it wakes on its first activation, not at load.
    EXPECT_EQ(Take(), (std::vector<std::string>{"director:Awake", "box-a:Awake", "box-b:Awake",
                                                "director:OnEnable", "box-a:OnEnable", "box-b:OnEnable"}));
    // One frame runs both Start and the first Update. Update leaves no journal entry, so it is
    // checked through the counter instead.
    t.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"director:Start", "box-a:Start", "box-b:Start"}));
    EXPECT_EQ(t.Director<Probe>().updates, 1);
    t.Get("Lid").SetActive(true);
    // Both entries are there without a frame in between: SetActive itself wakes and enables the
    // object.
    EXPECT_EQ(Take(), (std::vector<std::string>{"lid:Awake", "lid:OnEnable"}));
    t.Get("Box").SetActive(false);
    // The lid is a child of the box, so it is disabled with its parent, after the parent's own two
    // behaviours.
    EXPECT_EQ(Take(), (std::vector<std::string>{"box-a:OnDisable", "box-b:OnDisable", "lid:OnDisable"}));
    t.Frame();
    EXPECT_EQ(t.Get("Box").GetBehaviour<Probe>()->updates, 1) << "no Update while inactive";
}

TEST(Lifecycle, SceneFieldsAndReferencesAreSet) {
    SceneTest t{"Alpha", kAssets};
    auto& director = t.Director<Probe>();
    EXPECT_EQ(director.label, "director");
    ASSERT_TRUE(director.partner.Alive());
    EXPECT_EQ(director.partner->Name(), "Box");
    EXPECT_EQ(t.Get("Box").Position().x, 1.0f);
    EXPECT_EQ(t.Get("Lid").Position().y, 2.5f) << "child positions are local to the parent";
}

TEST(Lifecycle, SendMessageReachesEveryBehaviourOfTheObject) {
    Probe::Journal().clear();
    SceneTest t{"Alpha", kAssets};
    // Drops the entries of the load, so that the next comparison holds only the Ping lines.
    Take();
    // The result is the number of behaviours that took the message; the box carries two probes.
    EXPECT_EQ(t.Get("Box").SendMessage("Ping"), 2);
    EXPECT_EQ(Take(), (std::vector<std::string>{"box-a:Ping", "box-b:Ping"}));
    EXPECT_EQ(t.Get("Box").SendMessage("CountBy", 4), 2);
    // The cast is unchecked, so every behaviour on the fixture's box has to be a Probe.
    for (auto& b : t.Get("Box").Behaviours()) EXPECT_EQ(static_cast<Probe&>(*b).count, 4);
    // A message nobody takes is no error: it returns 0 and leaves a line in the log.
    EXPECT_EQ(t.Get("Box").SendMessage("Nothing"), 0);
    EXPECT_TRUE(t.log.Contains("message Nothing has no receiver"));
}

TEST(Lifecycle, DestroyTakesEffectAtTheEndOfTheFrameAndHandlesKnowIt) {
    SceneTest t{"Alpha", kAssets};
    engine::ObjectHandle box = t.Find("Box");
    engine::ObjectHandle lid = t.Find("Lid");
    t.World().Destroy(box);
    EXPECT_TRUE(box.Alive()) << "still there until the frame ends";
    t.Frame();
    EXPECT_FALSE(box.Alive());
    EXPECT_FALSE(lid.Alive()) << "children go with their parent";
    EXPECT_FALSE(t.Find("Box"));
    try {
        box->SetActive(true);
        FAIL() << "using a destroyed object must throw";
    } catch (const engine::EngineError& e) {
        // The handle still knows the name of the object it pointed to, which lets the error say
        // what is gone.
        EXPECT_NE(std::string(e.what()).find("\"Box\""), std::string::npos) << e.what();
    }
}

// The line a crash report carries says which of the two went wrong.
TEST(Lifecycle, ABehaviourReferenceSaysWhetherItsObjectWentOrItWasNeverSet) {
    SceneTest t{"Alpha", kAssets};
    // Turns the error into a text to compare. A reference that fails to throw gives "no error",
    // which matches neither expected line.
    const auto failure = [](const engine::Ref<Probe>& ref) {
        try {
            ref.Get();
        } catch (const engine::EngineError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    engine::Ref<Probe> box = t.Get("Box").GetBehaviour<Probe>();
    t.World().Destroy(t.Find("Box"));
    t.Frame();
    EXPECT_EQ(failure(box), "the behaviour on object \"Box\" was destroyed");
    EXPECT_EQ(failure(engine::Ref<Probe>{}), "a behaviour reference that was never set was used");
}

TEST(Lifecycle, CopyKeepsComponentsAndPointsInnerReferencesAtTheCopy) {
    SceneTest t{"Alpha", kAssets};
    auto& director = t.Director<Probe>();
    director.partner = t.Find("Director");  // a reference to itself: the copy must follow
    engine::ObjectHandle copy = t.World().Instantiate(t.Find("Director"), {4, 5, 0}, 30);
    EXPECT_EQ(copy->Position().x, 4.0f);
    EXPECT_EQ(copy->Rotation(), 30.0f);
    auto* probe = copy->GetBehaviour<Probe>();
    ASSERT_NE(probe, nullptr);
    EXPECT_EQ(probe->label, "director");
    // Compares the objects themselves, since the copy and its source could not be told apart by
    // the label.
    EXPECT_EQ(probe->partner.Raw(), copy.Raw());
    auto box = t.World().Instantiate(t.Find("Box"), {0, 0, 0}, 0);
    ASSERT_TRUE(box->HasSprite());
    EXPECT_EQ(box->GetSprite()->order, 3);
    EXPECT_NE(box->FindChild("Lid"), nullptr);
}

TEST(Lifecycle, ExceptionInAHandlerIsLoggedAndEndsOnlyThatHandler) {
    struct Thrower : engine::Behaviour {
        void Update() override { throw std::runtime_error("bad egg"); }
    };
    SceneTest t{"Alpha", kAssets};
    auto obj = t.World().NewObject("Thrower");
    obj->AddBehaviour(std::make_shared<Thrower>());
    t.World().AddToScene(obj);
    t.Frame();
    t.Frame();
    // Two frames give two entries: a handler that threw is called again in the next frame.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 2);
    EXPECT_EQ(t.Director<Probe>().updates, 2) << "other behaviours go on";
    const auto lines = t.log.Lines();
    auto it = std::find_if(lines.begin(), lines.end(), [](auto& l) { return l.level == engine::LogLevel::Exception; });
    EXPECT_EQ(it->text, "bad egg");
    EXPECT_NE(it->stack.find("Update"), std::string::npos);
}

TEST(Lifecycle, AnObjectsSoundStopsWhenItIsDeactivatedDestroyedOrItsSceneGoes) {
    struct Case {
        const char* how;
        std::function<void(SceneTest&)> end;
    };
    const Case cases[] = {
        {"deactivated", [](SceneTest& t) { t.Get("Box").SetActive(false); }},
        {"destroyed", [](SceneTest& t) { t.World().Destroy(t.Find("Box")); }},
        {"scene load", [](SceneTest& t) { t.World().LoadScene("Beta Scene"); }},
    };
    for (const auto& c : cases) {
        SceneTest t{"Alpha", kAssets};
        auto& box = t.Get("Box");
        // The id is copied now because the reference to the box is no longer valid once the object
        // has been destroyed.
        const auto id = box.Id();
        box.PlayAudio();
        ASSERT_EQ(t.audio.NowPlaying(id), "beep");
        c.end(t);
        // Destroy only takes effect when the frame ends, so the sound is checked after it.
        t.Frame();
        EXPECT_FALSE(t.audio.IsPlaying(id)) << c.how;
    }
}
