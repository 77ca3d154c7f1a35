// The decorating kitchen on its real scene file: the chosen cake, the menu pages, toppings put
// on the cake and edited there, the next button, restarting.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/box_geometry.h"
#include "scenes/topping/drag_topping_1.h"
#include "scenes/topping/topping_cake_collider.h"
#include "scenes/topping/topping_main.h"
#include "shell/game_manager.h"
#include "tests/support/counting_banner.h"
#include "tests/support/scene_test.h"

using cake_test::SceneTest;
using engine::Vec2;

namespace {

// Tray slots in world coordinates while their page is in view.
constexpr Vec2 kSlot1{5.0f, 3.6f}, kSlot2{6.5f, 3.6f};
// Points on the cake's top, and one well off the cake.
constexpr Vec2 kOnCake{-0.8f, -1.2f}, kOnCake2{1.0f, -1.5f}, kOffCake{-5.0f, 2.0f};
// Tests read resting positions after this wait, so it must outlast a page slide; a shorter value
// would catch pages between 0 and 15.
constexpr float kPageTime = 1.6f;

// One row describes a cake choice and what the scene must show for it. Each ToppingKinds test runs
// once per row, so an expectation that differs between cakes belongs here rather than in a test
// body.
struct CakeKind {
    // Becomes the suffix of the test name, so it must be unique and hold only letters, digits or
    // underscores.
    const char* what;
    int cake;
    // Also used to reach the sprite object: with "_Sprite" added, "Round_Cake" gives
    // "Round_Cake_Sprite". It must match the scene's object name exactly.
    const char* shown;
    const char* right;  // the arrows of this kind
    const char* left;
    const char* otherRight;  // the arrows of the other kind
    const char* otherLeft;
    // Tray pages this kind can reach. The director's counter `right` starts at 0, so the last page
    // is pages - 1: 3 for the round cake, 2 for the others.
    int pages;
};

const CakeKind kKinds[] = {
    {"Round", 1, "Round_Cake", "Right_btn_round_cake", "Left_btn_round_cake", "Right_btn_other_cake",
     "Left_btn_other_cake", 4},
    {"Square", 2, "Square_Cake", "Right_btn_other_cake", "Left_btn_other_cake", "Right_btn_round_cake",
     "Left_btn_round_cake", 3},
    {"Star", 3, "Star_Cake", "Right_btn_other_cake", "Left_btn_other_cake", "Right_btn_round_cake",
     "Left_btn_round_cake", 3},
};

// Class-wide values outlive a scene; each test starts from a fresh launch's.
void ResetClassWide() {
    // Dropping these references matters because the objects they point at belong to a scene that
    // is being replaced or torn down. GameManager.cake is left alone here; the constructor sets it
    // right after this call.
    Topping_Cake_Collider::LastItem = {};
    Topping_Main::menu_BarStatic = {};
    AdmobIntilization::bannerView.reset();
    AdmobIntilization::_instance = {};
    auto& gm = GameManager::Instance();
    gm.cone = 0;
    gm.voice = 0;
}

// A running kitchen for one test. The constructor's order counts: clear the shared values, choose
// the cake, install the banner, and only then open the scene, which reads the choice and hides the
// banner as it opens.
struct Topping : SceneTest {
    explicit Topping(int cake = 1) : SceneTest(nullptr) {
        ResetClassWide();
        GameManager::Instance().cake = cake;
        // Installed before Open, or the hide made during opening would go uncounted and the tests
        // that expect `hidden` to be 1 would fail.
        banner = cake_test::InstallCountingBanner(*this);
        Open("Toping_Scene 1");
        Frame();
    }
    // The destructor body runs before the members and the base are destroyed, so the class-wide
    // references are cleared while the fixture is still whole.
    ~Topping() { ResetClassWide(); }

