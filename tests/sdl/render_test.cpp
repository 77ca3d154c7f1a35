// The renderer under a virtual display: pixels read back from what it drew.
#include <unistd.h>

#include <SDL2/SDL.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <fstream>

#include "engine/log.h"
#include "platform/sdl/sdl_capture.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/text_cache.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/peak_memory.h"
#include "tests/support/test_process.h"

namespace {
using namespace sdl_test;
using engine::MaskInteraction;

// The parameter picks the renderer, and each test builds its own Screen from GetParam(), so no
// scene or texture cache carries over from one mode to the next. A test follows the same path
// throughout: put objects in the world, take a Shot, then look up colours at world positions.
class Render : public ::testing::TestWithParam<RenderMode> {};

// Every test runs on the GPU renderer (masks by blend modes), on the GPU renderer with the
// CPU mask path, and on the software renderer.
INSTANTIATE_TEST_SUITE_P(Renderers, Render,
                         ::testing::Values(RenderMode{"gpu", false, false}, RenderMode{"gpu_cpu_masks", false, true},
                                           RenderMode{"software", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Here the test sets the mode by hand instead of taking a parameter, because what it expects holds
// for the software renderer alone.
TEST(RenderSetup, SoftwareRendererIsUsedWhenAskedAndGpuMasksOnlyWithBlendModes) {
    Screen sw({"software", true, false});
    EXPECT_TRUE(sw.Window().Software());
    // The frame needs both a masked sprite and a mask, or there would be no masked run to count
    // below.
    sw.Sprite("Red", "square", {0, 0}, {2, 2}, 1, {1, 0, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    sw.Mask("Hole", "square", {0, 0});
    sw.Shot();
    // LastFrame() describes the frame that Shot() has just drawn, so it has to be read after it.
    // One masked sprite gives one run.
    EXPECT_EQ(sw.Renderer().LastFrame().maskedRuns, 1);
    EXPECT_FALSE(sw.Renderer().GpuMasks()) << "the software renderer has no custom blend modes";
}

// A red masked sprite over a green backdrop; one 2x2 mask at (3, 0).
struct MaskCase {
    // This becomes part of the test's name, so it has to be unique within the list and made of
    // letters, digits and underscores, as GoogleTest requires.
    const char* name;
    MaskInteraction interaction;
    // This switches off the mask component, while maskActive switches off the whole object that
    // carries it. Either one alone must stop the mask from acting.
    bool maskEnabled;
    bool maskActive;
    // The backdrop is green and the sprite red, so green means the sprite was cut away here and
    // red means it was kept.
    Rgb underMask;  // (3, 0)
    Rgb awayFromMask;  // (-3, 0), on the sprite
};

// GoogleTest finds this by argument lookup when it prints a parameter. Without it a failing case
// would be shown as raw bytes.
void PrintTo(const MaskCase& c, std::ostream* out) { *out << c.name; }

// The tuple pairs a renderer with a mask case, so a failure tells both which path and which rule
// broke.
class MaskRender : public ::testing::TestWithParam<std::tuple<RenderMode, MaskCase>> {};

// Combine makes the full product: 3 modes by 6 cases is 18 tests. A new case needs just one more
// row here and runs in all three modes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MaskRender,
    ::testing::Combine(::testing::Values(RenderMode{"gpu", false, false}, RenderMode{"gpu_cpu_masks", false, true},
                                         RenderMode{"software", true, false}),
                       ::testing::Values(MaskCase{"outside_cuts", MaskInteraction::VisibleOutsideMask, true, true, kGreen, kRed},
                                         MaskCase{"inside_keeps", MaskInteraction::VisibleInsideMask, true, true, kRed, kGreen},
                                         MaskCase{"disabled_mask_cuts_nothing", MaskInteraction::VisibleOutsideMask, false, true, kRed, kRed},
                                         MaskCase{"inactive_mask_cuts_nothing", MaskInteraction::VisibleOutsideMask, true, false, kRed, kRed},
                                         MaskCase{"inside_without_mask_shows_nothing", MaskInteraction::VisibleInsideMask, false, true, kGreen, kGreen},
                                         MaskCase{"unmasked_sprite_ignores_masks", MaskInteraction::None, true, true, kRed, kRed})),
    [](const auto& info) {
        // Joins the two names, for example gpu_outside_cuts. Both halves are needed, since either
        // one alone repeats across the product.
        return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// Samples lie a few pixels to either side of the mask's edges, so a mask that is shifted, grown or
// flipped fails even when its centre is right.
TEST_P(MaskRender, MaskCutsOrKeepsExactlyWhereItLies) {
    const auto& [mode, c] = GetParam();
    Screen s(mode);
    // A half size of 7.5 by 5 fills the whole view, so a cut in the sprite shows green and not the
    // cream background.
    s.Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
    // 12 x 8 units: x -6..6, y -4..4.
    s.Sprite("Red", "square", {0, 0}, {6, 4}, 1, {1, 0, 0, 1}).RequireSprite().mask = c.interaction;
    auto& hole = s.Mask("Hole", "square", {3, 0});  // x 2..4, y -1..1
    // The switches are set after the mask has joined the scene, so the renderer has to read them
    // when it draws.
    hole.RequireSpriteMask().enabled = c.maskEnabled;
    hole.SetActive(c.maskActive);
    // This mask covers x -7.2..-6.4 and y 4.1..4.9, clear of the sprite. It stays on in all cases,
    // so even with the other mask off the frame still holds a working one, and a sprite visible
    // only inside masks must still vanish.
    s.Mask("Lone", "square", {-6.8f, 4.5f}, {0.4f, 0.4f});  // over the backdrop only
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {3, 0}), c.underMask)) << "under the mask";
    // The corner is at (4, 1), so this point is 0.15 units inside both edges, which is 3 pixels at
    // 20 pixels a unit.
    EXPECT_TRUE(Near(s.At(shot, {3.85f, 0.85f}), c.underMask)) << "inside the mask, near its corner";
    EXPECT_TRUE(Near(s.At(shot, {2.15f, -0.85f}), c.underMask)) << "inside the mask, near the opposite corner";
    // The mask ends at x = 4 and the sprite at x = 6, so this point is 0.2 units past the mask and
    // still on the sprite.
    EXPECT_TRUE(Near(s.At(shot, {4.2f, 0}), c.awayFromMask)) << "just beside the mask, on the sprite";
    EXPECT_TRUE(Near(s.At(shot, {3, -1.2f}), c.awayFromMask)) << "just below the mask, on the sprite";
    EXPECT_TRUE(Near(s.At(shot, {-3, 0}), c.awayFromMask)) << "far from the mask, on the sprite";
    EXPECT_TRUE(Near(s.At(shot, {5, 4.5f}), kGreen)) << "beside the sprite";
    EXPECT_TRUE(Near(s.At(shot, {-6.8f, 4.5f}), kGreen)) << "a mask's picture is never drawn";
}

// Points are picked where a turned and an unturned square disagree, so a renderer that used the
// mask's bounding box or ignored its rotation would fail.
TEST_P(Render, MaskEdgesFollowTheMaskTransform) {
    // A 2x2 mask turned by 45 degrees is a diamond reaching 1.41 along the axes.
    Screen s(GetParam());
    // There is no backdrop here: the sprite fills the view, so cream means that no mask revealed
    // it.
    s.Sprite("Red", "square", {0, 0}, {7.5f, 5}, 1, {1, 0, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleInsideMask;
    // A point is inside the diamond when its distances from the centre along x and y add up to
    // less than 1.41. (1.2, 0) gives 1.2 and is inside; (0.9, 0.9) gives 1.8 and is outside,
    // though an unturned square would hold it.
    s.Mask("Diamond", "square", {3, 0}, {1, 1}, 45);
    // Covers x -5..-1 and y -2.5..-1.5. It does not touch the diamond, so the visible area has to
    // be the union of the two masks; an intersection would show nothing.
    s.Mask("Wide", "square", {-3, -2}, {2, 0.5f});  // 4 x 1
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {3 + 1.2f, 0}), kRed)) << "the diamond's tip, outside an unturned square";
    EXPECT_TRUE(Near(s.At(shot, {3 + 0.9f, 0.9f}), kCream)) << "an unturned square's corner, outside the diamond";
    EXPECT_TRUE(Near(s.At(shot, {-4.8f, -2}), kRed)) << "a second mask adds its own area";
    EXPECT_TRUE(Near(s.At(shot, {-3, -1.2f}), kCream));
    EXPECT_TRUE(Near(s.At(shot, {0, 0}), kCream));
}

// The masks overlap on purpose: at (-3, 0) and (3, 0) both lie over the sprite, so the sorting
// order alone decides which of them counts.
TEST_P(Render, MaskActsOnlyOnTheSortingOrdersItNames) {
    // Two masks over the same spot: one cuts orders 1..2, the other reveals order 5 only.
    Screen s(GetParam());
    s.Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
    s.Sprite("Low", "square", {-3, 0}, {1, 1}, 1, {1, 0, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    s.Sprite("High", "square", {3, 0}, {1, 1}, 3, {0, 0, 1, 1}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    // Despite its name the sprite is yellow. It spans y 2..4, above the first mask, so only the
    // second one can reveal it.
    s.Sprite("Cream", "square", {0, 3}, {1, 1}, 5, {1, 1, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleInsideMask;
    auto& bite = s.Mask("Bite", "square", {0, 0}, {4, 0.4f}).RequireSpriteMask();  // x -4..4, y -0.4..0.4
    // Both ends of the range count: order 1 is cut with a minimum of 1, and the other mask acts on
    // order 5 with both ends set to 5.
    bite.minOrder = 1;
    bite.maxOrder = 2;
    // It spans y -3.5..3.5 and so lies over the red and blue sprites as well. If its range were
    // ignored, both would be cut away entirely.
    auto& spot = s.Mask("Spot", "square", {0, 0}, {4, 3.5f}).RequireSpriteMask();  // covers all three
    spot.minOrder = spot.maxOrder = 5;
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {-3, 0}), kGreen)) << "order 1 is cut by the mask of orders 1..2";
    // Outside the narrow mask but under the wide one, so red here also proves that the wide mask
    // leaves order 1 alone.
    EXPECT_TRUE(Near(s.At(shot, {-3, 0.7f}), kRed)) << "and only where that mask lies";
    EXPECT_TRUE(Near(s.At(shot, {3, 0}), kBlue)) << "order 3 is outside both ranges: whole";
    EXPECT_TRUE(Near(s.At(shot, {0, 3}), kYellow)) << "order 5 shows inside its own mask";
}

// Masked sprites may be composed apart from the rest of the frame, so this checks what that can
// spoil: the blending of translucent colour, the pixels showing through a hole, and the place of
// the run among its neighbours.
TEST_P(Render, MaskedRunKeepsTranslucencyAndOrderAroundOtherSprites) {
    Screen s(GetParam());
    s.Sprite("Backdrop", "square", {0, 0}, {7.5f, 5}, 0, {0, 1, 0, 1});
    // Half-transparent red, masked, away from its mask: the same colour as unmasked.
    s.Sprite("Ghost", "square", {-4, 2}, {1, 1}, 1, {1, 0, 0, 0.5f}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    // The reference for the masked ghost: same colour, size and order, drawn without a mask over
    // the same green.
    s.Sprite("PlainGhost", "square", {-4, -2}, {1, 1}, 1, {1, 0, 0, 0.5f});
    // A masked run below and an unmasked blue sprite above it: the blue stays on top.
    s.Sprite("Red", "square", {3, 0}, {2, 2}, 2, {1, 0, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    s.Sprite("Blue", "square", {4, 0}, {1, 1}, 3, {0, 0, 1, 1});
    // Cuts x 1.5..2.5 and y -0.5..0.5 out of the red sprite, which spans x 1..5. The blue sprite
    // starts at x = 3, so the hole and the overlap with blue can be sampled separately.
    s.Mask("Hole", "square", {2, 0}, {0.5f, 0.5f});
    const auto shot = s.Shot();
    const Rgb plain = s.At(shot, {-4, -2});
    // Half of red 255 over half of green 255 gives about 128 of each. Applying the alpha twice to
    // the red would leave it near 64.
    EXPECT_TRUE(Near(plain, {128, 128, 0}, 4));
    // Compared with the pixel just read and not with a fixed colour, so a rounding habit of the
    // renderer is shared by both sides.
    EXPECT_TRUE(Near(s.At(shot, {-4, 2}), plain, 3)) << "masking must not darken or lighten what it keeps";
    EXPECT_TRUE(Near(s.At(shot, {2.25f, 0}), kGreen)) << "the hole shows what lies below the run";
    EXPECT_TRUE(Near(s.At(shot, {2.8f, 0.8f}), kRed));
    EXPECT_TRUE(Near(s.At(shot, {4.5f, 0}), kBlue)) << "a sprite above the run is drawn after it";
}

// Three pairs, each sampled in the middle of its overlap, test one rule at a time: order first,
// then depth when orders are equal, then place in the scene when depth is equal too.
TEST_P(Render, SortingOrderThenNearerThenLaterInTheScene) {
    Screen s(GetParam());
    // Scene order Blue, Red: Red's lower order puts it below.
    s.Sprite("Blue", "square", {-4, 0}, {1, 1}, 5, {0, 0, 1, 1});
    // The pair overlaps at x -4.5..-3. Red comes later in the scene, so drawing in scene order
    // alone would put it on top and fail.
    s.Sprite("Red", "square", {-3.5f, 0}, {1, 1}, 2, {1, 0, 0, 1});
    // Equal order: the later one is on top...
    s.Sprite("GreenFirst", "square", {0, 0}, {1, 1}, 4, {0, 1, 0, 1});
    s.Sprite("RedLater", "square", {0.5f, 0}, {1, 1}, 4, {1, 0, 0, 1});
    // ...unless the earlier one is nearer the camera.
    auto& nearer = s.Sprite("NearBlue", "square", {4, 0}, {1, 1}, 4, {0, 0, 1, 1});
    // A smaller z is nearer the camera. Without this step the green sprite added next would win
    // the tie by being later, as in the pair before.
    nearer.SetLocalPosition({4, 0, -1});
    s.Sprite("FarGreen", "square", {4.5f, 0}, {1, 1}, 4, {0, 1, 0, 1});
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {-3.75f, 0}), kBlue));
    EXPECT_TRUE(Near(s.At(shot, {0.25f, 0}), kRed));
    EXPECT_TRUE(Near(s.At(shot, {4.25f, 0}), kBlue));
}

// The sprites stand far enough apart to be tested in one shot. The quads picture has a different
// colour in each corner, so any flip or turn can be told from two samples.
TEST_P(Render, SpritePropertiesColourFlipRotationScaleVisibility) {
    Screen s(GetParam());
    // quads: top left red, top right blue, bottom left yellow, bottom right magenta; 2x2 units.
    s.Sprite("Plain", "quads", {-5, 2.5f});
    s.Sprite("FlipX", "quads", {-2, 2.5f}).RequireSprite().flipX = true;
    s.Sprite("FlipY", "quads", {1, 2.5f}).RequireSprite().flipY = true;
    // A left turn by 90 degrees takes the offset (0.5, 0.5) to (-0.5, 0.5), so blue moves from top
    // right to top left, and red from top left to bottom left.
    s.Sprite("Turned", "quads", {4.5f, 2.5f}).SetLocalRotation(90);  // counter-clockwise
    // Tinting multiplies the white square by the colour: 0.2, 0.4 and 0.6 of 255 give the 51, 102
    // and 153 expected below.
    s.Sprite("Tinted", "square", {-5, -2.5f}, {1, 1}, 0, {0.2f, 0.4f, 0.6f, 1});
    s.Sprite("Hidden", "square", {-2, -2.5f}, {1, 1}, 0, {1, 0, 0, 1}).RequireSprite().visible = false;
    auto& parent = s.Empty("Parent", {2.5f, -2.5f});
    parent.SetLocalScale({1.5f, 1.5f, 1});
    auto child = s.World().NewObject("Child");
    child->AddSprite().art = "quads";
    // The child is not added to the scene itself; it gets there through its parent.
    child->SetParent(&parent, false);
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {-5.5f, 3}), kRed));
    EXPECT_TRUE(Near(s.At(shot, {-4.5f, 2}), kMagenta));
    EXPECT_TRUE(Near(s.At(shot, {-2.5f, 3}), kBlue)) << "flipX mirrors left and right";
    EXPECT_TRUE(Near(s.At(shot, {0.5f, 3}), kYellow)) << "flipY mirrors top and bottom";
    EXPECT_TRUE(Near(s.At(shot, {4, 3}), kBlue)) << "turned left, the top right comes to the top left";
    EXPECT_TRUE(Near(s.At(shot, {4, 2}), kRed));
    EXPECT_TRUE(Near(s.At(shot, {-5, -2.5f}), {51, 102, 153}));
    EXPECT_TRUE(Near(s.At(shot, {-2, -2.5f}), kCream));
    // The child alone reaches 1 unit from its centre, and with the parent's scale 1.5. A sample
    // 1.3 out is blue only if the scale is inherited.
    EXPECT_TRUE(Near(s.At(shot, {2.5f + 1.3f, -2.5f + 1.3f}), kBlue)) << "the parent's scale grows the child";
    // Only the parent is switched off. The child's own state is untouched, so the renderer has to
    // take the ancestors into account.
    parent.SetActive(false);
    const auto after = s.Shot();
    EXPECT_TRUE(Near(s.At(after, {2.5f + 1.3f, -2.5f + 1.3f}), kCream)) << "an inactive parent hides its children";
}

// The cases together fix where a fill starts: horizontal from the left, vertical from the bottom,
// radial from the top and clockwise. A quarter of a radial fill is the top right quadrant, and
// three quarters leave just the top left one empty.
TEST_P(Render, UiImageFills) {
    struct Case {
        engine::FillMethod method;
        float amount;
        // One point that must be painted and one that must not. A filled point at x = 9 lies
        // beyond the view and marks a case in which nothing is painted.
        engine::Vec2 filled, empty;
    };
    // A 4 x 2 white image at the origin.
    const Case cases[] = {
        {engine::FillMethod::Horizontal, 0.5f, {-1.0f, 0.5f}, {1.0f, 0.5f}},
        {engine::FillMethod::Horizontal, 0.0f, {9, 9}, {-1.5f, 0}},
        {engine::FillMethod::Vertical, 0.25f, {1.5f, -0.8f}, {1.5f, 0.2f}},
        {engine::FillMethod::Radial, 0.25f, {1.0f, 0.5f}, {-1.0f, 0.5f}},
        {engine::FillMethod::Radial, 0.25f, {0.3f, 0.8f}, {1.0f, -0.5f}},
        {engine::FillMethod::Radial, 0.75f, {-1.0f, -0.5f}, {-1.0f, 0.5f}},
    };
    for (const Case& c : cases) {
        // A fresh screen for each case, since the images share one place and an earlier one would
        // show through the empty part of a later one.
        Screen s(GetParam());
        auto o = s.World().NewObject("Bar");
        auto& img = o->AddUiImage();
        img.art = "square";
        img.size = {4, 2};
        img.color = {0, 0, 1, 1};
        img.fill = c.method;
        img.fillAmount = c.amount;
        s.World().AddToScene(o);
        const auto shot = s.Shot();
        SCOPED_TRACE(testing::Message() << "method " << static_cast<int>(c.method) << " amount " << c.amount);
        // Skips the marker point of the empty fill, which has no pixel to read.
        if (c.filled.x < 9) {
            EXPECT_TRUE(Near(s.At(shot, c.filled), kBlue));
        }
        EXPECT_TRUE(Near(s.At(shot, c.empty), kCream));
        EXPECT_TRUE(Near(s.At(shot, {0, 1.5f}), kCream)) << "nothing outside the image";
    }
}

// Counts the red pixels on both sides of the anchor instead of comparing shapes, so the result
// does not depend on the font's exact glyphs.
TEST_P(Render, TextIsDrawnInItsColourOnTheSideItIsAlignedTo) {
    struct Case {
        engine::TextAlign align;
        // These name the sides where ink is expected, which are opposite to the alignment: text
        // aligned left starts at the anchor and runs to its right.
        int left, right;  // expected: ink left / right of the anchor (1 yes, 0 no)
    };
    for (const Case c : {Case{engine::TextAlign::Left, 0, 1}, Case{engine::TextAlign::Right, 1, 0},
                         Case{engine::TextAlign::Center, 1, 1}}) {
        Screen s(GetParam());
        auto o = s.World().NewObject("Label");
        o->SetLocalPosition({0, 0, 0});
        auto& t = o->AddUiText();
        t.text = "HHHH";
        t.size = 1.0f;
        t.color = {1, 0, 0, 1};
        t.align = c.align;
        s.World().AddToScene(o);
        const auto shot = s.Shot();
        int red[2] = {0, 0}, elsewhere = 0;
        const auto& cam = s.World().GetInput().GetCamera();
        // The text's origin in pixels. Columns within 2 pixels of it count for neither side, so a
        // glyph edge that strays over the anchor does not matter.
        const int anchor = static_cast<int>(cam.WorldToScreen({0, 0}).x);
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const Rgb p = Screen::Pixel(shot, x, y);
                // The wide tolerance takes in slightly blended edge pixels as well as solid red.
                if (!Near(p, kRed, 40)) continue;
                const float wy = cam.ScreenToWorld({float(x), float(y)}).y;
                // The text is 1 unit high around y = 0, so red beyond 0.8 units means it was drawn
                // at the wrong height or size.
                if (std::fabs(wy) > 0.8f) ++elsewhere;
                else if (x < anchor - 2) ++red[0];
                else if (x > anchor + 2) ++red[1];
            }
        SCOPED_TRACE(testing::Message() << "align " << static_cast<int>(c.align));
        // More than 20 pixels count as ink, so a few stray ones on the wrong side do not.
        EXPECT_EQ(red[0] > 20, c.left == 1) << red[0];
        EXPECT_EQ(red[1] > 20, c.right == 1) << red[1];
        EXPECT_EQ(elsewhere, 0) << "ink only at the text's height";
    }
}

// A link's line is part of its text, so it is as long as the text in every language.
TEST_P(Render, AnUnderlinedTextHasALineUnderItAsLongAsTheText) {
    // The second text is longer and holds a letter outside ASCII, so a line of fixed length, or
    // one measured in bytes, would not match it. The third is the control without a line.
    for (const auto& [text, underline] : {std::pair{"Privacy", true}, {"Datenschutzerklärung", true}, {"Privacy", false}}) {
        Screen s(GetParam());
        auto o = s.World().NewObject("Link");
        auto& t = o->AddUiText();
        t.text = text;
        t.size = 0.5f;
        t.color = {1, 0, 0, 1};
        t.underline = underline;
        s.World().AddToScene(o);
        const auto shot = s.Shot();
        // These start out inside out: if no red is found, right stays -1 and left stays at the
        // width, so the assertion below stops the test before the division.
        int left = shot.width, right = -1, bottom = -1;
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x)
                if (Near(Screen::Pixel(shot, x, y), kRed, 60)) left = std::min(left, x), right = std::max(right, x), bottom = y;
        ASSERT_GE(right, left) << text;
        // With an underline, the lowest row with ink is the line itself. Without one it is the
        // tail of the letter y, just a few pixels wide.
        int lowest = 0;  // red pixels in the lowest row with ink
        for (int x = 0; x < shot.width; ++x) lowest += Near(Screen::Pixel(shot, x, bottom), kRed, 60);
        // Both end columns hold ink, hence the + 1: ink from column 10 to 19 is 10 pixels wide.
        const float share = static_cast<float>(lowest) / static_cast<float>(right - left + 1);
        SCOPED_TRACE(testing::Message() << text << (underline ? " underlined" : " plain"));
        if (underline) EXPECT_GT(share, 0.9f) << "the line runs under the whole text";
        else EXPECT_LT(share, 0.5f) << "no line";
    }
}

