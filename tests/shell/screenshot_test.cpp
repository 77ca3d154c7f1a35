#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "platform/screen_capture.h"
#include "shell/general_script.h"
#include "tests/support/scene_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cake_test::SceneTest;
using engine::LogLevel;
using SystemClock = std::chrono::system_clock;

// A screen of a known size whose picture changes with every capture. It notes what the
// watched objects looked like at the moment of reading, and writes a stand-in file (the
// real encoder is the SDL front end's, tested with it).
class FakeCapture : public platform::ScreenCapture {
public:
    platform::RgbImage CaptureScreen() override {
        ++captures;
        seenActive.clear();
        for (auto& h : watched) seenActive.push_back(h && h->ActiveSelf());
        platform::RgbImage image;
        image.width = 64;
        image.height = 40;
        image.pixels.assign(size_t(64) * 40 * 3, static_cast<uint8_t>(captures));
        return image;
    }
    bool WritePng(const platform::RgbImage& image, const std::string& path) override {
        writes.push_back({path, image.width, image.height, image.pixels.size(), image.pixels.at(0)});
        if (failWrites) return false;
        std::ofstream(path, std::ios::binary | std::ios::trunc) << "picture " << int(image.pixels.at(0));
        return true;
    }

    struct Write {
        std::string path;
        int width, height;
        size_t bytes;
        int shade;  // which capture it was
    };
    std::vector<engine::ObjectHandle> watched;
    std::vector<bool> seenActive;
    std::vector<Write> writes;
    int captures = 0;
    bool failWrites = false;
};

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> FilesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    return names;
}

std::string StampOf(SystemClock::time_point when) {
    const std::time_t t = SystemClock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return GeneralScript::TimeStamp(local);
}