    // Looked up on each call instead of being kept, because a reload replaces the scene and a
    // stored reference would point at the old director.
    Topping_Main& Main() { return Director<Topping_Main>(); }
    // Presses at `from`, carries to `to` over a few frames, and lets go unless told not to.
    void Carry(Vec2 from, Vec2 to, bool release = true) {
        // Moves in eight equal steps so that the drag passes through the points between, as a
        // finger does. From kSlot1 to kOnCake each step is -0.725 in x and -0.6 in y, and the
        // eighth ends on `to`. With `release` false the press stays down, and the caller has to
        // finish it with MoveTo and Release.
        Press(from);
        for (int i = 1; i <= 8; ++i) MoveTo({from.x + (to.x - from.x) * i / 8, from.y + (to.y - from.y) * i / 8});
        if (release) Release();
    }
    // Children come in the cake position's own order, and destroyed ones that are still listed are
    // skipped. The pointers don't own anything, so they are good only until the topping is thrown
    // away or the scene reloads.
    std::vector<engine::SceneObject*> OnCake() const {
        std::vector<engine::SceneObject*> out;
        for (auto& c : Get("Cake_Position").Children())
            if (!c->Destroyed()) out.push_back(c.get());
        return out;
    }
    // Objects of that name that lie in a tray (under a menu page).
    int InTray(const std::string& name) const {
        // Counts by direct parent, so a topping in the hand still counts as long as it has not
        // been moved from its page to the cake. The rfind call with position 0 is a prefix test.
        int n = 0;
        // The cast is needed because this helper is const while World() is called on a mutable
        // fixture; the callback only counts and changes nothing.
        const_cast<Topping*>(this)->World().ForEachObject([&](engine::SceneObject& o) {
            if (o.Name() == name && !o.Destroyed() && o.Parent() && o.Parent()->Name().rfind("Rank_Right_", 0) == 0) ++n;
        });
        return n;
    }
    bool Active(const std::string& name) const { return Get(name).ActiveSelf(); }
    bool EditBarShown() const { return Active("Menu_Bar"); }
    float X(const std::string& name) const { return Get(name).Position().x; }
    // Uses at(), so a test that asks for a topping that never landed gets std::out_of_range
    // instead of undefined behaviour. The index shifts down when an earlier topping is removed.
    engine::SceneObject& Placed(size_t i) const { return *OnCake().at(i); }
    int Order(const engine::SceneObject& o) const { return o.RequireSprite().order; }

    std::shared_ptr<cake_test::CountingBanner> banner;
};

std::string KindName(const testing::TestParamInfo<CakeKind>& info) { return info.param.what; }

// Holds nothing, because the cake must be known when Topping is constructed; each test builds its
// own from the parameter.
class ToppingKinds : public testing::TestWithParam<CakeKind> {};

}  // namespace

TEST_P(ToppingKinds, OpensWithTheChosenCakeItsArrowsAndTheBannerHidden) {
    const CakeKind k = GetParam();
    Topping t(k.cake);
    for (const char* cake : {"Round_Cake", "Square_Cake", "Star_Cake"})
        EXPECT_EQ(t.Active(cake), std::string(cake) == k.shown) << cake;
    EXPECT_TRUE(t.Active(k.right));
    EXPECT_FALSE(t.Active(k.left));
    EXPECT_FALSE(t.Active(k.otherRight));
    EXPECT_FALSE(t.Active(k.otherLeft));
    // Compares the raw pointers, so it proves that the static reference names this scene's own
    // edit bar and not one left from an earlier scene.
    EXPECT_EQ(Topping_Main::menu_BarStatic.Raw(), t.Find("Menu_Bar").Raw());
    EXPECT_FALSE(t.EditBarShown());
    EXPECT_EQ(t.banner->hidden, 1);
    EXPECT_EQ(t.banner->shown, 0);
    EXPECT_EQ(t.Main().right, 0);
    EXPECT_EQ(t.X("Rank_Right_1"), 0.0f);
    for (const char* page : {"Rank_Right_2", "Rank_Right_3", "Rank_Right_4"}) EXPECT_GT(std::fabs(t.X(page)), 7.5f);
    EXPECT_LT(t.X("Next_Btn"), -7.5f) << "out of view";
}

