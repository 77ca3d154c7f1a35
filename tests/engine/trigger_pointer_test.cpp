/*
 * Builds small scenes of one-unit boxes, moves or switches them, runs frames and checks which
 * pointer and trigger events follow. AddBox gives a box a Probe, and the probes write lines such
 * as "A:Enter B" to one shared journal, which a test reads and empties through Take. The order of
 * the lines is part of what is checked, so leftovers from the setup have to be cleared before the
 * part under test. The camera, frame and input tests at the end read values directly and leave the
 * journal alone.
 */
#include <functional>

#include <gtest/gtest.h>

#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// Follows the pointer while pressed, like a draggable item.
struct Follower : Probe {
    // The base handler still runs, so a Follower records its drags as a plain Probe does. Moving
    // the object takes its trigger box along, which lets it meet other boxes in the middle of a
    // drag.
    void OnPointerDrag() override {
        Probe::OnPointerDrag();
        auto p = GetInput().PointerWorld();
        Object().SetPosition({p.x, p.y, 0});
    }
};

// The object gets its sprite, box and probe before it enters the scene. The sprite order decides
// which of two overlapping boxes the pointer picks, and the label becomes the prefix of the
// probe's journal lines.
engine::ObjectHandle AddBox(SceneTest& t, const std::string& name, engine::Vec3 at, int order,
                            std::shared_ptr<Probe> probe) {
    auto o = t.World().NewObject(name);
    o->SetLocalPosition(at);
    o->AddSprite().order = order;
    o->AddTriggerBox().size = {1, 1};
    probe->label = name;
    o->AddBehaviour(probe);
    return t.World().AddToScene(o);
}

// Returns the events since the last read and empties the journal. The copy is made before the
// clear, and start-up lines are dropped from it; OnDisable lines stay in, so a test that
// deactivates objects must filter those itself.
std::vector<std::string> Take() {
    auto j = Probe::Journal();
    Probe::Journal().clear();
    std::erase_if(j, [](auto& s) { return s.find(":Awake") != std::string::npos ||
                                          s.find(":OnEnable") != std::string::npos ||
                                          s.find(":Start") != std::string::npos; });
    return j;
}
}  // namespace

TEST(Pointer, DownGoesToTheTopmostBoxDragEveryHeldFrameUpOnRelease) {
    SceneTest t{nullptr, kAssets};
    auto lowProbe = std::make_shared<Probe>();
    auto highProbe = std::make_shared<Probe>();
    AddBox(t, "Low", {0, 0, 0}, 1, lowProbe);
    AddBox(t, "High", {0.3f, 0, 0}, 5, highProbe);
    t.Frame();  // their boxes overlap: let those events pass first
    Probe::Journal().clear();
    // The point lies in both boxes: Low spans -0.5 to 0.5 and High -0.2 to 0.8. Order 5 beats
    // order 1, so High alone gets the events.
    t.Press({0.2f, 0});
    t.Frame();
    t.Frame();
    t.Release();
    EXPECT_EQ(Take(), (std::vector<std::string>{"High:Down", "High:Up"}));
    EXPECT_EQ(highProbe->drags, 2) << "a drag in each frame between down and up";
    EXPECT_EQ(lowProbe->drags, 0);
    t.TapAt({5, 5});
    EXPECT_TRUE(Take().empty()) << "nothing under the pointer";
}

TEST(Trigger, EntryWhilePointerIsStillDownReachesBothObjects) {
    SceneTest t{nullptr, kAssets};
    auto item = std::make_shared<Follower>();
    AddBox(t, "Butter", {-3, 0, 0}, 2, item);
    AddBox(t, "Plate", {3, 0, 0}, 1, std::make_shared<Probe>());
    Probe::Journal().clear();
    t.DragTo("Butter", {3, 0}, 0.3f, /*release=*/false);
    EXPECT_EQ(Take(), (std::vector<std::string>{"Butter:Down", "Butter:Enter Plate", "Plate:Enter Butter"}));
    // The button is still held, so the Follower goes back with the pointer and leaves Plate before
    // the release. That is why both exits come ahead of Butter's Up.
    t.MoveTo({-3, 0});
    t.Frame();
    t.Release();
    EXPECT_EQ(Take(), (std::vector<std::string>{"Butter:Exit Plate", "Plate:Exit Butter", "Butter:Up"}));
}

