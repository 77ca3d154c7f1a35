// Every next thing a child must tap or take has the same hint: a white hand whose fingertip
// rests on it, drawn over it. A glow or an arrow alone is missed by a child who cannot read.
#include <cmath>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "tests/support/scene_test.h"

using cake_test::SceneTest;

namespace {

// The fingertip is at the top of the hand's picture.
constexpr engine::Vec3 kTipInTheHand{-0.12f, 0.72f, 0};

struct HintCase {
    const char* scene;
    const char* hint;
    const char* target;
    float reach;  // how far from the target's centre the fingertip may rest
    // The target's parent brought to where the scene's steps put it, when the hint is static.
    std::optional<std::pair<const char*, engine::Vec2>> placed = {};
};

void PrintTo(const HintCase& c, std::ostream* os) { *os << c.scene << ": " << c.hint; }

class NextActionHint : public testing::TestWithParam<HintCase> {};

TEST_P(NextActionHint, IsAHandWhoseFingertipRestsOnTheNextThing) {
    const HintCase& c = GetParam();
    SceneTest t{c.scene};
    if (c.placed) {
        engine::SceneObject& moved = t.Get(c.placed->first);
        moved.SetLocalPosition({c.placed->second.x, c.placed->second.y, moved.LocalPosition().z});
    }
    const engine::SceneObject& hint = t.Get(c.hint);
    const engine::SceneObject& target = t.Get(c.target);
    ASSERT_TRUE(hint.HasSprite());
    EXPECT_EQ(hint.RequireSprite().art, "hand_pointer");
    if (target.HasSprite()) {
        EXPECT_GT(hint.RequireSprite().order, target.RequireSprite().order) << "drawn over it";
    }
    const engine::Vec3 tip = hint.LocalToWorld(kTipInTheHand);
    const engine::Vec3 at = target.Position();
    EXPECT_LE(std::hypot(tip.x - at.x, tip.y - at.y), c.reach) << "fingertip at " << tip.x << ", " << tip.y;
    EXPECT_NEAR(hint.WorldScale().x, 1.0f, 0.05f) << "the same size as every other hand";
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, NextActionHint,
    testing::Values(HintCase{"Biscuit_Crush_Scene_1", "Good_Btn_Hint", "Good_Btn", 1.1f},
                    HintCase{"Butter_Slice_Scene_2", "Good_Btn_Hint", "Good_Btn", 1.1f},
                    HintCase{"Butter_Slice_Scene_2", "Knife_3_Hint", "Knife_3", 1.1f},
                    HintCase{"Butter_Crush_Mixing_Scene_3", "Good_Btn_Hint", "Good_Btn", 1.1f},
                    HintCase{"Butter_All_Mixing_Scene_4", "Good_Btn_Hint", "Good_Btn", 1.1f},
                    HintCase{"Butter_All_Mixing_Scene_4", "Indicator_Vanilla_Cap", "Vanilla_Bottle_Cap", 0.6f,
                             std::pair{"Vanilla_Bottle", engine::Vec2{5.77f, -1.42f}}},
                    HintCase{"Butter_All_Mixing_Scene_4", "Indicator_Vanilla_Cap", "Juice_Bottle_Cap", 0.6f,
                             std::pair{"Juice_Bottle", engine::Vec2{5.77f, -1.42f}}},
                    HintCase{"Baking_Scene", "Good_Btn_Hint", "Good_Btn", 1.1f},
                    HintCase{"Toping_Scene 1", "Next_Btn_Hint", "Next_Btn", 1.2f},
                    HintCase{"Toping_Scene 1", "Next_Btn_2_Hint", "Next_Btn_2", 1.2f},
                    HintCase{"Mini_Game_Scene", "Next_Btn_Hint", "Next_Btn", 1.2f}));

}  // namespace