// World time moves only through Step, so two shots with no step between them must match byte for
// byte; any random choice made while drawing would break that.
TEST_P(Render, ParticlesAreTheSameInEveryDrawOfAMomentAndGoneAfterTheirLife) {
    Screen s(GetParam());
    auto o = s.World().NewObject("Burst");
    auto& p = o->AddParticleEffect();
    p.art = "square";
    p.count = 30;
    p.lifetime = 1.0f;
    p.speed = 3;
    p.size = 0.6f;
    p.color = {1, 0, 0, 1};
    s.World().AddToScene(o);
    o->PlayParticles();
    // 18 steps of 1/60 s make 0.3 s, well within the lifetime of 1 s.
    for (int i = 0; i < 18; ++i) s.World().Step(1.0f / 60);
    const auto first = s.Shot();
    const auto second = s.Shot();
    EXPECT_EQ(first.pixels, second.pixels) << "no flicker between two draws of the same moment";
    int reddish = 0;
    for (int y = 0; y < first.height; ++y)
        for (int x = 0; x < first.width; ++x) {
            const Rgb px = Screen::Pixel(first, x, y);
            // A looser test than Near, so that particles already partly faded into the background
            // still count.
            if (px.r > 200 && px.g < 200) ++reddish;
        }
    EXPECT_GT(reddish, 100);
    // The point is about 7.2 units from the origin, while a speed of 3 covers about 0.9 units in
    // 0.3 s.
    EXPECT_TRUE(Near(s.At(first, {6, 4}), kCream)) << "particles stay near where they flew";
    // Another second brings the age to 1.3 s, past the lifetime of 1 s.
    for (int i = 0; i < 60; ++i) s.World().Step(1.0f / 60);
    const auto later = s.Shot();
    // Pixels are three bytes each, red, green, blue, so i + 1 is the green byte, which red ink
    // over cream would pull down.
    for (size_t i = 0; i < later.pixels.size(); i += 3) {
        ASSERT_EQ(later.pixels[i + 1], kCream.g) << "a particle outlived its lifetime";
    }
}

