// Pictures from the data folder (downloaded icons) and the scroll view's clipping, drawn under
// a virtual display and read back.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/local_files.h"
#include "platform/sdl/art_cache.h"
#include "platform/services.h"
#include "tests/sdl/screen_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/support/peak_memory.h"
#include "tests/support/png_builder.h"
#include "tests/support/test_process.h"

namespace {
using namespace sdl_test;
namespace fs = std::filesystem;
using engine::MaskInteraction;
using engine::Vec2;

const RenderMode kGpu{"gpu", false, false}, kCpuMasks{"gpu_cpu_masks", false, true}, kSoftware{"software", true, false};

auto ModeName = [](const auto& info) { return std::string(info.param.name); };

// A w x h picture: the left half one colour, the right half another.
void SavePicture(const fs::path& path, int w, int h, Rgb left, Rgb right, bool jpeg = false) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr) << SDL_GetError();
    const SDL_Rect l{0, 0, w / 2, h}, r{w / 2, 0, w - w / 2, h};
    SDL_FillRect(s, &l, SDL_MapRGBA(s->format, left.r, left.g, left.b, 255));
    SDL_FillRect(s, &r, SDL_MapRGBA(s->format, right.r, right.g, right.b, 255));
    const int saved = jpeg ? IMG_SaveJPG(s, path.c_str(), 95) : IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    ASSERT_EQ(saved, 0) << path << ": " << IMG_GetError();
}

void SaveBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    ASSERT_TRUE(out.good()) << path;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string FileArt(const fs::path& path, int tag) { return "file:" + path.string() + "#" + std::to_string(tag); }

// Pixels of the view that are not the backdrop, except where `allowed` says so.
int ChangedPixels(Screen& s, const platform::RgbImage& shot, const std::function<bool(Vec2)>& allowed = nullptr) {
    const auto& cam = s.World().GetInput().GetCamera();
    int changed = 0;
    for (int y = cam.ViewportY(); y < cam.ViewportY() + cam.ViewportHeight(); ++y)
        for (int x = cam.ViewportX(); x < cam.ViewportX() + cam.ViewportWidth(); ++x) {
            if (Screen::Pixel(shot, x, y) == kCream) continue;
            if (allowed && allowed(cam.ScreenToWorld({x + 0.5f, y + 0.5f}))) continue;
            ++changed;
        }
    return changed;
}

int WarningsAbout(const cake_test::LogCapture& log, const std::string& fragment) {
    int n = 0;
    for (const auto& line : log.Texts(engine::LogLevel::Warning)) n += line.find(fragment) != std::string::npos;
    return n;
}

// A scratch folder holding the data folder and places beside it, with the data folder as the
// game's file service while the test runs.
class DataPictures : public ::testing::TestWithParam<RenderMode> {
protected:
    DataPictures() : saved_(platform::CurrentServices()) {
        fs::create_directories(data_ / "icons");
        platform::Services services = saved_;
        services.files = &files_;
        platform::SetServices(services);
    }
    ~DataPictures() override { platform::SetServices(saved_); }

    engine::SceneObject& Image(Screen& s, const std::string& name, const std::string& art, Vec2 at, Vec2 size,
                               int order = 100, engine::Color color = {}) {
        auto& o = s.Empty(name, at);
        auto& img = o.AddUiImage();
        img.art = art;
        img.size = size;
        img.order = order;
        img.color = color;
        return o;
    }

    cake_test::TempDir root_{"cake-data-pictures"};
    const fs::path data_ = root_.Path() / "data";
    platform::LocalFiles files_{data_.string()};
    platform::Services saved_;
};

// Loading does not depend on how masks are made, so the two renderers suffice.
INSTANTIATE_TEST_SUITE_P(Renderers, DataPictures, ::testing::Values(kGpu, kSoftware), ModeName);

