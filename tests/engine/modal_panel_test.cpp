// A modal panel blocks what lies under it: presses, picks, drags and the wheel reach only
// what is inside the topmost panel that is up.
#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/registry.h"
#include "tests/engine/probe.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {
const std::string kAssets = CAKE_TEST_FIXTURES "/engine_assets";

// A toy box and a list under two panels, the second nested in the first with its own button.
struct Stage {
    SceneTest t{nullptr, kAssets};
    // Made through the registry like a scene's behaviour, but kept here so that the tests can read
    // its counters directly.
    std::shared_ptr<Probe> toy =
        std::static_pointer_cast<Probe>(engine::BehaviourRegistry::Instance().Make("Probe"));
    engine::ObjectHandle panel, inner, list;

    Stage() {
        auto& w = t.World();
        auto o = w.NewObject("Toy");
        o->AddSprite().order = 5;
        // Centred on the origin and one unit wide, this box is what presses and picks at {0, 0}
        // hit.
        o->AddTriggerBox().size = {1, 1};
        toy->label = "Toy";
        o->AddBehaviour(toy);
        w.AddToScene(o);
        auto l = w.NewObject("List");
        auto& sv = l->AddScrollView();
        sv.size = {4, 2};
        sv.rowHeight = 1;
        l->SetLocalPosition({3, 3, 0});
        auto content = w.NewObject("Content");
        content->SetParent(l.get());
        // Six rows of height 1 in a view 2 high leave 4 units to scroll, so an offset that stays 0
        // means the wheel was held back.
        for (int i = 0; i < 6; ++i) w.NewObject("Row" + std::to_string(i))->SetParent(content.get());
        list = w.AddToScene(l);
        panel = AddPanel("Panel", nullptr, 400);
        inner = AddPanel("Inner", &*panel, 410);
        t.Frame();
    }
    // Builds a panel that is switched off and holds one card with a button. A nested panel joins
    // the scene through its parent, so only one without a parent goes through AddToScene.
    engine::ObjectHandle AddPanel(const std::string& name, engine::SceneObject* parent, int order) {
        auto p = t.World().NewObject(name);
        p->SetModal(true);
        p->SetActive(false);
        auto card = t.World().NewObject(name + "_Card");
        card->AddSprite().order = order;
        auto& b = card->AddButton();
        // Every card's button counts on the same toy, so toy->count is the number of presses that
        // got through, whichever panel took them.
        b.behaviourClass = "Probe";
        b.target = "Toy";
        b.operation = "Count";
        b.size = {1, 1};
        // The same place in both panels, so the two cards lie exactly on top of each other.
        card->SetLocalPosition({-3, -3, 0});
        card->SetParent(p.get());
        if (parent) {
            p->SetParent(parent);
            return engine::ObjectHandle(p);
        }
        return t.World().AddToScene(p);
    }
};
}  // namespace

TEST(ModalPanel, HoldsTapsDragsPicksAndTheWheelMeantForWhatLiesUnderIt) {
    Stage s;
    s.panel->SetActive(true);
    s.t.TapAt({0, 0});
    EXPECT_EQ(s.toy->drags, 0);
    EXPECT_FALSE(s.t.World().Raycast({{0, 0, -10}, {0, 0, 1}})) << "a pick sees nothing under the panel";
    // The pointer is moved over the list first, so that the wheel is meant for it.
    s.t.World().GetInput().PointerMove({3, 3});
    s.t.World().GetInput().Wheel(-2);
    s.t.Frame();
    EXPECT_EQ(s.list->GetScrollView()->offset, 0.0f) << "the list under the panel does not scroll";
    s.t.TapAt({-3, -3});
    EXPECT_EQ(s.toy->count, 1) << "the panel's own button works";

    s.panel->SetActive(false);
    // The same ray now hits, which shows that the earlier miss came from the panel and not from
    // poor aim.
    EXPECT_TRUE(s.t.World().Raycast({{0, 0, -10}, {0, 0, 1}})) << "closed, the toy is there again";
}

TEST(ModalPanel, ANestedPanelTakesOverAndAHeldDragStopsWhenAPanelComesUp) {
    Stage s;
    s.t.Press({0, 0});
    s.t.MoveTo({0.5f, 0});
    s.t.Frame();
    // Proves that the drag was running; without this, the unchanged count further down would prove
    // nothing.
    EXPECT_GT(s.toy->drags, 0);
    s.panel->SetActive(true);
    const int before = s.toy->drags;
    s.t.MoveTo({1.5f, 0});
    s.t.Frame();
    EXPECT_EQ(s.toy->drags, before) << "no more drags once the panel is up";
    // Ends the held press, so that the taps below start afresh.
    s.t.Release();
    s.t.Frame();

    s.inner->SetActive(true);
    s.t.TapAt({-3, -3});  // both cards are there; the inner panel is on top
    // One tap over two cards counts once: the outer panel is still up, but its button does not
    // fire as well.
    EXPECT_EQ(s.toy->count, 1);
    s.inner->SetActive(false);
    // A tap near a button that has just fired is held back for a moment; without this wait the
    // next tap would be lost and the count would stay 1.
    s.t.AfterDoubleTap();
    s.t.TapAt({-3, -3});
    EXPECT_EQ(s.toy->count, 2) << "the outer panel's button, once the inner one is gone";
}