// The toast runs on its own clock, moved by Advance and not by the world, so the test passes
// through its life in three jumps: 1.0 s, 3.2 s and 3.55 s.
TEST_P(Render, ToastIsADarkBoxNearTheBottomForThreeAndAHalfSeconds) {
    Screen s(GetParam(), 600, 400);
    // Dark and white pixels in the strip near the bottom, and nothing else changed.
    auto count = [&](const platform::RgbImage& shot, int& dark, int& white, int& changedElsewhere) {
        dark = white = changedElsewhere = 0;
        const auto& cam = s.World().GetInput().GetCamera();
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                const Rgb p = Screen::Pixel(shot, x, y);
                // The half moves from the pixel's corner to its centre.
                const engine::Vec2 w = cam.ScreenToWorld({x + 0.5f, y + 0.5f});
                const bool strip = w.y > -4.6f && w.y < -3.2f && std::fabs(w.x) < 4;
                // Outside the strip the match with cream is exact, so even a faint shadow or a
                // dimmed background is counted.
                if (!strip) changedElsewhere += !(p == kCream);
                else if (p.r + p.g + p.b < 260) ++dark;
                else if (Near(p, kWhite, 20)) ++white;
            }
    };
    int dark, white, elsewhere;
    count(s.Shot(), dark, white, elsewhere);
    EXPECT_EQ(dark + white, 0) << "no toast yet";
    s.Toasts().ShowLong("Hello there");
    s.Toasts().Advance(1.0f);
    count(s.Shot(), dark, white, elsewhere);
    // At 40 pixels a unit, a square unit holds 1600 pixels, so this asks for a box of at least
    // three quarters of one.
    EXPECT_GT(dark, 1200) << "a dark box";
    EXPECT_GT(white, 10) << "white letters in it";
    EXPECT_EQ(elsewhere, 0) << "near the bottom only";
    s.Toasts().Advance(2.2f);
    count(s.Shot(), dark, white, elsewhere);
    EXPECT_GT(dark, 1200) << "still up at 3.2 s";
    s.Toasts().Advance(0.35f);
    count(s.Shot(), dark, white, elsewhere);
    EXPECT_EQ(dark + white, 0) << "gone after 3.5 s";
}