TEST_P(DataPictures, DataFolderPictureIsDrawnWhereItsImageIs) {
    const fs::path png = data_ / "icons" / "halves.png", jpg = data_ / "icons" / "halves.jpg";
    SavePicture(png, 40, 20, kRed, kBlue);
    SavePicture(jpg, 40, 20, kYellow, kGreen, true);
    Screen s(GetParam());
    // 4 x 2 units at (-3, 1): x -5..-1, y 0..2; the JPEG the same size at (3, -2).
    Image(s, "Png", FileArt(png, 1), {-3, 1}, {4, 2});
    Image(s, "Jpeg", FileArt(jpg, 1), {3, -2}, {4, 2});
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {-4.5f, 1}), kRed)) << "the picture's left half";
    EXPECT_TRUE(Near(s.At(shot, {-3.3f, 1.8f}), kRed));
    EXPECT_TRUE(Near(s.At(shot, {-1.5f, 1}), kBlue)) << "the picture's right half";
    EXPECT_TRUE(Near(s.At(shot, {-2.7f, 0.2f}), kBlue));
    EXPECT_TRUE(Near(s.At(shot, {-3, 2.3f}), kCream)) << "above the image";
    EXPECT_TRUE(Near(s.At(shot, {-0.7f, 1}), kCream)) << "beside the image";
    EXPECT_TRUE(Near(s.At(shot, {2, -2}), kYellow, 12)) << "a JPEG's left half";
    EXPECT_TRUE(Near(s.At(shot, {4, -2}), kGreen, 12)) << "a JPEG's right half";
    EXPECT_EQ(ChangedPixels(s, shot, [](Vec2 w) { return std::fabs(w.y - 1) < 1.1f || std::fabs(w.y + 2) < 1.1f; }), 0)
        << "nothing but the two pictures";
}

TEST_P(DataPictures, PictureOutsideTheDataFolderIsRefusedAndLogged) {
    // Each place holds a good picture; only where it lies refuses it.
    const fs::path elsewhere = root_.Path() / "elsewhere", lookalike = root_.Path() / "data2";
    fs::create_directories(elsewhere);
    fs::create_directories(lookalike);
    for (const fs::path& p : {elsewhere / "icon.png", lookalike / "icon.png", data_ / "icons" / "icon.png"})
        SavePicture(p, 20, 20, kRed, kRed);
    struct Case {
        const char* name;
        std::string art;
    };
    const Case cases[] = {
        {"another folder", FileArt(elsewhere / "icon.png", 1)},
        {"climbing out with ..", FileArt(data_ / "icons" / ".." / ".." / "elsewhere" / "icon.png", 1)},
        {"a folder whose name starts like the data folder's", FileArt(lookalike / "icon.png", 1)},
        {"a relative path", "file:icons/icon.png#1"},
        {"the data folder itself", FileArt(data_, 1)},
    };
    for (const Case& c : cases) {
        cake_test::LogCapture log;
        Screen s(GetParam());
        Image(s, "Icon", c.art, {0, 0}, {2, 2});
        s.Shot();
        const auto shot = s.Shot();
        EXPECT_EQ(ChangedPixels(s, shot), 0) << c.name << ": nothing is drawn";
        EXPECT_EQ(WarningsAbout(log, c.art), 1) << c.name << ": one warning naming it";
    }
    // Without a file service there is no data folder, so no file is inside it.
    platform::Services none = saved_;
    none.files = nullptr;
    platform::SetServices(none);
    cake_test::LogCapture log;
    Screen s(GetParam());
    const std::string inside = FileArt(data_ / "icons" / "icon.png", 1);
    Image(s, "Icon", inside, {0, 0}, {2, 2});
    EXPECT_EQ(ChangedPixels(s, s.Shot()), 0) << "no file service";
    EXPECT_EQ(WarningsAbout(log, inside), 1);
}

