// The boxes a frame draws again.
#include <gtest/gtest.h>

#include "platform/sdl/damage.h"

namespace {
using platform::sdl::Damage;
using Box = Damage::Box;

TEST(Damage, BoxesAreCutToTheViewMergedWhereTheyOverlapAndFewAtMost) {
    Damage d;
    d.Reset({0, 0, 100, 100});
    d.Add({-10, -10, 20, 20});
    d.Add({200, 0, 10, 10});  // outside the view
    d.Add({50, 50, 0, 10});   // empty
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0], (Box{0, 0, 10, 10}));
    d.Add({60, 60, 10, 10});
    EXPECT_EQ(d.Boxes().size(), 2u) << "apart: two boxes";
    d.Add({5, 5, 60, 10});  // overlaps the first; the union then reaches no other
    d.Add({8, 12, 56, 50});  // overlaps the union and the second: all three become one
    ASSERT_EQ(d.Boxes().size(), 1u);
    EXPECT_EQ(d.Boxes()[0], (Box{0, 0, 70, 70}));
    EXPECT_EQ(d.Area(), 70 * 70);

    d.Reset({0, 0, 1000, 100});
    for (int i = 0; i <= static_cast<int>(Damage::kMaxBoxes); ++i) d.Add({i * 100, 10, 10, 10});
    ASSERT_EQ(d.Boxes().size(), 1u) << "too many boxes become the one around them";
    EXPECT_EQ(d.Boxes()[0], (Box{0, 10, static_cast<int>(Damage::kMaxBoxes) * 100 + 10, 10}));
}

}  // namespace