// Forward to the last page and back again, one arrow tap at a time.
TEST_P(ToppingKinds, PagesFollowTheArrowsAndTheNextButtonStaysOnceIn) {
    const CakeKind k = GetParam();
    Topping t(k.cake);
    auto page = [](int i) { return "Rank_Right_" + std::to_string(i); };
    // `right` is the counter's value after the tap. For the round cake the first pass sends page 1
    // out and brings page 2 in; the third and last brings in page 4, switches the forward arrow
    // off and lets the next button in.
    for (int right = 1; right < k.pages; ++right) {
        t.TapOn(k.right);
        t.Advance(kPageTime);
        EXPECT_EQ(t.Main().right, right);
        EXPECT_FLOAT_EQ(t.X(page(right)), 15.0f) << "page " << right << " out to the right";
        EXPECT_FLOAT_EQ(t.X(page(right + 1)), 0.0f) << "page " << right + 1 << " in view";
        EXPECT_TRUE(t.Active(k.left));
        EXPECT_EQ(t.Active(k.right), right < k.pages - 1);
        EXPECT_EQ(t.X("Next_Btn") > -7.5f, right == k.pages - 1) << "after page " << right;
    }
    EXPECT_NEAR(t.X("Next_Btn"), -3.91f, 1e-4f);
    EXPECT_NEAR(t.Get("Next_Btn").Position().y, -1.01f, 1e-4f);
    // Begins one below the last counter value and undoes the turns. For the round cake the first
    // pass has right = 2: page 3 returns to 0 and page 4 goes to -15, the side it came from.
    for (int right = k.pages - 2; right >= 0; --right) {
        t.TapOn(k.left);
        t.Advance(kPageTime);
        EXPECT_EQ(t.Main().right, right);
        EXPECT_FLOAT_EQ(t.X(page(right + 1)), 0.0f);
        EXPECT_FLOAT_EQ(t.X(page(right + 2)), -15.0f);
        EXPECT_TRUE(t.Active(k.right));
        EXPECT_EQ(t.Active(k.left), right > 0);
        EXPECT_NEAR(t.X("Next_Btn"), -3.91f, 1e-4f) << "going back leaves it in view";
    }
    // Pages going out to the left slide past the cake: nothing of theirs lands on it.
    EXPECT_TRUE(t.OnCake().empty());
    EXPECT_FALSE(t.EditBarShown());
}

// A child's double tap turns one page; two pages never lie on top of each other.
TEST_P(ToppingKinds, TwoQuickPressesTurnOnePage) {
    const CakeKind k = GetParam();
    Topping t(k.cake);
    t.TapOn(k.right);
    // No time passes on purpose between the two taps, so the second arrives while the first slide
    // is still under way and must be ignored.
    t.TapOn(k.right);
    t.Advance(kPageTime);
    EXPECT_EQ(t.Main().right, 1);
    EXPECT_FLOAT_EQ(t.X("Rank_Right_1"), 15.0f);
    EXPECT_FLOAT_EQ(t.X("Rank_Right_2"), 0.0f);
    EXPECT_GT(t.X("Rank_Right_3"), 14.0f) << "the third page stays out";
    EXPECT_TRUE(t.Active(k.left));
    EXPECT_TRUE(t.Active(k.right));
    t.TapOn(k.right);
    t.Advance(kPageTime);
    EXPECT_EQ(t.Main().right, 2) << "a later tap turns the next page";
    EXPECT_FLOAT_EQ(t.X("Rank_Right_3"), 0.0f);
}

TEST_P(ToppingKinds, APressPastEitherEndMovesNothing) {
    const CakeKind k = GetParam();
    Topping t(k.cake);
    const std::string suffix = k.cake == 1 ? "" : "_other";
    // The messages go straight to the director because the arrow for the direction under test is
    // switched off at that end and could not be tapped.
    auto& director = t.Get("Back_Ground_Topping");
    director.SendMessage("Left_Btn_Rank" + suffix);
    t.Advance(kPageTime);
    // The counter itself still steps past the end; what stays put is the pages and the arrows.
    EXPECT_EQ(t.Main().right, -1);
    EXPECT_EQ(t.X("Rank_Right_1"), 0.0f);
    EXPECT_GT(t.X("Rank_Right_2"), 7.5f);
    EXPECT_TRUE(t.Active(k.right));
    EXPECT_FALSE(t.Active(k.left));

    // Sets only the counter, without paging, so page 1 is still the one in view and the next
    // button is still outside. That is why the checks below compare with the present positions
    // instead of the last page's.
    t.Main().right = k.pages - 1;
    const float next = t.X("Next_Btn");
    director.SendMessage("Right_Btn_Rank" + suffix);
    t.Advance(kPageTime);
    EXPECT_EQ(t.Main().right, k.pages);
    EXPECT_EQ(t.X("Rank_Right_1"), 0.0f);
    EXPECT_EQ(t.X("Next_Btn"), next);
    EXPECT_TRUE(t.Active(k.right));
}

TEST_P(ToppingKinds, EveryArrowAndTheCloseButtonHideTheEditBar) {
    const CakeKind k = GetParam();
    const std::string suffix = k.cake == 1 ? "" : "_other";
    for (std::string op : {"Right_Btn_Rank" + suffix, "Left_Btn_Rank" + suffix, std::string("Croos_Menu_Btn")}) {
        // A new kitchen for each message, so that a hide still pending or a counter already moved
        // can't affect the next one.
        Topping t(k.cake);
        // Shown directly, since no topping has been placed that would bring the bar up.
        t.Get("Menu_Bar").SetActive(true);
        t.Get("Back_Ground_Topping").SendMessage(op);
        t.Frame();
        EXPECT_TRUE(t.EditBarShown()) << op << ": not before 0.1 s";
        t.Advance(0.1f);
        EXPECT_FALSE(t.EditBarShown()) << op;
    }
}