// The view keeps its shape of 15 by 10 units. A height of 200 pixels gives 20 pixels a unit and a
// width of 300, so the other 100 are shared as two bars of 50.
TEST_P(Render, LetterboxBarsAroundTheViewOfAWideWindow) {
    Screen s(GetParam(), 400, 200);
    const auto& cam = s.World().GetInput().GetCamera();
    EXPECT_EQ(cam.ViewportX(), 50);
    EXPECT_EQ(cam.ViewportWidth(), 300);
    EXPECT_EQ(cam.ViewportHeight(), 200);
    // A sprite reaching past the view's left edge stays inside the view.
    s.Sprite("Red", "square", {-7.5f, 0}, {1, 1}, 0, {1, 0, 0, 1});
    const auto shot = s.Shot();
    // Stops here if the size is wrong, because the samples below use fixed pixel positions.
    ASSERT_EQ(shot.width, 400);
    const Rgb bar = Screen::Pixel(shot, 45, 100);
    EXPECT_LT(bar.r, 80) << "the bar stays dark: " << bar;
    EXPECT_TRUE(Near(Screen::Pixel(shot, 55, 100), kRed));
    EXPECT_TRUE(Near(Screen::Pixel(shot, 200, 100), kCream));
}

// The cache is asked by name and pixel size: a picture of 2 by 2 units is 40 by 40 at 20 pixels a
// unit and 80 by 80 at 40. Sprites are drawn before each question, since drawing is what fills the
// cache.
TEST_P(Render, ArtIsRasterisedAtTheWindowsScaleAndMadeAgainAfterAReset) {
    Screen small(GetParam(), 300, 200);  // 20 pixels a unit
    small.Sprite("Quads", "quads", {0, 0});
    small.Shot();
    EXPECT_TRUE(small.Renderer().Art().Has("quads", 40, 40));
    Screen big(GetParam(), 600, 400);  // 40 pixels a unit
    big.Sprite("Quads", "quads", {0, 0}, {1, 1}, 0, {0, 0, 1, 1});
    big.Shot();
    EXPECT_TRUE(big.Renderer().Art().Has("quads", 80, 80));
    EXPECT_FALSE(big.Renderer().Art().Has("quads", 40, 40));
    // Both the renderer and the capture are told of the reset before the next shot, which then has
    // to build again what it needs.
    big.Renderer().RenderReset();
    big.Capture().RenderReset();
    EXPECT_EQ(big.Renderer().Art().TextureCount(), 0u);
    const auto shot = big.Shot();
    // A blue tint keeps just the blue channel, so the blue quarter stays blue. The colour also
    // proves that the picture was really made again after the reset.
    EXPECT_TRUE(Near(big.At(shot, {0.9f, 0.9f}), kBlue)) << "the blue quarter, tinted blue";
    EXPECT_TRUE(Near(big.At(shot, {1.1f, 0}), kCream));
}