TEST_P(DataPictures, RewrittenFileWithANewTagIsReadAgain) {
    const fs::path path = data_ / "icons" / "app.png";
    SavePicture(path, 40, 40, kRed, kRed);
    Screen s(GetParam());
    auto& img = Image(s, "Icon", FileArt(path, 1), {0, 0}, {2, 2}).RequireUiImage();
    EXPECT_TRUE(Near(s.At(s.Shot(), {0, 0}), kRed));
    // A new picture of another size in the same file.
    SavePicture(path, 16, 8, kGreen, kGreen);
    img.art = FileArt(path, 2);
    auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {0, 0}), kGreen)) << "the new tag reads the file again";
    EXPECT_TRUE(Near(s.At(shot, {-0.8f, 0.8f}), kGreen)) << "drawn at the image's size, not the file's";
    EXPECT_TRUE(Near(s.At(shot, {0, 1.2f}), kCream));
    // A broken write, then a good one: the broken read does not stick to the path.
    cake_test::LogCapture log;
    SaveBytes(path, "half a download");
    img.art = FileArt(path, 3);
    EXPECT_EQ(ChangedPixels(s, s.Shot()), 0);
    EXPECT_EQ(WarningsAbout(log, img.art), 1);
    SavePicture(path, 20, 20, kBlue, kBlue);
    img.art = FileArt(path, 4);
    EXPECT_TRUE(Near(s.At(s.Shot(), {0, 0}), kBlue));
}

TEST_P(DataPictures, FileThatIsNoPictureDrawsNothingAndTheFrameGoesOn) {
    const fs::path icons = data_ / "icons";
    SavePicture(icons / "good.png", 20, 20, kBlue, kBlue);
    const std::string good = ReadBytes(icons / "good.png");
    ASSERT_GT(good.size(), 60u);
    SaveBytes(icons / "text.png", "<html>not found</html>");
    SaveBytes(icons / "empty.png", "");
    SaveBytes(icons / "cut.png", good.substr(0, good.size() / 2));
    const char* bad[] = {"text.png", "empty.png", "cut.png", "missing.png"};
    cake_test::LogCapture log;
    Screen s(GetParam());
    // The bad ones along the top, drawn first; after them a good picture and a plain box.
    for (int i = 0; i < 4; ++i) Image(s, bad[i], FileArt(icons / bad[i], 1), {-4.5f + 3 * i, 2.5f}, {2, 2}, 100);
    Image(s, "Good", FileArt(icons / "good.png", 1), {-3, -2.5f}, {2, 2}, 200);
    Image(s, "Box", "", {3, -2.5f}, {2, 2}, 200, {0, 1, 0, 1});
    s.Shot();
    const auto shot = s.Shot();
    EXPECT_EQ(ChangedPixels(s, shot, [](Vec2 w) { return w.y < 0; }), 0) << "nothing where the bad files are";
    EXPECT_TRUE(Near(s.At(shot, {-3, -2.5f}), kBlue)) << "a good picture later in the frame";
    EXPECT_TRUE(Near(s.At(shot, {3, -2.5f}), kGreen)) << "a box later in the frame";
    EXPECT_EQ(s.Renderer().LastFrame().drawn, 2);
    for (const char* name : bad) EXPECT_EQ(WarningsAbout(log, FileArt(icons / name, 1)), 1) << name << ": warned once";
}

// A list under a scroll view at (1, 0.5), 6 x 4: the box is x -2..4, y -1.5..2.5. Rows are 1.5
// apart from the top; each row is an 8 x 1.2 image, wider than the box.
class Clip : public ::testing::TestWithParam<RenderMode> {
protected:
    static constexpr Rgb kRowColours[4] = {{200, 0, 0}, {0, 160, 0}, {0, 0, 200}, {200, 0, 200}};

    static bool InBox(Vec2 w, float margin = 0.06f) {
        return w.x > -2 - margin && w.x < 4 + margin && w.y > -1.5f - margin && w.y < 2.5f + margin;
    }