// Gives names such as Topping/ToppingKinds.TwoQuickPressesTurnOnePage/Square, which can be used to
// filter for one cake.
INSTANTIATE_TEST_SUITE_P(Topping, ToppingKinds, testing::ValuesIn(kKinds), KindName);

TEST(Topping, TheCloseButtonOfTheEditBarHidesIt) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    ASSERT_TRUE(t.EditBarShown());
    t.TapOn("Cross_Btn");
    t.Advance(0.1f);
    EXPECT_FALSE(t.EditBarShown());
}

TEST(Topping, ALayerButtonLeavesExactlyThatLayerOn) {
    Topping t;
    // Three turns bring the fourth page into view before a layer button is tapped, which is why
    // this test uses the round cake, the only kind with four pages.
    for (int i = 0; i < 3; ++i) {
        t.TapOn("Right_btn_round_cake");
        t.Advance(kPageTime);
    }
    t.audio.Clear();
    t.TapOn("Layer_Btn_3");
    t.Advance(0.1f);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t.Active("Round_Cake_Layer_" + std::to_string(i)), i == 3) << i;
    EXPECT_EQ(t.audio.NowPlaying(t.Get("Layer_Sound").Id()), "layer_swap");
}

TEST(Topping, AToppingLetGoOffTheCakeIsThrownAwayAndTheTrayIsFullAgain) {
    Topping t;
    const engine::Vec3 slot = t.Get("Topping_Strawberry").LocalPosition();
    // Stops with the topping held above the cake, so the tray can be counted in mid-drag: the copy
    // is made when the topping is taken, not when it is let go.
    t.Carry(kSlot1, {0.0f, 1.5f}, false);
    EXPECT_EQ(t.InTray("Topping_Strawberry"), 2) << "the copy, and the one in the hand";
    t.MoveTo(kOffCake);
    t.Release();
    t.Frame();
    EXPECT_EQ(t.InTray("Topping_Strawberry"), 1);
    EXPECT_TRUE(t.OnCake().empty());
    EXPECT_FALSE(t.EditBarShown());
    // The carried topping is gone by now, so this name finds the copy. It must match the first one
    // in place, order and state, or the next drag from this slot would behave differently.
    auto& left = t.Get("Topping_Strawberry");
    EXPECT_EQ(left.LocalPosition(), slot) << "the copy stands in the tray's place";
    EXPECT_EQ(left.RequireSprite().order, 20) << "at the tray's order";
    EXPECT_FALSE(left.RequireBehaviour<Drag_Topping_1>().droped);

    // And the copy can be taken in its turn.
    t.Carry(kSlot1, kOnCake);
    EXPECT_EQ(t.OnCake().size(), 1u);
    EXPECT_EQ(t.InTray("Topping_Strawberry"), 1);
}

TEST(Topping, EachToppingPlacedOrBroughtBackInIsDrawnAboveTheOnesBefore) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    t.Carry(kSlot2, kOnCake2);
    ASSERT_EQ(t.OnCake().size(), 2u);
    engine::SceneObject& strawberry = t.Placed(0);
    engine::SceneObject& cherry = t.Placed(1);
    // The drawing orders build on each other: 20 in the tray, 21 in the hand, then a rising number
    // from 22 for each topping that enters the cake's box.
    EXPECT_EQ(t.Order(strawberry), 22);
    EXPECT_EQ(t.Order(cherry), 23);
    EXPECT_EQ(strawberry.RequireSprite().mask, engine::MaskInteraction::VisibleOutsideMask) << "bites will cut it";
    EXPECT_EQ(Topping_Cake_Collider::LastItem.Raw(), &cherry);

    // Grabbed again it is carried at 21 and keeps that while it stays over the cake.
    const size_t trayItems = static_cast<size_t>(t.InTray("Topping_Strawberry"));
    // This drag stays inside the box from start to end, so there is no new entry and no new
    // number. The strawberry is left at 21, below the cherry's 23.
    t.Carry({strawberry.Position().x, strawberry.Position().y}, {-0.2f, -1.6f});
    EXPECT_EQ(t.Order(strawberry), 21);
    EXPECT_EQ(static_cast<size_t>(t.InTray("Topping_Strawberry")), trayItems) << "no copy from the cake";
    EXPECT_EQ(Topping_Cake_Collider::LastItem.Raw(), &strawberry);
    EXPECT_TRUE(t.EditBarShown());

    // Out of the box and back in: the next number, so it is on top.
    t.Carry({strawberry.Position().x, strawberry.Position().y}, kOffCake, false);
    EXPECT_FALSE(strawberry.RequireBehaviour<Drag_Topping_1>().droped);
    EXPECT_FALSE(t.EditBarShown());
    EXPECT_EQ(strawberry.Parent()->Name(), "Cake_Position") << "it stays there until let go";
    t.MoveTo({0.5f, -2.0f});
    t.Release();
    // The number after the cherry's 23, which shows that carrying the strawberry about at 21 used
    // none up.
    EXPECT_EQ(t.Order(strawberry), 24);
    EXPECT_TRUE(t.EditBarShown());
    EXPECT_EQ(t.OnCake().size(), 2u);
}