// A picture at its texture's size on whole pixels is sampled nearest (the same pixels, for less);
// a picture of the same texture drawn grown in the same frame must stay filtered.
TEST_P(Render, APictureOnWholePixelsAndTheSameGrownInOneFrameEachLookAsDrawnAlone) {
    Screen s(GetParam());  // 20 pixels a unit: quads (2x2 units) is 40x40 pixels
    // At a scale of 1.1 the 40 pixel picture covers 44 pixels, so it has to be resampled. It is
    // drawn first, so a sampling mode set for the exact picture could wrongly reach back to it if
    // it belonged to their shared texture.
    auto& grown = s.Sprite("Grown", "quads", {3, -1}, {1.1f, 1.1f}, 0);
    auto& exact = s.Sprite("Exact", "quads", {-5, 2.5f}, {1, 1}, 1);  // drawn after the grown one
    // Collects the pixels around a picture. A step of 0.05 units is one pixel here, and half is
    // chosen a little larger than the picture so that its edges are compared too.
    auto box = [&](const platform::RgbImage& image, engine::Vec2 centre, float half) {
        std::vector<Rgb> pixels;
        for (float y = centre.y - half; y <= centre.y + half; y += 0.05f)
            for (float x = centre.x - half; x <= centre.x + half; x += 0.05f) pixels.push_back(s.At(image, {x, y}));
        return pixels;
    };
    const auto both = s.Shot();
    // Hiding a sprite instead of building a new screen keeps the cached texture in use, so the
    // shots differ just in what is drawn.
    exact.SetActive(false);
    const auto grownAlone = s.Shot();
    exact.SetActive(true);
    grown.SetActive(false);
    const auto exactAlone = s.Shot();
    EXPECT_EQ(box(both, {3, -1}, 1.2f), box(grownAlone, {3, -1}, 1.2f)) << "the grown picture is filtered";
    EXPECT_EQ(box(both, {-5, 2.5f}, 1.1f), box(exactAlone, {-5, 2.5f}, 1.1f));
    EXPECT_TRUE(Near(s.At(exactAlone, {-5.5f, 3}), kRed));
    EXPECT_TRUE(Near(s.At(exactAlone, {-4.5f, 2}), kMagenta));
    // Filtered, the grown picture's red and blue quads meet in blended pixels.
    bool blended = false;
    // Follows a row half a unit above the centre, through the red and blue quads that meet at x =
    // 3. A pixel holding both colours can only come from filtering; the software renderer is not
    // held to this.
    for (float x = 2.5f; x < 3.5f; x += 0.05f) {
        const Rgb c = s.At(grownAlone, {x, -0.5f});
        blended |= c.r > 0 && c.b > 0;
    }
    EXPECT_TRUE(blended || GetParam().software);
}