TEST(Trigger, DisabledOrRemovedBoxesTakeNoPartAndPairsEndInTheOrderTheyBegan) {
    SceneTest t{nullptr, kAssets};
    auto a = AddBox(t, "A", {0, 0, 0}, 0, std::make_shared<Probe>());
    auto b = AddBox(t, "B", {5, 0, 0}, 0, std::make_shared<Probe>());
    auto c = AddBox(t, "C", {-5, 0, 0}, 0, std::make_shared<Probe>());
    t.Frame();
    Probe::Journal().clear();
    // B now spans 0.1 to 1.1 and overlaps A by 0.4. C will span -1.1 to -0.1, so it meets A but
    // not B, and no line may name B and C together. A's line comes first although B is the one
    // that moved.
    b->SetPosition({0.6f, 0, 0});
    t.Frame();
    c->SetPosition({-0.6f, 0, 0});
    t.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Enter B", "B:Enter A", "A:Enter C", "C:Enter A"}));
    a->SetPosition({0, 5, 0});  // away from both
    t.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Exit B", "B:Exit A", "A:Exit C", "C:Exit A"}));
    // A is back where B still overlaps it, so its switched-off box is the one thing that keeps
    // that pair from starting. Once it is on again B enters, while C has no box left to meet.
    a->SetPosition({0, 0, 0});
    a->RequireTriggerBox().enabled = false;
    c->RemoveTriggerBox();
    t.Frame();
    EXPECT_TRUE(Take().empty()) << "a switched-off or removed box meets nothing";
    a->RequireTriggerBox().enabled = true;
    t.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Enter B", "B:Enter A"}));
}