TEST(Topping, APlacedToppingKeepsWhereItWasLetGoUnderTheCakePosition) {
    Topping t;
    const engine::Vec3 before = t.Get("Topping_Strawberry").Position();
    const Vec2 grab{kSlot1.x + 0.2f, kSlot1.y - 0.1f};  // off its centre
    t.Carry(grab, kOnCake);
    ASSERT_EQ(t.OnCake().size(), 1u);
    const engine::Vec3 at = t.Placed(0).Position();
    // The distance between finger and centre is kept during the drag. Grabbing 0.2 to the right of
    // the centre leaves the topping 0.2 to the left of where the finger lets go, so it doesn't
    // jump to the finger.
    EXPECT_NEAR(at.x, kOnCake.x + before.x - grab.x, 1e-4f);
    EXPECT_NEAR(at.y, kOnCake.y + before.y - grab.y, 1e-4f);
    EXPECT_EQ(at.z, before.z);

    // Paging the tray away leaves the cake as it is.
    t.TapOn("Right_btn_round_cake");
    t.Advance(kPageTime);
    EXPECT_NEAR(t.Placed(0).Position().x, at.x, 1e-4f);
}

TEST(Topping, APlacedToppingDraggedOffAndLetGoIsThrownAway) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    t.Carry(kSlot2, kOnCake2);
    engine::SceneObject& strawberry = t.Placed(0);
    t.Carry({strawberry.Position().x, strawberry.Position().y}, kOffCake);
    t.Frame();
    ASSERT_EQ(t.OnCake().size(), 1u);
    // The strawberry was index 0; with it gone the cherry moves up. The `strawberry` reference
    // must not be used from here on.
    EXPECT_EQ(t.Placed(0).Name(), "Topping_Cherry");
    EXPECT_FALSE(t.EditBarShown());
}

TEST(Topping, TappingAPlacedToppingMakesItTheOneTheEditBarWorksOn) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    t.Carry(kSlot2, kOnCake2);
    // Closing the bar first means that seeing it again below can only come from the tap.
    t.TapOn("Cross_Btn");
    t.Advance(0.1f);
    ASSERT_FALSE(t.EditBarShown());
    engine::SceneObject& strawberry = t.Placed(0);
    const engine::Vec3 at = strawberry.Position();
    t.TapAt({at.x, at.y});
    EXPECT_EQ(Topping_Cake_Collider::LastItem.Raw(), &strawberry);
    EXPECT_TRUE(t.EditBarShown());
    EXPECT_EQ(strawberry.Position(), at);
}

TEST(Topping, DeleteRemovesOnlyTheToppingPlacedLast) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    t.Carry(kSlot2, kOnCake2);
    t.TapOn("Del_Btn");
    t.Advance(0.1f);
    ASSERT_EQ(t.OnCake().size(), 1u);
    EXPECT_EQ(t.Placed(0).Name(), "Topping_Strawberry");
    EXPECT_FALSE(t.EditBarShown());
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);

    // The bar may be brought back over a topping that is gone: its buttons then do nothing.
    t.Get("Menu_Bar").SetActive(true);
    for (const char* button : {"Rotate_Left_Btn", "Up_Btn"}) {
        t.TapOn(button);
        t.Advance(0.2f);
    }
    t.TapOn("Del_Btn");
    t.Advance(0.2f);
    EXPECT_EQ(t.OnCake().size(), 1u);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// The hold buttons of the edit bar, pressed and released where a finger would.