    void Build(Screen& s) {
        auto& list = s.Empty("List", {1, 0.5f});
        auto& sv = list.AddScrollView();
        sv.size = {6, 4};
        sv.rowHeight = 1.5f;
        scroll_ = &sv;
        auto content = s.World().NewObject("Content");
        content->SetParent(&list, false);
        for (int i = 0; i < 4; ++i) {
            auto row = s.World().NewObject("Row" + std::to_string(i));
            auto& img = row->AddUiImage();
            img.size = {8, 1.2f};
            img.color = {kRowColours[i].r / 255.0f, kRowColours[i].g / 255.0f, kRowColours[i].b / 255.0f, 1};
            row->SetParent(content.get(), false);
            rows_.push_back(row.get());
        }
        // Deeper down: a text running out of the first row to the right, and a sprite on the
        // last row that is masked (drawn through the masked path, and clipped all the same).
        auto label = s.World().NewObject("Label");
        auto& text = label->AddUiText();
        text.text = "Wide row text";
        text.align = engine::TextAlign::Left;
        text.color = {0, 0, 0, 1};
        text.order = 120;
        label->SetLocalPosition({3.2f, 0, 0});
        label->SetParent(rows_[0], false);
        auto badge = s.World().NewObject("Badge");
        auto& sprite = badge->AddSprite();
        sprite.art = "square";
        sprite.order = 150;
        sprite.color = {0, 0, 0, 1};
        sprite.mask = MaskInteraction::VisibleOutsideMask;
        badge->SetLocalPosition({2.5f, 0, 0});
        badge->SetLocalScale({0.5f, 0.5f, 1});  // 1 x 1
        badge->SetParent(rows_[3], false);
        // Not under the list: drawn where it is.
        auto& outsider = s.Empty("Outsider", {-5, -4});
        auto& img = outsider.AddUiImage();
        img.color = {0, 1, 0, 1};
        s.World().Step(1.0f / 60);  // lays the rows out
    }

    // Only the box and the outsider show anything.
    static bool Allowed(Vec2 w) { return InBox(w) || (std::fabs(w.x + 5) < 0.56f && std::fabs(w.y + 4) < 0.56f); }

    engine::ScrollView* scroll_ = nullptr;
    std::vector<engine::SceneObject*> rows_;
};

// The masked sprite goes through the blend-mode targets and through the CPU read-back.
INSTANTIATE_TEST_SUITE_P(Renderers, Clip, ::testing::Values(kGpu, kCpuMasks, kSoftware), ModeName);

TEST_P(Clip, RowsOutsideTheScrollViewAreNotDrawnAndRowsInsideAre) {
    Screen s(GetParam());
    Build(s);
    // Rows at y 1.75, 0.25, -1.25 (reaching past the bottom edge) and -2.75 (outside).
    ASSERT_FLOAT_EQ(rows_[3]->Position().y, -2.75f);
    auto check = [&](const char* when) {
        const auto shot = s.Shot();
        EXPECT_TRUE(Near(s.At(shot, {1, 1.75f}), kRowColours[0])) << when;
        EXPECT_TRUE(Near(s.At(shot, {1, 0.25f}), kRowColours[1])) << when;
        EXPECT_TRUE(Near(s.At(shot, {1, -1.2f}), kRowColours[2])) << when << ": the part inside";
        EXPECT_TRUE(Near(s.At(shot, {3.9f, 1.75f}), kRowColours[0])) << when << ": just inside the right edge";
        EXPECT_TRUE(Near(s.At(shot, {-1.9f, 1.75f}), kRowColours[0])) << when << ": just inside the left edge";
        EXPECT_TRUE(Near(s.At(shot, {1, -1.65f}), kCream)) << when << ": a row's part past the bottom edge";
        EXPECT_TRUE(Near(s.At(shot, {4.15f, 1.75f}), kCream)) << when << ": a row's part past the right edge";
        EXPECT_TRUE(Near(s.At(shot, {-2.15f, 1.75f}), kCream)) << when << ": a row's part past the left edge";
        EXPECT_TRUE(Near(s.At(shot, {1, -2.75f}), kCream)) << when << ": a row wholly outside";
        EXPECT_TRUE(Near(s.At(shot, {-5, -4}), kGreen)) << when << ": what is not in the list is not clipped";
        EXPECT_EQ(ChangedPixels(s, shot, Allowed), 0) << when << ": nothing of the list outside its box";
    };
    check("no masks in the scene");
    // A mask elsewhere sends the masked sprite through the mask targets.
    auto& mask = s.Empty("Mask", {-6, 4});
    mask.AddSpriteMask().art = "square";
    check("a mask in the scene");
    EXPECT_GE(s.Renderer().LastFrame().maskedRuns, 1);

    // Scrolled a row up: the first row leaves at the top, the last comes in at the bottom.
    scroll_->offset = 1.5f;
    s.World().Step(1.0f / 60);
    const auto shot = s.Shot();
    EXPECT_TRUE(Near(s.At(shot, {1, 3.25f}), kCream)) << "the first row, above the box";
    EXPECT_TRUE(Near(s.At(shot, {1, 1.75f}), kRowColours[1]));
    EXPECT_TRUE(Near(s.At(shot, {1, -1.2f}), kRowColours[3])) << "the last row, now inside";
    EXPECT_EQ(ChangedPixels(s, shot, Allowed), 0);
}

}  // namespace

