/*
 * Checks how a scroll view lays out its rows, how far it scrolls, and which taps still reach the
 * rows. ListFixture builds a list with a given number of button rows under Content, and each press
 * raises the count of one probe on the list. The tests then drag, tap or turn the wheel and read
 * offset, positions and count.
 */
#include <gtest/gtest.h>

#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// A list 4 units high with rows 1 unit apart; each row is a button that counts on a probe.
struct ListFixture {
    SceneTest t{nullptr, kAssets};
    engine::ObjectHandle list, content;
    std::shared_ptr<Probe> probe =
        std::static_pointer_cast<Probe>(engine::BehaviourRegistry::Instance().Make("Probe"));
    explicit ListFixture(int rows) {
        auto& w = t.World();
        auto l = w.NewObject("List");
        auto& sv = l->AddScrollView();
        sv.size = {4, 4};
        sv.rowHeight = 1;
        auto c = w.NewObject("Content");
        c->SetParent(l.get());
        for (int i = 0; i < rows; ++i) {
            auto row = w.NewObject("Row" + std::to_string(i));
            auto& b = row->AddButton();
            b.behaviourClass = "Probe";
            b.target = "List";
            b.operation = "Count";
            // Rows are 1 apart and buttons 0.9 high, which leaves a gap of 0.1 between neighbours.
            b.size = {4, 0.9f};
            row->SetParent(c.get());
        }
        probe->label = "list";
        l->AddBehaviour(probe);
        list = w.AddToScene(l);
        content = list->FindChild("Content");
        // The rows were given no positions above; the tests read them only after this frame.
        t.Frame();
    }
};
}  // namespace

TEST(ScrollView, RowsAreLaidTopDownAndADragScrollsWithoutPressingARow) {
    ListFixture f(6);
    // The view spans 2 to -2, so Row0 is centred half a row below the top at 1.5, and Row3 three
    // rows lower at -1.5.
    EXPECT_NEAR(f.t.PositionOf("Row0").y, 1.5f, 1e-5);
    EXPECT_NEAR(f.t.PositionOf("Row3").y, -1.5f, 1e-5);
    f.t.Press({0, -1.5f});
    f.t.MoveTo({0, -1.0f});
    // The pointer has now gone from -1.5 to 0.5, which is 2 units and just the most this list can
    // scroll.
    f.t.MoveTo({0, 0.5f});
    f.t.Release();
    EXPECT_NEAR(f.list->GetScrollView()->offset, 2.0f, 1e-5) << "six rows in four units scroll by two at most";
    EXPECT_NEAR(f.t.PositionOf("Row5").y, -1.5f, 1e-5);
    EXPECT_EQ(f.probe->count, 0) << "a drag is not a tap";
    f.t.TapOn("Row4");
    EXPECT_EQ(f.probe->count, 1) << "a tap on a scrolled row presses it";
    // The view ends at 2, so a tap at 2.5 falls above it.
    f.t.TapAt({0, 2.5f});  // Row0, scrolled up out of the view
    EXPECT_EQ(f.probe->count, 1) << "a row scrolled out of sight takes no tap";
}

TEST(ScrollView, TheWheelScrollsAndAShortListDoesNotMove) {
    ListFixture f(2);
    f.t.World().GetInput().PointerMove({0, 0});
    f.t.World().GetInput().Wheel(-3);
    f.t.Frame();
    // Two rows fill 2 of the 4 units, so there is nothing to scroll.
    EXPECT_EQ(f.list->GetScrollView()->offset, 0.0f);
    ListFixture g(10);
    g.t.World().GetInput().PointerMove({0, 0});
    g.t.World().GetInput().Wheel(-2);
    g.t.Frame();
    // Ten rows leave 6 units to scroll, so 1.6 is the wheel's own step of 0.8 per unit and not the
    // limit.
    EXPECT_NEAR(g.list->GetScrollView()->offset, 1.6f, 1e-5);
}