struct EditBar : Topping {
    // Leaves one strawberry on the round cake with the bar open, since placing it is what shows
    // the bar and makes it the item the buttons work on. `target` doesn't own it and is valid only
    // while it stays on the cake.
    EditBar() {
        Carry(kSlot1, kOnCake);
        target = &Placed(0);
    }
    float Rotation() const { return target->Rotation(); }
    float Y() const { return target->Position().y; }
    // Only presses; the button stays held until the test calls Release.
    void Hold(const std::string& button) { Press(PositionOf(button)); }
    engine::SceneObject* target = nullptr;
};

TEST(Topping, HoldingTurnLeftTurnsTheToppingOneStepThenToFortyFiveDegreesAndStops) {
    EditBar t;
    // Starting at 20 lets one press show the three stages: a step of 15 to 35, five degrees more
    // in half a second to 40, and the stop at 45.
    t.target->SetRotation(20.0f);
    t.Hold("Rotate_Left_Btn");
    t.Advance(5 * SceneTest::kFrame);
    EXPECT_FLOAT_EQ(t.Rotation(), 20.0f) << "not before 0.1 s";
    t.Frame();  // 0.1 s after the press
    EXPECT_NEAR(t.Rotation(), 35.0f, 0.2f) << "one step at once";
    t.Advance(0.5f);
    EXPECT_NEAR(t.Rotation(), 40.0f, 0.2f) << "then 10 degrees a second";
    t.Advance(0.5f);
    EXPECT_NEAR(t.Rotation(), 45.0f, 0.05f);
    t.Advance(1.0f);
    EXPECT_NEAR(t.Rotation(), 45.0f, 0.05f) << "and no further";
}

// A short tap shows: each one turns the topping a step, up to the end of the range.
TEST(Topping, EachTapOfATurnButtonTurnsOneStep) {
    EditBar t;
    t.target->SetRotation(0.0f);
    // Three steps of 15 reach the end of the range at -45, so the fourth tap has nothing left to
    // turn.
    const float steps[] = {-15.0f, -30.0f, -45.0f, -45.0f};
    for (const float after : steps) {
        t.TapOn("Rotate_Right_Btn");
        t.Advance(0.4f);
        EXPECT_NEAR(t.Rotation(), after, 0.6f) << "a frame of the hold's turn at most";
    }
    t.TapOn("Rotate_Left_Btn");
    t.Advance(0.4f);
    EXPECT_NEAR(t.Rotation(), -30.0f, 0.6f) << "and back the other way";
}

// Up and down run over the cake in view: from the top of its box to the bottom, at one unit
// a second, and up never takes a topping down.
TEST_P(ToppingKinds, HoldingUpAndDownSlidesTheToppingOverTheWholeCake) {
    Topping t(GetParam().cake);
    t.Carry(kSlot1, kOnCake);
    engine::SceneObject& target = t.Placed(0);
    const engine::SceneObject& cake = t.Get(std::string(GetParam().shown) + "_Sprite");
    const engine::TriggerBox& box = cake.RequireTriggerBox();
    // The limits come from the cake's own trigger box in world coordinates, so the test follows
    // the scene file if a cake is moved or resized.
    const engine::Box area = engine::WorldBox(cake, box.size, box.offset);
    ASSERT_GT(area.maxY, 0.0f) << "the top of the cake stands above y 0 in this scene";
    const float x = target.Position().x;
    target.SetPosition({x, -1.5f, 0});
    t.Press(t.PositionOf("Up_Btn"));
    // The first 0.1 s is the delay before the hold begins; the remaining 0.5 s carries the topping
    // from -1.5 to -1.0.
    t.Advance(0.1f + 0.5f);
    EXPECT_NEAR(target.Position().y, -1.0f, 0.03f) << "one unit a second";
    // From -1.0 to the top is exactly maxY + 1 units, which takes as many seconds at one unit a
    // second.
    t.Advance(area.maxY + 1.0f);
    EXPECT_NEAR(target.Position().y, area.maxY, 1e-3f) << "up to the top of the cake";
    EXPECT_FLOAT_EQ(target.Position().x, x);
    EXPECT_TRUE(t.EditBarShown()) << "still on the cake";
    t.Release();
    t.AfterDoubleTap();
    t.Press(t.PositionOf("Down_Btn"));
    // The full height at one unit a second, with half a second to spare for the 0.1 s delay.
    t.Advance(area.maxY - area.minY + 0.5f);
    EXPECT_NEAR(target.Position().y, area.minY, 1e-3f) << "down to its bottom";
    EXPECT_TRUE(t.EditBarShown());
    t.Release();

    // Here the slide's end lies 0.2 below the topping, so a slide that simply ran to the top would
    // pull it down.
    target.SetPosition({x, area.maxY + 0.2f, 0});  // let go just above the top
    t.AfterDoubleTap();
    t.Press(t.PositionOf("Up_Btn"));
    t.Advance(0.5f);
    EXPECT_NEAR(target.Position().y, area.maxY + 0.2f, 1e-4f) << "up does not take it down";
    t.Release();
}

