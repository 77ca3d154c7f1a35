// Every draggable item of every scene file, carried off any edge of the screen, stays whole in
// view and above the banner strip: a child can always see it and take it again.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ads/admob_intilization.h"
#include "engine/box_geometry.h"
#include "engine/camera.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/support/scene_objects.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

using Item = cake_test::SceneObjectRef;

// Objects with a behaviour that drags them.
std::vector<Item> EveryDraggableItem() {
    const char* const dragFamily[] = {"Drag1", "Drag", "Drag_All_Piece_Butter", "Drag_Topping_1", "Drag_Topping_2"};
    return cake_test::SceneObjectsWhere([&](const nlohmann::json& o) {
        for (const auto& b : o.value("behaviours", nlohmann::json::array()))
            for (const char* member : dragFamily)
                if (b.value("class", "") == member) return true;
        return false;
    });
}

class KeptInView : public testing::TestWithParam<Item> {};

}  // namespace

TEST_P(KeptInView, TheWholeItemStaysOnScreenAboveTheBannerStrip) {
    const engine::Vec2 corners[] = {{-30, -30}, {30, -30}, {-30, 30}, {30, 30}, {0, -30}, {-30, 0}};
    for (const engine::Vec2 far : corners) {
        SCOPED_TRACE(testing::Message() << "carried towards " << far.x << ", " << far.y);
        Topping_Cake_Collider::LastItem = {};
        Topping_Main::menu_BarStatic = {};
        AdmobIntilization::_instance = {};
        SceneTest t{nullptr};
        GameManager::Instance().cake = 1;
        t.Open(GetParam().scene);
        t.Advance(0.5f);
        engine::SceneObject& item = t.Get(GetParam().name);
        for (engine::SceneObject* o = &item; o; o = o->Parent()) o->SetActive(true);
        item.RequireTriggerBox().enabled = true;
        // Put where a child finds it, in the middle; nothing else in the way.
        item.SetPosition({0.5f, 0.5f, item.Position().z});
        t.World().ForEachObject([&](engine::SceneObject& o) {
            if (o.Modal() && o.ActiveSelf()) o.SetActive(false);
            if (&o != &item && o.GetButton()) o.GetButton()->enabled = false;
            if (o.GetTriggerBox() && !o.IsWithin(item)) o.GetTriggerBox()->enabled = false;
        });
        t.Frame();
        t.Press({0.5f, 0.5f});
        t.MoveTo(far);
        // Held there a while: some items turn upright as they are taken (the mixing spoon in
        // 0.3 s), and each frame's drag step keeps the item as it stands after the turn before.
        t.Advance(0.5f);
        const engine::TriggerBox& box = item.RequireTriggerBox();
        const engine::Box b = engine::WorldBox(item, box.size, box.offset);
        EXPECT_GE(b.minX, -engine::Camera::kWidth / 2);
        EXPECT_LE(b.maxX, engine::Camera::kWidth / 2);
        EXPECT_LE(b.maxY, engine::Camera::kHeight / 2);
        EXPECT_GE(b.minY, -engine::Camera::kHeight / 2 + 1.0f) << "above the banner strip";
        t.Release();
    }
}

INSTANTIATE_TEST_SUITE_P(EveryScene, KeptInView, testing::ValuesIn(EveryDraggableItem()),
                         [](const testing::TestParamInfo<Item>& info) {
                             return cake_test::CaseName(info.param, info.index);
                         });