namespace {

// Files a server could leave in the data folder: none is decoded more than once while it stays
// as it is, none raises the peak memory much above a normal picture's, and a file written
// again is tried again.
TEST_P(DataPictures, ABadFileIsDecodedAtMostOnceAndCostsLittleMemory) {
    const fs::path icons = data_ / "icons";
    SavePicture(icons / "good.png", 64, 64, kBlue, kBlue);
    const std::string good = ReadBytes(icons / "good.png");
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"header says 30000 x 30000", cake_test::PngWithData(30000, 30000, cake_test::ZeroRows(4, 4))},
        {"12000 x 12000 of zeros", cake_test::PngWithData(12000, 12000, cake_test::ZeroRows(12000, 12000))},
        {"sound chunks, garbage image data", cake_test::PngWithData(64, 64, std::string(3000, '\x5a'))},
        {"an HTML page", "<!doctype html><html><body>Not here</body></html>"},
        {"cut short", good.substr(0, good.size() / 2)},
    };
    const auto draw = [&](const fs::path& file, Screen& s) {
        const cake_test::PeakRise peak;
        Image(s, "Icon", FileArt(file, 1), {0, 0}, {2, 2});
        for (int frame = 0; frame < 10; ++frame) s.Shot();
        return peak.MiB();
    };
    long normal = 0;
    {
        Screen s(GetParam());
        s.Shot();
        normal = draw(icons / "good.png", s);
        EXPECT_EQ(s.Renderer().Art().DataPictureDecodes(), 1u);
    }
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = icons / "bad.png";
        SaveBytes(file, c.bytes);
        fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::hours(1));
        Screen s(GetParam());
        s.Shot();
        const long rise = draw(file, s);
        EXPECT_LE(s.Renderer().Art().DataPictureDecodes(), 1u);
        EXPECT_LT(rise - normal, 20) << rise << " MiB against " << normal;
        EXPECT_EQ(s.Renderer().LastFrame().drawn, 0);
        // The same file under a new tag is not tried again; rewritten, it is.
        Image(s, "Again", FileArt(file, 2), {3, 0}, {2, 2});
        s.Shot();
        EXPECT_LE(s.Renderer().Art().DataPictureDecodes(), 1u);
        SaveBytes(file, good);
        Image(s, "Rewritten", FileArt(file, 3), {-3, 0}, {2, 2});
        s.Shot();
        EXPECT_EQ(s.Renderer().LastFrame().drawn, 1) << "the rewritten file is drawn";
    }
}

}  // namespace