TEST(Topping, LettingGoPausesAndTheNextPressResumesEveryPausedTween) {
    EditBar t;
    const float x = t.target->Position().x;
    t.target->SetPosition({x, -1.5f, 0});
    t.target->SetRotation(0.0f);
    t.Hold("Rotate_Right_Btn");
    t.Advance(0.1f + 1.0f);
    t.Release();
    t.Advance(0.1f);
    const float paused = t.Rotation();
    // The pause comes 0.1 s after the release, and the turn runs on until then: -15 for the step,
    // -10 for the second held and -1 for that last tenth make -26.
    EXPECT_NEAR(paused, -26.0f, 0.5f) << "a step and a second at 10 degrees";
    t.Advance(1.0f);
    EXPECT_FLOAT_EQ(t.Rotation(), paused) << "paused while nothing is held";

    // Up now: the turn paused before goes on beside the slide.
    t.AfterDoubleTap();
    t.Hold("Up_Btn");
    t.Advance(0.1f + 0.5f);
    EXPECT_NEAR(t.Y(), -1.0f, 0.03f);
    // Half a second at 10 degrees a second gives 5 more, without another step of 15, because a
    // resumed turn goes on where it stopped. About -31 is still short of the -45 limit.
    EXPECT_NEAR(t.Rotation(), paused - 5.0f, 0.3f);
    t.Release();
    t.Advance(0.2f);
    const float again = t.Rotation();
    t.Advance(0.5f);
    EXPECT_FLOAT_EQ(t.Rotation(), again);
}

TEST(Topping, ReloadStartsTheDecoratingOver) {
    Topping t;
    t.Carry(kSlot1, kOnCake);
    t.TapOn("Right_btn_round_cake");
    t.Advance(kPageTime);
    ASSERT_EQ(t.Main().right, 1);
    t.TapOn("Reload_Btn");
    t.Advance(0.05f);
    EXPECT_EQ(t.OnCake().size(), 1u) << "not before 0.1 s";
    t.Advance(0.1f);
    EXPECT_EQ(t.World().CurrentScene(), "Toping_Scene 1");
    EXPECT_EQ(t.Main().right, 0);
    EXPECT_TRUE(t.OnCake().empty());
    EXPECT_EQ(t.X("Rank_Right_1"), 0.0f);
    EXPECT_EQ(t.InTray("Topping_Strawberry"), 1);
    // One from the fixture's opening and one from the reload, counted by the same banner object,
    // which outlives the scene change.
    EXPECT_EQ(t.banner->hidden, 2) << "each opening hides it";
}