// A veil of one flat colour is held as a few pixels on a GPU, which stretch exactly; the
// software renderer's stretching is not exact at the edges, so there it is held whole.
TEST_P(Render, AFlatPictureIsHeldSmallWhereStretchingIsExactAndLooksTheSame) {
    // At this size the veil covers 300 by 200 pixels, so a copy of 8 by 8 in the cache is plainly
    // a reduced one.
    Screen s(GetParam(), 300, 200);
    s.Sprite("Veil", "square", {0, 0}, {7.5f, 5}, 0, {0, 0, 1, 1});
    const auto shot = s.Shot();
    const bool small = !GetParam().software;
    EXPECT_EQ(s.Renderer().Art().Has("square", 8, 8), small);
    // The corner samples are 0.05 units from the view's edge, which is one pixel, where inexact
    // stretching would show first.
    for (engine::Vec2 at : {engine::Vec2{0, 0}, {-7.45f, 4.95f}, {7.45f, -4.95f}, {-7.45f, -4.95f}})
        EXPECT_TRUE(Near(s.At(shot, at), kBlue)) << at.x << ", " << at.y;
    EXPECT_FALSE(s.Renderer().Art().Has("quads", 8, 8));
}

TEST_P(Render, MissingArtIsReportedOnceAndDrawsNothing) {
    // The capture exists before the screen, so it also catches warnings raised while the screen is
    // set up.
    cake_test::LogCapture log;
    Screen s(GetParam());
    s.Sprite("Ghost", "no_such_picture", {0, 0});
    s.Sprite("Broken", "broken", {1, 0});
    // The first shot raises the warnings and the second must add none: two bad pictures give 2 in
    // all, where reporting on each draw would give 4.
    s.Shot();
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {0, 0}), kCream));
    int warnings = 0;
    for (const auto& line : log.Texts(engine::LogLevel::Warning))
        if (line.find("no_such_picture") != std::string::npos || line.find("broken") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 2);
}

