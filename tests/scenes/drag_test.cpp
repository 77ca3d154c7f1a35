/*
 * Checks how items behave when the pointer picks them up, carries them and lets them go. Each test
 * builds a small inline scene around one item with OpenWithItem, presses inside its box and steps
 * frames, reading positions between steps. Rules common to the three drag classes run as
 * parameterised tests, with a flag for whether the class returns its item on release. The
 * remaining tests cover effects that depend on the item's name, such as shrinking, turning upright
 * or moving another object, and the moment at which a target notices the item.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/registry.h"
#include "scenes/drag/drag.h"
#include "scenes/drag/drag1.h"
#include "scenes/drag/drag_all_piece_butter.h"
#include "shell/game_manager.h"
#include "tests/shell/inline_scene.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;
using engine::Vec3;

// A target that only notes what entered its box and whether the pointer was down then.
class Drop_Target_Probe : public engine::Behaviour {
public:
    static void Describe(engine::BehaviourInfo&) {}
    // Both lists grow together, so the same index in each describes the same entry. The pointer
    // state has to be read here, at the moment of entry, because by the time a test looks it may
    // have changed.
    void OnTriggerEnter(engine::ObjectHandle other) override {
        entered.push_back(other.Name());
        pointerHeld.push_back(GetInput().Held());
    }
    std::vector<std::string> entered;
    std::vector<bool> pointerHeld;
};
// Registration lets the inline scene below create the probe by its class name.
CAKE_REGISTER_BEHAVIOUR(Drop_Target_Probe);

namespace {

// Must match the position written into the inline scene in OpenWithItem, since the tests work out
// every expected place from it.
constexpr Vec3 kStart{1.0f, 0.5f, 0.25f};

// One item of the member under test, named as asked, alone on an empty table.
void OpenWithItem(SceneTest& t, const std::string& member, const std::string& name = "Item",
                  const std::string& extra = "", float scale = 1.0f, float rotation = 0.0f) {
    // The extra text is pasted right after the item inside the objects array, so it has to start
    // with a comma when it is not empty. With its one-unit box at scale 1 the item covers x 0.5 to
    // 1.5 and y 0 to 1, and the tests press inside that area.
    const std::string json = R"({"objects": [
        {"name": ")" + name + R"(", "position": [1.0, 0.5, 0.25], "scale": )" + std::to_string(scale) +
                             R"(, "rotation": )" + std::to_string(rotation) + R"(,
         "sprite": {"art": "biscuit", "order": 5}, "trigger": {"size": [1, 1]},
         "behaviours": [{"class": ")" + member + R"("}]})" + extra + "]}";
    shell_test::OpenInline(t, "Drag_Test", json);
    t.Frame();
}

void ExpectAt(const SceneTest& t, const std::string& name, Vec3 where) {
    const Vec3 p = t.Get(name).Position();
    EXPECT_NEAR(p.x, where.x, 1e-5f) << name;
    EXPECT_NEAR(p.y, where.y, 1e-5f) << name;
    EXPECT_FLOAT_EQ(p.z, where.z) << name;
}

struct ReleaseCase {
    const char* member;
    bool returns;  // jumps back to where it was picked up
};

class EveryMember : public testing::TestWithParam<ReleaseCase> {};

}  // namespace

// The distance between finger and centre must be kept, so the item may not jump to the pointer.
// After the first of five steps the pointer is at (0.75, 0.5) and the item at (0.45, 0.8), still
// 0.3 to the left of it and 0.3 above.
TEST_P(EveryMember, FollowsAnOffCentreGrabByExactlyThePointerTravelKeepingItsZ) {
    SceneTest t{nullptr};
    OpenWithItem(t, GetParam().member);
    const Vec2 grab{1.3f, 0.2f};  // right of and below the centre
    t.Press(grab);
    const Vec2 travel{-2.75f, 1.5f};
    for (int i = 1; i <= 5; ++i) {
        t.MoveTo({grab.x + travel.x * i / 5, grab.y + travel.y * i / 5});
        ExpectAt(t, "Item", {kStart.x + travel.x * i / 5, kStart.y + travel.y * i / 5, kStart.z});
    }
}

TEST_P(EveryMember, ReleaseReturnsTheItemInTheSameFrameOrLeavesItWhereItIs) {
    const ReleaseCase c = GetParam();
    // Zero travel covers a plain tap, where returning and staying look the same. With (3, -2) the
    // two differ: back at (1, 0.5) or left at (4, -1.5).
    for (const Vec2 travel : {Vec2{0, 0}, Vec2{3.0f, -2.0f}}) {
        SceneTest t{nullptr};
        OpenWithItem(t, c.member);
        t.Press({1.2f, 0.6f});
        t.MoveTo({1.2f + travel.x, 0.6f + travel.y});
        t.Release();  // one frame: the release is delivered in it
        const Vec3 let_go{kStart.x + travel.x, kStart.y + travel.y, kStart.z};
        ExpectAt(t, "Item", c.returns ? kStart : let_go);
        // A second look after one second catches any movement that would start late or run on
        // after the release.
        t.Advance(1.0f);
        ExpectAt(t, "Item", c.returns ? kStart : let_go);
        if (c.returns) {
            const Vec3 old = GameManager::Instance().is_old_position;
            EXPECT_EQ(old, t.Get("Item").Position()) << "the press remembered the start";
        }
    }
}

TEST_P(EveryMember, MoveHookFiresAfterEveryDragStepUpHookOnReleaseDownHookNever) {
    SceneTest t{nullptr};
    OpenWithItem(t, GetParam().member);
    // The hooks belong to the common base class, so one cast serves all three members. The item
    // has a single behaviour in the inline scene, hence index 0.
    auto* item = dynamic_cast<DraggableItem*>(t.Get("Item").Behaviours().at(0).get());
    ASSERT_NE(item, nullptr);
    int down = 0, moves = 0, ups = 0;
    Vec3 seenAtMove;
    item->ActionDownEvent.Subscribe([&] { ++down; });
    item->ActionMoveEvent.Subscribe([&] {
        ++moves;
        // The position is taken inside the hook and compared after the step, which shows that the
        // item has already moved when the hook runs.
        seenAtMove = t.Get("Item").Position();
    });
    item->ActionUpEvent.Subscribe([&] { ++ups; });
    t.Press({1, 0.5f});
    EXPECT_EQ(moves, 0) << "the press frame is not a drag step";
    t.MoveTo({2, 1});
    EXPECT_EQ(moves, 1);
    ExpectAt(t, "Item", seenAtMove);
    t.Frame();  // held still: still a drag step
    EXPECT_EQ(moves, 2);
    t.Release();
    t.Advance(0.2f);
    // The frame of the release adds no drag step, so the number of moves stays at 2.
    EXPECT_EQ(moves, 2);
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(down, 0);
}

INSTANTIATE_TEST_SUITE_P(Drag, EveryMember,
                         testing::Values(ReleaseCase{"Drag1", true}, ReleaseCase{"Drag_All_Piece_Butter", true},
                                         ReleaseCase{"Drag", false}),
                         [](const auto& info) { return std::string(info.param.member); });

TEST(DragAllPieceButter, ShrinksToFourTenthsWhileCarriedAndGrowsBackToOneAtItsStart) {
    SceneTest t{nullptr};
    OpenWithItem(t, "Drag_All_Piece_Butter", "Butter_Piece", "", 0.8f);
    t.Press({1, 0.5f});
    t.Advance(0.15f);
    const Vec3 halfway = t.Get("Butter_Piece").LocalScale();
    EXPECT_GT(halfway.x, 0.4f);
    EXPECT_LT(halfway.x, 0.8f);
    t.MoveTo({-2, -1});
    t.Advance(0.15f);
    EXPECT_EQ(t.Get("Butter_Piece").LocalScale(), (Vec3{0.4f, 0.4f, 0.8f})) << "x and y only, in 0.3 s";
    t.Release();
    // The position snaps back in the release frame while the size still needs 0.3 s, so the two
    // are checked at different times.
    ExpectAt(t, "Butter_Piece", kStart);
    t.Advance(0.3f);
    EXPECT_EQ(t.Get("Butter_Piece").LocalScale(), (Vec3{1, 1, 0.8f})) << "full size, not the scene's 0.8";
    ExpectAt(t, "Butter_Piece", kStart);
}

struct SpoonCase {
    const char* name;
    float turn;  // seconds to stand upright; 0: does not turn
};

class DragSpoon : public testing::TestWithParam<SpoonCase> {};

// The item's name decides whether it turns and how fast, and a name without a rule keeps its 35
// degrees. It is pressed at its centre and taken to (-3, -2), a travel of (-4, -2.5), and stays
// there when let go.
TEST_P(DragSpoon, TurnsUprightWhenPressedAndStaysWhereItIsLetGo) {
    const SpoonCase c = GetParam();
    SceneTest t{nullptr};
    OpenWithItem(t, "Drag", c.name, "", 1.0f, 35.0f);
    t.Press({1, 0.5f});
    if (c.turn > 0) {
        t.Advance(c.turn / 2);
        EXPECT_GT(t.Get(c.name).LocalRotation(), 1.0f);
        EXPECT_LT(t.Get(c.name).LocalRotation(), 34.0f) << "linear, so about halfway";
        t.Advance(c.turn / 2);
        EXPECT_FLOAT_EQ(t.Get(c.name).LocalRotation(), 0.0f);
    } else {
        t.Advance(1.0f);
        EXPECT_FLOAT_EQ(t.Get(c.name).LocalRotation(), 35.0f);
    }
    t.MoveTo({-3, -2});
    t.Release();
    t.Advance(0.5f);
    ExpectAt(t, c.name, {kStart.x - 4, kStart.y - 2.5f, kStart.z});
}

INSTANTIATE_TEST_SUITE_P(Drag, DragSpoon,
                         testing::Values(SpoonCase{"Biscuit_Spoon", 0.7f}, SpoonCase{"Spoon_Mixing_Crush", 0.3f},
                                         SpoonCase{"Other_Spoon", 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// The holder stands at (3, 2), so local and world heights differ and a slide in world space would
// end at the wrong local y. Halfway through, the cut top should be near 1 + (-9.46 - 1) / 2 =
// -4.23.
TEST(Drag1, PressingTheFlourBoxSlidesItsCutTopDownOnEveryPress) {
    SceneTest t{nullptr};
    OpenWithItem(t, "Drag1", "Flour_Box", R"(,
        {"name": "Flour_Holder", "position": [3, 2], "children": [
            {"name": "Flour_Box_cut", "position": [0.5, 1.0, 0.1], "sprite": {"art": "flour_box", "order": 6}}]})");
    t.Press({1, 0.5f});
    t.Advance(2.25f);
    EXPECT_NEAR(t.Get("Flour_Box_cut").LocalPosition().y, 1.0f + (-9.46f - 1.0f) / 2, 0.05f) << "linear over 4.5 s";
    // Letting go halfway must not stop the slide: it still reaches its end after the full 4.5 s.
    t.Release();
    t.Advance(2.25f);
    EXPECT_EQ(t.Get("Flour_Box_cut").LocalPosition(), (Vec3{0.5f, -9.46f, 0.1f})) << "local y only";
    // A second press starts another such tween, from where the cut top is now.
    t.Get("Flour_Box_cut").SetLocalPosition({0.5f, 1.0f, 0.1f});
    t.Press({1, 0.5f});
    t.Advance(4.5f);
    EXPECT_FLOAT_EQ(t.Get("Flour_Box_cut").LocalPosition().y, -9.46f);
}

TEST(Drag1, ATargetReactsWhileThePointerIsStillDownAndTheReleaseStillReturnsTheItem) {
    SceneTest t{nullptr};
    OpenWithItem(t, "Drag1", "Item", R"(,
        {"name": "Target", "position": [-3, 0.5], "trigger": {"size": [1, 1]},
         "behaviours": [{"class": "Drop_Target_Probe"}]})");
    auto& target = t.Get("Target").RequireBehaviour<Drop_Target_Probe>();
    // The last argument keeps the pointer down at the end of the drag, so the entry is seen before
    // any release.
    t.DragTo("Item", {-2.0f, 0.5f}, 0.3f, false);
    ASSERT_EQ(target.entered, std::vector<std::string>{"Item"});
    EXPECT_TRUE(target.pointerHeld[0]);
    t.Release();
    ExpectAt(t, "Item", kStart);
}