TEST_P(ToppingKinds, NextTurnsTheDecoratedCakeIntoOneToEat) {
    const CakeKind k = GetParam();
    Topping t(k.cake);
    t.Carry(kSlot1, kOnCake);
    // One turn fewer than there are pages, since the next button comes into view only on the last
    // page.
    for (int i = 1; i < k.pages; ++i) {
        t.TapOn(k.right);
        t.Advance(kPageTime);
    }
    t.Advance(3.0f);  // the eat prompt is never due in the first 5 s
    t.audio.Clear();
    t.TapOn("Next_Btn");
    EXPECT_EQ(t.Get("Star_Burst").RequireParticleEffect().timesPlayed, 1);
    EXPECT_EQ(t.Get("End_Burst").RequireParticleEffect().timesPlayed, 1);
    EXPECT_TRUE(t.Active("Main_Bg")) << "the rest waits 0.1 s";
    t.Advance(0.1f);
    EXPECT_FALSE(t.Active("Main_Bg"));
    EXPECT_TRUE(t.Active("Second_Bg"));
    EXPECT_TRUE(t.Active("Loading"));
    for (int i = 1; i <= 5; ++i) {
        EXPECT_FALSE(t.Active("Cake_Cone_Layer_" + std::to_string(i)));
        // ResetClassWide left the cone value at 0, and with no colour chosen the first finished
        // layer is the one shown.
        EXPECT_EQ(t.Active("After_Active_Layer_" + std::to_string(i)), i == 1) << "no cone colour: the first";
    }
    for (const char* cake : {"Round_Cake_Sprite", "Square_Cake_Sprite", "Star_Cake_Sprite"}) {
        // A prefix match pairs the sprite with its cake: "Star_Cake_Sprite" begins with
        // "Star_Cake". Only the chosen cake may become edible and be cut by bites.
        const bool shown = std::string(cake).rfind(k.shown, 0) == 0;
        auto& collider = t.Get(cake).RequireBehaviour<Topping_Cake_Collider>();
        EXPECT_EQ(collider.a, shown) << cake;
        EXPECT_EQ(t.Get(cake).RequireSprite().mask == engine::MaskInteraction::VisibleOutsideMask, shown) << cake;
    }
    // Checked for each kind of cake, since the round cake's layers get the mask even when a square
    // or star cake is in view.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(t.Get("Round_Cake_Layer_" + std::to_string(i)).RequireSprite().mask,
                  engine::MaskInteraction::VisibleOutsideMask);
    t.Frame();
    EXPECT_TRUE(t.Get("Tap-to-Eat-Text").RequireSprite().visible) << "the prompt to eat came at once";
    EXPECT_EQ(GameManager::Instance().voice, 0);
    t.Advance(1.5f);
    // Ten units to the left of its resting place at -3.91, so it can't be tapped again.
    EXPECT_NEAR(t.X("Next_Btn"), -13.91f, 1e-4f);
    EXPECT_EQ(t.Get("Menu_Bar_Scale").LocalScale().x, 0.0f);
    EXPECT_EQ(t.Get("Menu_Bar_Scale").LocalScale().y, 0.0f);
    EXPECT_EQ(t.World().CurrentScene(), "Toping_Scene 1") << "eating happens here";
    t.Advance(3.6f);
    EXPECT_FALSE(t.Active("Loading")) << "the overlay gets out of the way of the eating";
}

TEST(Topping, NextShowsTheFinishedCreamOfTheLastConeColourChosen) {
    Topping t;
    t.Main().cone_active = true;
    // Set after the fixture is built, because its constructor resets the cone value to 0. The
    // message is sent directly since the next button is still out of view on page 1.
    GameManager::Instance().cone = 3;
    t.Get("Back_Ground_Topping").SendMessage("Next_Btn");
    t.Advance(0.1f);
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(t.Active("After_Active_Layer_" + std::to_string(i)), i == 3) << i;
}

class ToppingOddChoice : public testing::TestWithParam<int> {};

// The same rule as the oven's: one line naming the value, then the round cake, decorated and
// made ready to eat like any other.
TEST_P(ToppingOddChoice, LogsOneErrorAndDecoratesTheRoundCake) {
    const int chosen = GetParam();
    Topping t(chosen);
    // An assertion and not an expectation, because the next check reads element 0 of the list.
    ASSERT_EQ(t.log.Count(engine::LogLevel::Error), 1) << testing::PrintToString(t.log.Texts(engine::LogLevel::Error));
    EXPECT_NE(t.log.Texts(engine::LogLevel::Error)[0].find("GameManager.cake is " + std::to_string(chosen)),
              std::string::npos);
    EXPECT_TRUE(t.Active("Round_Cake"));
    EXPECT_FALSE(t.Active("Square_Cake"));
    EXPECT_FALSE(t.Active("Star_Cake"));
    EXPECT_TRUE(t.Active("Right_btn_round_cake"));
    t.Carry(kSlot1, kOnCake);
    for (int i = 1; i < 4; ++i) {
        t.TapOn("Right_btn_round_cake");
        t.Advance(kPageTime);
    }
    t.TapOn("Next_Btn");
    t.Advance(2.0f);
    EXPECT_TRUE(t.Get("Round_Cake_Sprite").RequireBehaviour<Topping_Cake_Collider>().a) << "ready to eat";
    // Still the single line from opening: paging and the next button fall back to the round cake
    // without logging again.
    EXPECT_EQ(t.log.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(t.log.Count(engine::LogLevel::Exception), 0);
}

// The values lie just outside the valid 1 to 3 on both sides, plus a negative one. Test names
// can't contain a minus sign, so -1 becomes "Minus1".
INSTANTIATE_TEST_SUITE_P(Topping, ToppingOddChoice, testing::Values(0, 4, -1), [](const auto& info) {
    return info.param < 0 ? "Minus" + std::to_string(-info.param) : std::to_string(info.param);
});