// Follows one picture to disk and back: an outside checker judges the file, the header is read by
// hand, and a row of pixels is compared with the capture. Then come the failures.
TEST_P(Render, CaptureIsAValid24BitPngOfTheWindowsSize) {
    Screen s(GetParam(), 320, 200);
    s.Sprite("Quads", "quads", {0, 0}, {2, 2});
    const auto image = s.Shot();
    int w = 0, h = 0;
    // The size is asked of the window, not taken from the request, because the output size in
    // pixels is what the capture must match.
    s.Window().OutputSize(w, h);
    ASSERT_EQ(image.width, w);
    ASSERT_EQ(image.height, h);
    ASSERT_EQ(image.pixels.size(), static_cast<size_t>(w) * h * 3);
    // The process id and the mode keep test runs that go on at the same time from writing over
    // each other's file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("cake-capture-" + std::to_string(getpid()) + "-" + GetParam().name + ".png"))
                                 .string();
    // Encoded in memory by the capture, written whole by the checked writer.
    ASSERT_TRUE(platform::sdl::WriteRgbPng(image, path));
    // This needs the pngcheck program on the machine; its exit status decides.
    const cake_test::ProgramRun check = cake_test::RunProgram({"pngcheck", "-q", path});
    EXPECT_EQ(check.status, 0) << "pngcheck refused " << path << ": " << check.output;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 33 bytes are the signature (8) and the whole first chunk: length 4, type 4, data 13,
    // checksum 4. The reads below stay within them.
    ASSERT_GT(bytes.size(), 33u);
    const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    EXPECT_TRUE(std::equal(signature, signature + 8, bytes.begin()));
    EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "IHDR");
    // PNG stores numbers with the highest byte first. The width starts at byte 16, after the
    // signature, the chunk's length and its type, and the height follows at byte 20.
    auto be32 = [&](size_t at) { return (bytes[at] << 24) | (bytes[at + 1] << 16) | (bytes[at + 2] << 8) | bytes[at + 3]; };
    EXPECT_EQ(be32(16), w);
    EXPECT_EQ(be32(20), h);
    EXPECT_EQ(bytes[24], 8) << "bit depth";
    EXPECT_EQ(bytes[25], 2) << "colour type: RGB without alpha";
    // What was written is what was captured.
    SDL_Surface* back = IMG_Load(path.c_str());
    ASSERT_NE(back, nullptr);
    // The loader may choose another pixel layout, so the picture is converted before its bytes are
    // compared.
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGB24, 0);
    ASSERT_NE(rgb, nullptr);
    // A surface's rows can be padded, so the step is its pitch, while the captured image is packed
    // at w * 3 bytes a row.
    const uint8_t* row = static_cast<const uint8_t*>(rgb->pixels) + (h / 2) * rgb->pitch;
    EXPECT_TRUE(std::equal(row, row + w * 3, image.pixels.begin() + static_cast<size_t>(h / 2) * w * 3));
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(back);
    // The good file has to go first, or the check below that a refused write leaves nothing behind
    // would find this one.
    std::filesystem::remove(path);
    // A picture that is not whole is refused, and no file is left behind.
    platform::RgbImage bad = image;
    // Ten bytes cannot match the stated width and height, which ask for w * h * 3.
    bad.pixels.resize(10);
    cake_test::LogCapture log;
    EXPECT_FALSE(s.Capture().EncodePng(bad));
    EXPECT_FALSE(platform::sdl::WriteRgbPng(bad, path));
    EXPECT_FALSE(std::filesystem::exists(path));
    EXPECT_FALSE(platform::sdl::WriteRgbPng(image, "/nonexistent-folder/x.png"));
    // One error for each refusal: the encoder, the writer given the bad picture, and the writer
    // given a folder that does not exist.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 3);
}

// The capture and the window are two ways to the same frame. The scene includes a masked sprite,
// because masking is the step most likely to depend on where the frame is drawn.
TEST_P(Render, CaptureMatchesWhatTheWindowShows) {
    Screen s(GetParam());
    s.Sprite("Quads", "quads", {-2, 1}, {2, 2});
    s.Sprite("Red", "square", {3, 0}, {1, 2}, 1, {1, 0, 0, 1}).RequireSprite().mask = MaskInteraction::VisibleOutsideMask;
    s.Mask("Hole", "square", {3, 0}, {0.5f, 0.5f});
    const auto captured = s.Shot();
    s.Renderer().Draw(s.World(), &s.Toasts());
    int w = 0, h = 0;
    s.Window().OutputSize(w, h);
    std::vector<uint8_t> window(static_cast<size_t>(w) * h * 3);
    // The pixels are read before the present, since SDL leaves the back buffer's content undefined
    // after it.
    ASSERT_EQ(SDL_RenderReadPixels(s.Window().Renderer(), nullptr, SDL_PIXELFORMAT_RGB24, window.data(), w * 3), 0);
    SDL_RenderPresent(s.Window().Renderer());
    EXPECT_EQ(window, captured.pixels);
}