// Every way a box stops taking part while it overlaps another ends the pair without a leave
// event on either side; what can come back and still overlaps enters afresh.
TEST(Trigger, ABoxThatStopsTakingPartEndsItsPairsWithoutLeaveEvents) {
    const auto triggerEvents = [] {
        auto j = Take();
        std::erase_if(j, [](auto& s) { return s.find(":OnDisable") != std::string::npos; });
        return j;
    };
    struct Case {
        const char* name;
        std::function<void(SceneTest&, engine::ObjectHandle&)> end;
        std::function<void(SceneTest&, engine::ObjectHandle&)> back;  // empty: it cannot come back
    };
    // The nullptr in the last row makes an empty function, which the loop tests before it calls
    // back. The removed box needs its size set again, since the new one does not come from AddBox.
    const std::vector<Case> cases = {
        {"switched off", [](SceneTest&, engine::ObjectHandle& a) { a->RequireTriggerBox().enabled = false; },
         [](SceneTest&, engine::ObjectHandle& a) { a->RequireTriggerBox().enabled = true; }},
        {"removed", [](SceneTest&, engine::ObjectHandle& a) { a->RemoveTriggerBox(); },
         [](SceneTest&, engine::ObjectHandle& a) { a->AddTriggerBox().size = {1, 1}; }},
        {"object deactivated", [](SceneTest&, engine::ObjectHandle& a) { a->SetActive(false); },
         [](SceneTest&, engine::ObjectHandle& a) { a->SetActive(true); }},
        {"parent deactivated", [](SceneTest&, engine::ObjectHandle& a) { a->Parent()->SetActive(false); },
         [](SceneTest&, engine::ObjectHandle& a) { a->Parent()->SetActive(true); }},
        {"object destroyed", [](SceneTest& t, engine::ObjectHandle& a) { t.World().Destroy(a); }, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneTest t{nullptr, kAssets};
        auto holder = t.World().AddToScene(t.World().NewObject("Holder"));
        auto a = AddBox(t, "A", {0, 0, 0}, 0, std::make_shared<Probe>());
        a->SetParent(holder.Raw());
        auto b = AddBox(t, "B", {0.5f, 0, 0}, 0, std::make_shared<Probe>());
        t.Frame();
        ASSERT_EQ(Take(), (std::vector<std::string>{"A:Enter B", "B:Enter A"}));
        c.end(t, a);
        // Two frames, so that a leave event that came one frame late would show as well.
        t.Frame();
        t.Frame();
        EXPECT_EQ(triggerEvents(), (std::vector<std::string>{})) << "no leave on either side";
        if (!c.back) {
            // Moving B away would bring out a "B:Exit A" if the pair were still remembered.
            b->SetPosition({5, 0, 0});
            t.Frame();
            EXPECT_EQ(triggerEvents(), (std::vector<std::string>{})) << "the pair is gone for good";
            continue;
        }
        c.back(t, a);
        t.Frame();
        EXPECT_EQ(triggerEvents(), (std::vector<std::string>{"A:Enter B", "B:Enter A"})) << "back over B: a new entry";
    }
}

TEST(Trigger, SwitchedOffAndOnBeforeTheTriggerPhaseChangesNothing) {
    SceneTest t{nullptr, kAssets};
    auto a = AddBox(t, "A", {0, 0, 0}, 0, std::make_shared<Probe>());
    AddBox(t, "B", {0.5f, 0, 0}, 0, std::make_shared<Probe>());
    t.Frame();
    Take();
    // No frame runs between the two writes, so the next one finds the box enabled and the pair
    // unbroken. The later exit proves that the pair was kept and not silently dropped.
    a->RequireTriggerBox().enabled = false;
    a->RequireTriggerBox().enabled = true;
    t.Frame();
    EXPECT_TRUE(Take().empty());
    a->SetPosition({5, 0, 0});
    t.Frame();
    EXPECT_EQ(Take(), (std::vector<std::string>{"A:Exit B", "B:Exit A"})) << "still a pair, so it leaves";
}

TEST(Camera, ScreenToWorldFollowsTheLetterboxedViewport) {
    engine::Camera cam;
    int x, y, w, h;
    // The picture keeps a 3:2 shape: 800 high gives 1200 wide, and the 400 left over is split into
    // bars of 200. The corner check below puts 7.5 units in 600 pixels, so a unit is 80 pixels,
    // and screen y runs down while world y runs up.
    engine::Camera::Letterbox(1600, 800, x, y, w, h);
    EXPECT_EQ((std::array{x, y, w, h}), (std::array{200, 0, 1200, 800}));
    cam.SetViewport(x, y, w, h);
    const auto centre = cam.ScreenToWorld({800, 400});
    EXPECT_NEAR(centre.x, 0, 1e-4);
    EXPECT_NEAR(centre.y, 0, 1e-4);
    const auto corner = cam.ScreenToWorld({200, 0});
    EXPECT_NEAR(corner.x, -7.5f, 1e-4);
    EXPECT_NEAR(corner.y, 5.0f, 1e-4);
    const auto back = cam.WorldToScreen({3, -2});
    const auto again = cam.ScreenToWorld(back);
    EXPECT_NEAR(again.x, 3, 1e-4);
    EXPECT_NEAR(again.y, -2, 1e-4);
    EXPECT_EQ(cam.ScreenPointToRay({800, 400}).direction.z, 1.0f);
}

TEST(Frame, ALongFrameIsCappedAndRandomRangesStayInside) {
    SceneTest t{nullptr, kAssets};
    t.World().Step(5.0f);
    EXPECT_FLOAT_EQ(t.World().DeltaTime(), engine::World::kMaxFrame);
    for (int i = 0; i < 200; ++i) {
        // The upper bound is exclusive, so the results can be 3, 4 or 5.
        const int r = t.World().RandomRange(3, 6);
        EXPECT_GE(r, 3);
        EXPECT_LT(r, 6);
    }
}

TEST(Input, BackKeyIsSeenForOneFrame) {
    SceneTest t{nullptr, kAssets};
    t.Back();
    EXPECT_TRUE(t.World().GetInput().BackPressedThisFrame());
    t.Frame();
    EXPECT_FALSE(t.World().GetInput().BackPressedThisFrame());
}
