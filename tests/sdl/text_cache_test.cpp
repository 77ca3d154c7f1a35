// Texts' fonts: one per pixel size, closed once that size is no longer drawn.
#include "platform/sdl/text_cache.h"
#include "tests/sdl/screen_fixture.h"

namespace {
using namespace sdl_test;

TEST(TextFonts, AFontOfASizeNoLongerDrawnIsClosed) {
    Screen s;
    platform::sdl::TextCache& texts = s.Renderer().Texts();
    if (!texts.HasFont()) GTEST_SKIP() << "no font installed";
    // A text growing through twenty pixel sizes, as a pulsing title does.
    for (int size = 20; size < 40; ++size) {
        texts.Get("Grow", size, 1);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.OpenFonts(), 20u);
    // A counter: a new text at one size every frame.
    for (int frame = 0; frame < 400; ++frame) {
        texts.Get("Count " + std::to_string(frame), 24, 1);
        texts.EndFrame();
    }
    EXPECT_EQ(texts.OpenFonts(), 1u) << "only the size still drawn stays open";
    EXPECT_NE(texts.Get("Grow", 30, 1).texture, nullptr) << "a closed size opens again when wanted";
}

}  // namespace
