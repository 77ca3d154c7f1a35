// SVG art that asks for too much or cannot be read whole: one line each, a bounded raster,
// and a placeholder where the picture cannot be drawn whole.
#include <SDL2/SDL.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/sdl/art_cache.h"
#include "platform/sdl/svg_rasteriser.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/peak_memory.h"
#include "tests/support/test_process.h"

namespace {
using namespace sdl_test;
namespace fs = std::filesystem;

std::vector<std::string> WarningsAbout(const cake_test::LogCapture& log, const std::string& fragment) {
    std::vector<std::string> lines;
    for (const auto& line : log.Texts(engine::LogLevel::Warning))
        if (line.find(fragment) != std::string::npos) lines.push_back(line);
    return lines;
}

// A picture of 200 x 200 world units (a view box of 20,000 pixels), drawn at its own size in a
// window of 1280 x 853: the texture limit alone would let it be rasterised at 16,384 pixels a side.
TEST(SvgArt, AHugePictureIsRasterisedAtMostAtTheWindowsSizeWithOneLine) {
    cake_test::LogCapture log;
    Screen s({"gpu", false, false}, 1280, 853);
    s.Shot();
    const cake_test::PeakRise peak;
    s.Sprite("Huge", "huge", {0, 0});
    for (int frame = 0; frame < 3; ++frame) s.Shot();
    const long rise = peak.MiB();
    std::printf("peak rise drawing the 20,000-pixel picture: %ld MiB\n", rise);
    EXPECT_LT(rise, 100) << "MiB";
    int w = 0, h = 0;
    s.Window().OutputSize(w, h);
    EXPECT_TRUE(s.Renderer().Art().Has("huge", std::max(w, h), std::max(w, h)));
    const auto lines = WarningsAbout(log, "\"huge\"");
    ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
    EXPECT_NE(lines[0].find("more than the window shows"), std::string::npos) << lines[0];
}

// The art folder of a test of its own, with pictures made for it.
class BrokenSvg : public ::testing::Test {
protected:
    void Write(const std::string& name, const std::string& text) {
        fs::create_directories(root_.Path() / "art");
        std::ofstream(root_.Path() / "art" / (name + ".svg"), std::ios::binary) << text;
    }
    std::string PathOf(const std::string& name) const { return (root_.Path() / "art" / (name + ".svg")).string(); }

    // The picture drawn at 64 x 64 on the cream backdrop, read back: the colour at (x, y).
    Rgb Drawn(platform::sdl::ArtCache& art, SDL_Renderer* r, const std::string& name, int x, int y) {
        SDL_SetRenderDrawColor(r, kCream.r, kCream.g, kCream.b, 255);
        SDL_RenderClear(r);
        if (SDL_Texture* texture = art.Texture(name, 64, 64)) {
            const SDL_Rect box{0, 0, 64, 64};
            SDL_RenderCopy(r, texture, nullptr, &box);
        }
        uint8_t rgba[4] = {};
        const SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(r, &at, SDL_PIXELFORMAT_RGBA32, rgba, 4);
        return {rgba[0], rgba[1], rgba[2]};
    }

    cake_test::TempDir root_{"cake-svg"};
};

TEST_F(BrokenSvg, ACutOrTooDeepPictureIsOneLineNamingTheFileAndDrawsThePlaceholder) {
    const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 200 200">)";
    const std::string whole = head + R"(<rect x="0" y="0" width="100" height="200" fill="#0000FF"/>)" +
                              R"(<rect x="100" y="0" width="100" height="200" fill="#FF0000"/></svg>)";
    Write("whole", whole);
    Write("cut", whole.substr(0, whole.find("<rect x=\"100\"") + 20));
    std::string deep = head;
    for (int i = 0; i < 100'000; ++i) deep += "<g>";
    deep += R"(<rect width="200" height="200" fill="#0000FF"/>)";
    for (int i = 0; i < 100'000; ++i) deep += "</g>";
    Write("deep", deep + "</svg>");
    // Whole, but longer than any picture of ours: a comment pads it past the limit.
    Write("long", whole.substr(0, head.size()) + "<!--" + std::string(platform::sdl::kMaxSvgBytes, ' ') + "-->" +
                      whole.substr(head.size()));

    cake_test::LogCapture log;
    Screen s;
    SDL_Renderer* r = s.Window().Renderer();
    platform::sdl::ArtCache art(r, root_.Path().string());
    EXPECT_TRUE(Near(Drawn(art, r, "whole", 16, 32), kBlue));
    EXPECT_TRUE(Near(Drawn(art, r, "whole", 48, 32), kRed));
    EXPECT_TRUE(WarningsAbout(log, "whole").empty());

    // The placeholder's tile, off its cross: neither the backdrop nor the picture's halves.
    const Rgb placeholder = Drawn(art, r, "cut", 16, 32);
    EXPECT_FALSE(Near(placeholder, kCream));
    EXPECT_FALSE(Near(placeholder, kBlue));
    const struct {
        const char* name;
        const char* why;
    } kBroken[] = {{"cut", "ends inside a tag"}, {"deep", "nested deeper than"}, {"long", "longer than the limit"}};
    for (const auto& [name, why] : kBroken) {
        SCOPED_TRACE(name);
        for (int again = 0; again < 2; ++again) {
            EXPECT_TRUE(Near(Drawn(art, r, name, 16, 32), placeholder, 8));
            EXPECT_TRUE(Near(Drawn(art, r, name, 48, 32), placeholder, 8)) << "not half a picture";
        }
        const auto lines = WarningsAbout(log, PathOf(name));
        ASSERT_EQ(lines.size(), 1u) << ::testing::PrintToString(log.Texts(engine::LogLevel::Warning));
        EXPECT_NE(lines[0].find("cannot be read whole"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(why), std::string::npos) << lines[0];
    }
    ASSERT_TRUE(art.NaturalSize("cut"));
    EXPECT_EQ(art.NaturalSize("cut")->x, 2.0f) << "the placeholder takes the picture's size";
}

TEST_F(BrokenSvg, PicturesLoadedHoldTheirOwnTextNotTheLimitsWorth) {
    constexpr int kPictures = 40;
    for (int i = 0; i < kPictures; ++i)
        Write("small_" + std::to_string(i), R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 100 100">)"
                                             R"(<rect width="100" height="100" fill="#0000FF"/></svg>)");
    Screen s;
    platform::sdl::ArtCache art(s.Window().Renderer(), root_.Path().string());
    const cake_test::PeakRise peak;
    for (int i = 0; i < kPictures; ++i) ASSERT_TRUE(art.NaturalSize("small_" + std::to_string(i)));
    // A buffer of the size limit kept for each would be 160 MiB.
    EXPECT_LT(peak.MiB(), 20) << "MiB for " << kPictures << " small pictures";
}

}  // namespace