class Screenshots : public ::testing::Test {
protected:
    Screenshots() {
        GeneralScript::textToShareSource = nullptr;
        GeneralScript::clock = [this] { return now; };
        t.Services().capture = &capture;
        auto object = t.World().NewObject("Reports");
        script = static_cast<GeneralScript*>(
            &object->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript")));
        t.World().AddToScene(object);
        t.Frame();
    }
    ~Screenshots() override {
        GeneralScript::clock = [] { return SystemClock::now(); };
        GeneralScript::textToShareSource = nullptr;
        engine::Log::SetListener({});
    }
    fs::path Folder() const { return fs::path(t.dataFolder) / "Kestrelworks"; }
    engine::ObjectHandle Add(const std::string& name, bool active) {
        auto o = t.World().NewObject(name);
        o->SetActive(active);
        return t.World().AddToScene(o);
    }

    // A whole second, so that +0.1 s and +0.8 s share their stamp in every time zone.
    SystemClock::time_point now = SystemClock::from_time_t(1714727107);
    SceneTest t{nullptr};
    FakeCapture capture;
    GeneralScript* script = nullptr;
};

TEST(TimeStamp, IsEachPartWithoutLeadingZeros) {
    struct Case {
        int year, month, day, hour, minute, second;
        const char* stamp;
    } cases[] = {
        {2024, 5, 3, 9, 5, 7, "202453_957"},
        {2023, 12, 31, 23, 59, 59, "20231231_235959"},
        {2025, 1, 1, 0, 0, 0, "202511_000"},
        {2024, 11, 1, 1, 10, 0, "2024111_1100"},  // ... and so 1 Nov and 11 Jan can meet
        {2024, 1, 11, 1, 10, 0, "2024111_1100"},
    };
    for (const auto& c : cases) {
        std::tm tm{};
        tm.tm_year = c.year - 1900;
        tm.tm_mon = c.month - 1;
        tm.tm_mday = c.day;
        tm.tm_hour = c.hour;
        tm.tm_min = c.minute;
        tm.tm_sec = c.second;
        EXPECT_EQ(GeneralScript::TimeStamp(tm), c.stamp);
    }
}

TEST_F(Screenshots, SaveTheWholeScreenInTheFolderMadeOnTheFirstCapture) {
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_EQ(script->ImageFinalPath(), "");

    script->TakeScreenShot();
    EXPECT_TRUE(capture.writes.empty()) << "saved only after the end of the frame";
    t.Frame();
    ASSERT_EQ(capture.writes.size(), 1u);
    const std::string first = (Folder() / ("TempImages" + StampOf(now) + ".png")).string();
    EXPECT_EQ(capture.writes[0].path, first);
    EXPECT_EQ(capture.writes[0].width, 64);
    EXPECT_EQ(capture.writes[0].height, 40);
    EXPECT_EQ(capture.writes[0].bytes, size_t(64) * 40 * 3) << "24-bit RGB";
    EXPECT_EQ(script->ImageFinalPath(), first);
    EXPECT_TRUE(fs::is_directory(Folder()));

    // The folder is reused; old pictures stay.
    now += 5s;
    script->TakeScreenShot();
    t.Frame();
    EXPECT_EQ(FilesIn(Folder()).size(), 2u);
    EXPECT_EQ(script->ImageFinalPath(), (Folder() / ("TempImages" + StampOf(now) + ".png")).string());
    EXPECT_EQ(t.log.Count(LogLevel::Error) + t.log.Count(LogLevel::Exception), 0);
}

TEST_F(Screenshots, TwoCapturesInOneSecondWriteOneFile) {
    now += 100ms;
    script->TakeScreenShot();
    t.Frame();
    now += 700ms;
    script->TakeScreenShot();
    t.Frame();

    ASSERT_EQ(capture.writes.size(), 2u);
    EXPECT_EQ(capture.writes[0].path, capture.writes[1].path);
    EXPECT_EQ(FilesIn(Folder()), std::vector<std::string>{"TempImages" + StampOf(now) + ".png"});
    EXPECT_EQ(ReadFile(script->ImageFinalPath()), "picture 2") << "the second replaced the first";
}

TEST_F(Screenshots, SwitchTheGivenObjectsOnlyWhileTheScreenIsRead) {
    engine::ObjectHandle banner = Add("Share_Banner", false);   // shown on the picture only
    engine::ObjectHandle buttons = Add("Share_Buttons", true);  // kept off the picture
    engine::ObjectHandle cake = Add("Cake", true);
    capture.watched = {buttons, banner, cake};

    script->TakeScreenShot(buttons, banner);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_TRUE(banner->ActiveSelf());
    t.Frame();
    EXPECT_EQ(capture.seenActive, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(buttons->ActiveSelf());
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(cake->ActiveSelf());

    // Without objects nothing changes visibility.
    script->TakeScreenShot({}, {});
    t.Frame();
    EXPECT_EQ(capture.seenActive, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(capture.captures, 2);
}

TEST_F(Screenshots, AFailedWriteKeepsTheLastPathAndIsReported) {
    script->TakeScreenShot();
    t.Frame();
    const std::string saved = script->ImageFinalPath();
    ASSERT_FALSE(saved.empty());

    capture.failWrites = true;
    now += 3s;
    script->TakeScreenShot();
    t.Frame();
    EXPECT_EQ(script->ImageFinalPath(), saved);
    ASSERT_EQ(t.log.Count(LogLevel::Exception), 1);
    ASSERT_EQ(t.mailer.sent.size(), 1u) << "the run-time error became a report";
    EXPECT_TRUE(t.mailer.sent[0].body.starts_with("screenshot not saved: cannot write ")) << t.mailer.sent[0].body;
}

TEST_F(Screenshots, SharingUsesTheTextAsItIsWhenTheSheetOpens) {
    std::string text = "Look at my cake!";
    GeneralScript::textToShareSource = [&text] { return text; };

    script->ShareImage();
    script->TakeScreenShot();
    t.Frame();
    const std::string first = script->ImageFinalPath();
    text = "My star cake!";
    script->ShareImage();
    now += 2s;
    script->TakeScreenShot();
    t.Frame();
    script->ShareImage();

    using Shared = std::pair<std::string, std::string>;
    EXPECT_EQ(t.share.shared, (std::vector<Shared>{{"Look at my cake!", ""},  // before any picture
                                                   {"My star cake!", first},
                                                   {"My star cake!", script->ImageFinalPath()}}));
    EXPECT_NE(first, script->ImageFinalPath());

    // Without an ad configuration the build's share text goes along.
    GeneralScript::textToShareSource = nullptr;
    script->ShareImage();
    EXPECT_EQ(t.share.shared.back().first, platform::Build().Text("share.text"));
}

TEST_F(Screenshots, ButtonsReachCaptureAndShareByName) {
    auto& reports = t.Get("Reports");
    EXPECT_EQ(reports.SendMessage("TakeScreenShot"), 1);
    t.Frame();
    EXPECT_EQ(capture.captures, 1);
    EXPECT_EQ(reports.SendMessage("ShareImage"), 1);
    ASSERT_EQ(t.share.shared.size(), 1u);
    EXPECT_EQ(t.share.shared[0].second, script->ImageFinalPath());
}

}  // namespace