// The viewBox wins over width and height: 800 by 560 with a viewBox of 400 by 280 gives 4.0 by
// 2.8. Plain numbers and px are taken, cm is refused, and attributes such as data-width or
// stroke-height must not pass for the real ones. Quotes that do not match and a zero width give no
// size.
TEST(SvgSize, ViewBoxOverAHundredOrWidthAndHeight) {
    struct Case {
        const char* svg;
        bool ok;
        float w, h;
    };
    const Case cases[] = {
        {R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="80" viewBox="0 0 160 80">)", true, 1.6f, 0.8f},
        {R"(<?xml version="1.0"?><svg viewBox='10,10,300,150'>)", true, 3.0f, 1.5f},
        {R"(<svg width="800" height="560" viewBox="0 0 400 280">)", true, 4.0f, 2.8f},
        {R"(<svg width="250px" height="50">)", true, 2.5f, 0.5f},
        {R"(<svg data-width="9" width = '160'
             height="80" stroke-height="7">)", true, 1.6f, 0.8f},
        {R"(<svg width="160' height="80">)", false, 0, 0},
        {R"(<svg width="10cm" height="5cm">)", false, 0, 0},
        {R"(<svg viewBox="0 0 0 10">)", false, 0, 0},
        {R"(<svg>)", false, 0, 0},
        {R"(<html>)", false, 0, 0},
    };
    for (const Case& c : cases) {
        const auto size = platform::sdl::SvgNaturalSize(c.svg);
        EXPECT_EQ(size.has_value(), c.ok) << c.svg;
        // Reads the size only when there is one; a wrong answer has already been reported above.
        if (size && c.ok) {
            EXPECT_FLOAT_EQ(size->x, c.w) << c.svg;
            EXPECT_FLOAT_EQ(size->y, c.h) << c.svg;
        }
    }
}

}  // namespace

// Titles come from the maker's documents: however long, one is cut to its box with an
// ellipsis, and its texture is no wider than the box.
TEST_P(Render, ALongTitleIsCutToItsBoxWithAnEllipsis) {
    // Draws a title in a 4-unit box from x = -2; gives the red pixels inside and outside the box
    // and how far the peak memory rose.
    struct Drawn {
        int inside = 0, outside = 0;
        long peakMiB = 0;
    };
    // Each title gets its own screen, so the second cannot profit from textures or memory the
    // first one left in a cache.
    const auto draw = [](const std::string& title) {
        Screen s(GetParam());
        // Without a font no ink would appear, and the counts below would say nothing about
        // cutting.
        EXPECT_TRUE(s.Renderer().Texts().HasFont());
        s.Shot();  // the window's own first allocations
        // Measuring starts after the first shot and ends right after the second, so it covers
        // making and drawing the text but not the pixel count that follows.
        const cake_test::PeakRise peak;
        auto o = s.World().NewObject("Title");
        o->SetLocalPosition({-2, 0, 0});
        auto& t = o->AddUiText();
        t.text = title;
        t.size = 0.5f;
        t.color = {1, 0, 0, 1};
        t.align = engine::TextAlign::Left;
        t.maxWidth = 4;
        s.World().AddToScene(o);
        const auto shot = s.Shot();
        Drawn d;
        d.peakMiB = peak.MiB();
        const auto& cam = s.World().GetInput().GetCamera();
        for (int y = 0; y < shot.height; ++y)
            for (int x = 0; x < shot.width; ++x) {
                if (!Near(Screen::Pixel(shot, x, y), kRed, 60)) continue;
                // The box spans x -2..2. The extra 0.1 on each side, 2 pixels, allows for smoothed
                // glyph edges.
                const float wx = cam.ScreenToWorld({x + 0.5f, y + 0.5f}).x;
                (wx > -2.1f && wx < 2.1f ? d.inside : d.outside)++;
            }
        return d;
    };
    const Drawn normal = draw("Pizza Party");
    // Far more text than the box can hold, so handling the line at full width would show up as
    // memory.
    const Drawn huge = draw(std::string(100'000, 'W'));
    EXPECT_GT(huge.inside, normal.inside) << "the long title fills its box";
    EXPECT_EQ(huge.outside, 0) << "and stays inside it";
    // The short title's rise is taken off, which leaves the cost of the length itself.
    EXPECT_LT(huge.peakMiB - normal.peakMiB, 20) << huge.peakMiB << " MiB against " << normal.peakMiB;

    Screen s(GetParam());
    platform::sdl::TextCache& texts = s.Renderer().Texts();
    const std::string title(100'000, 'W');
    // The limit of 120 counts in pixels, here and in Get, not in letters.
    const std::string cut = texts.Fit(title, 20, 120);
    EXPECT_LT(cut.size(), 100u);
    // These three bytes are the UTF-8 form of the single ellipsis character, so the cut text ends
    // in a whole character.
    EXPECT_EQ(cut.substr(cut.size() - 3), "\xE2\x80\xA6");
    // Get is handed the full title, not the cut one, so it has to apply the limit itself.
    EXPECT_LE(texts.Get(title, 20, 0, 120).width, 120);
    EXPECT_EQ(texts.Fit("Pizza", 20, 120), "Pizza") << "a title that fits is left whole";
    EXPECT_LE(texts.Get(title, 20, 0).width, platform::sdl::TextCache::kMaxLinePixels) << "no box: still a limit";
}
