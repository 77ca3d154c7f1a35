/*
 * Drives GeneralScript's screenshot and share calls in a test scene, with a fake screen capture, a
 * clock the test sets, and the scene's fakes for mail and sharing. A test calls TakeScreenShot,
 * runs a frame so that the picture gets saved, then compares the file, ImageFinalPath and what was
 * shared. File names come from the clock, so a test moves `now` forward when it wants a separate
 * file. The fixture sets static hooks on GeneralScript and resets them when it ends. The full-disk
 * test builds its own scene in a child process.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/registry.h"
#include "platform/screen_capture.h"
#include "shell/general_script.h"
#include "tests/support/full_folder.h"
#include "tests/support/scene_test.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using cake_test::SceneTest;
using engine::LogLevel;
using SystemClock = std::chrono::system_clock;

// A screen of a known size whose picture changes with every capture. It notes what the
// watched objects looked like at the moment of reading, and encodes a stand-in picture (the
// real encoder is the SDL front end's, tested with it).
class FakeCapture : public platform::ScreenCapture {
public:
    // The counter goes up first, so the first picture is filled with 1 and the second with 2. That
    // value travels through EncodePng into the saved text, which lets a test tell from a file
    // which capture produced it.
    platform::RgbImage CaptureScreen() override {
        ++captures;
        // Rebuilt on each capture, so it describes the latest one, in the order of `watched`.
        seenActive.clear();
        // A handle whose object is gone is recorded as false instead of being followed.
        for (auto& h : watched) seenActive.push_back(h && h->ActiveSelf());
        platform::RgbImage image;
        image.width = 64;
        image.height = 40;
        // Three bytes per pixel, 64 * 40 * 3 = 7680 in all, each holding the capture number. The
        // number wraps to 0 at the 256th capture.
        image.pixels.assign(size_t(64) * 40 * 3, static_cast<uint8_t>(captures));
        return image;
    }
    std::optional<std::vector<uint8_t>> EncodePng(const platform::RgbImage& image) override {
        // Noted before the failure switch is looked at, so an attempt that fails is counted as
        // well.
        encodes.push_back({image.width, image.height, image.pixels.size(), image.pixels.at(0)});
        if (failEncodes) return std::nullopt;
        // The first capture gives "picture 1", followed by `padding` dots when a test needs a
        // large file.
        const std::string stand_in = "picture " + std::to_string(image.pixels.at(0)) + std::string(padding, '.');
        return std::vector<uint8_t>(stand_in.begin(), stand_in.end());
    }

    struct Encode {
        int width, height;
        size_t bytes;
        int shade;  // which capture it was
    };
    // Set by a test before the capture; the handles are read inside CaptureScreen, which is the
    // moment that matters for visibility.
    std::vector<engine::ObjectHandle> watched;
    std::vector<bool> seenActive;
    std::vector<Encode> encodes;
    int captures = 0;
    bool failEncodes = false;
    size_t padding = 0;  // makes the pictures as large as a test needs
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

// Converts to local time and uses the script's own formatter, so expected file names hold in
// whatever time zone the test runs. The format itself is pinned separately by the TimeStamp test.
std::string StampOf(SystemClock::time_point when) {
    const std::time_t t = SystemClock::to_time_t(when);
    std::tm local{};
    localtime_r(&t, &local);
    return GeneralScript::TimeStamp(local);
}

// Puts one GeneralScript on an object called "Reports" and runs a frame, so each test begins with
// a started script and no picture taken.
class Screenshots : public ::testing::Test {
protected:
    Screenshots() {
        GeneralScript::textToShareSource = nullptr;
        // Reads the fixture's `now` at each call, so a test changes the script's time by assigning
        // to that member. The lambda holds `this`, which is why the destructor has to replace it.
        GeneralScript::clock = [this] { return now; };
        t.Services().capture = &capture;
        auto object = t.World().NewObject("Reports");
        // The registry makes the behaviour by its name and hands it back as a base type; the cast
        // relies on that name producing a GeneralScript. The pointer does not own the script.
        script = static_cast<GeneralScript*>(
            &object->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript")));
        t.World().AddToScene(object);
        t.Frame();
    }
    ~Screenshots() override {
        // These hooks are static and outlive the fixture. Left alone, the clock would read a
        // destroyed member in the next test that uses it.
        GeneralScript::clock = [] { return SystemClock::now(); };
        GeneralScript::textToShareSource = nullptr;
        engine::Log::SetListener({});
    }
    fs::path Folder() const { return fs::path(t.dataFolder) / "Kestrelworks"; }
    engine::ObjectHandle Add(const std::string& name, bool active) {
        auto o = t.World().NewObject(name);
        // Set before the object joins the scene, so it enters with the visibility the test asked
        // for.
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
        // std::tm counts years from 1900 and months from 0, so May 2024 is stored as 124 and 4.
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
    // Starting the script must not create the folder; the first capture does.
    EXPECT_FALSE(fs::exists(Folder()));
    EXPECT_EQ(script->ImageFinalPath(), "");

    script->TakeScreenShot();
    EXPECT_TRUE(capture.encodes.empty()) << "saved only after the end of the frame";
    t.Frame();
    ASSERT_EQ(capture.encodes.size(), 1u);
    // Worked out from `now` before it moves on, because the later capture gets a different stamp.
    const std::string first = (Folder() / ("TempImages" + StampOf(now) + ".png")).string();
    EXPECT_EQ(capture.encodes[0].width, 64);
    EXPECT_EQ(capture.encodes[0].height, 40);
    EXPECT_EQ(capture.encodes[0].bytes, size_t(64) * 40 * 3) << "24-bit RGB";
    EXPECT_EQ(script->ImageFinalPath(), first);
    EXPECT_EQ(ReadFile(first), "picture 1");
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

    // Both pictures were encoded, so the single file below shows an overwrite and not a second
    // capture that was skipped.
    ASSERT_EQ(capture.encodes.size(), 2u);
    EXPECT_EQ(FilesIn(Folder()), std::vector<std::string>{"TempImages" + StampOf(now) + ".png"});
    EXPECT_EQ(ReadFile(script->ImageFinalPath()), "picture 2") << "the second replaced the first";
}

TEST_F(Screenshots, SwitchTheGivenObjectsOnlyWhileTheScreenIsRead) {
    engine::ObjectHandle banner = Add("Share_Banner", false);   // shown on the picture only
    engine::ObjectHandle buttons = Add("Share_Buttons", true);  // kept off the picture
    engine::ObjectHandle cake = Add("Cake", true);
    capture.watched = {buttons, banner, cake};

    // The first argument is hidden and the second shown, at once and not at the end of the frame.
    // Both are switched back by the time the frame is over.
    script->TakeScreenShot(buttons, banner);
    EXPECT_FALSE(buttons->ActiveSelf());
    EXPECT_TRUE(banner->ActiveSelf());
    t.Frame();
    // In the order of `watched`: buttons hidden, banner shown, and the cake, which was not passed
    // in, untouched.
    EXPECT_EQ(capture.seenActive, (std::vector<bool>{false, true, true}));
    EXPECT_TRUE(buttons->ActiveSelf());
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_TRUE(cake->ActiveSelf());

    // Without objects nothing changes visibility.
    script->TakeScreenShot({}, {});
    t.Frame();
    // The buttons are visible and the banner hidden again, which is how the previous capture had
    // to leave them.
    EXPECT_EQ(capture.seenActive, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(capture.captures, 2);
}

TEST_F(Screenshots, AFailedSaveKeepsTheLastPictureForSharingAndIsReportedOnce) {
    script->TakeScreenShot();
    t.Frame();
    // The one good picture. Both failing cases below must leave this path in place.
    const std::string saved = script->ImageFinalPath();
    ASSERT_FALSE(saved.empty());

    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* report;
    } cases[] = {
        {"encoding fails", [&] { capture.failEncodes = true; }, "screenshot not saved: the picture could not be encoded"},
        {"a folder where the file goes",
         [&] { fs::create_directories(Folder() / ("TempImages" + StampOf(now) + ".png") / "x"); },
         "screenshot not saved: cannot write "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the first case; otherwise the second would fail in the encoder and never reach
        // the file system.
        capture.failEncodes = false;
        // Moved before breakIt, because the blocked file name is built from the new time. It also
        // keeps the failing capture from aiming at the good picture's file.
        now += 3s;
        c.breakIt();
        // The mailer's list grows across the cases, so the new report is checked against the count
        // taken here.
        const size_t mails = t.mailer.sent.size();
        t.log.Clear();
        script->TakeScreenShot();
        t.Frame();
        EXPECT_EQ(script->ImageFinalPath(), saved);
        EXPECT_EQ(t.log.Count(LogLevel::Exception), 1);
        EXPECT_EQ(t.log.Count(LogLevel::Error), 0) << "one line, the reported one";
        ASSERT_EQ(t.mailer.sent.size(), mails + 1) << "the run-time error became a report";
        // Compared by its beginning, since the text for a failed write goes on after "cannot write
        // ".
        EXPECT_TRUE(t.mailer.sent.back().body.starts_with(c.report)) << t.mailer.sent.back().body;
        script->ShareImage();
        EXPECT_EQ(t.share.shared.back().second, saved) << "only a picture that was saved is shared";
    }
    // A failed save must not leave a half-written file under a temporary name either.
    for (const auto& name : FilesIn(Folder())) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(Screenshots, SharingUsesTheTextAsItIsWhenTheSheetOpens) {
    std::string text = "Look at my cake!";
    // Captures the string by reference, so changing `text` later shows whether the source is asked
    // at each share or once.
    GeneralScript::textToShareSource = [&text] { return text; };

    // Sharing before any capture is allowed and passes an empty file path.
    script->ShareImage();
    script->TakeScreenShot();
    t.Frame();
    const std::string first = script->ImageFinalPath();
    text = "My star cake!";
    script->ShareImage();
    // Gives the second picture a new stamp; within the same second both paths would be equal and
    // the last check would fail.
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
    // The method is found by its string name, without arguments, so this breaks if the name a
    // button uses stops matching.
    EXPECT_EQ(reports.SendMessage("TakeScreenShot"), 1);
    t.Frame();
    EXPECT_EQ(capture.captures, 1);
    EXPECT_EQ(reports.SendMessage("ShareImage"), 1);
    ASSERT_EQ(t.share.shared.size(), 1u);
    EXPECT_EQ(t.share.shared[0].second, script->ImageFinalPath());
}

// A full disk, made for real in a child process: the picture is not saved and leaves no file,
// and cache files written at that moment keep their old contents.
TEST(FullDataFolder, AScreenshotFailsWithOneLineAndNoFileWhileCachesKeepTheirOldFiles) {
    // Checks are gathered as strings and handed back to the parent, because a gtest expectation
    // that fails in a child process does not mark the parent's test as failed.
    const cake_test::Failures failures = cake_test::InChildProcess([](cake_test::Failures& failures) {
        auto check = [&](bool ok, const std::string& what) {
            if (!ok) failures.push_back(what);
        };
        SystemClock::time_point now = SystemClock::from_time_t(1714727107);
        GeneralScript::clock = [&now] { return now; };
        SceneTest t{nullptr};
        cake_test::FullFolder full(t.dataFolder);
        FakeCapture capture;
        // Set before the first capture, so the picture that succeeds is as large as the one that
        // fails. The difference between them is then the full disk alone.
        capture.padding = cake_test::FullFolder::kTooBig;
        t.Services().capture = &capture;
        auto object = t.World().NewObject("Reports");
        auto* script = static_cast<GeneralScript*>(
            &object->AddBehaviour(engine::BehaviourRegistry::Instance().Make("GeneralScript")));
        t.World().AddToScene(object);
        t.Frame();
        // Added to each message, so a failure tells which kind of full folder was in use.
        const std::string kind = std::string(" (") + full.Kind() + ")";

        // Written while there is room; the end of the test expects this text to survive a failed
        // overwrite.
        check(t.files->WriteText("more_apps.json", "old document"), "the first cache write failed" + kind);
        script->TakeScreenShot();
        t.Frame();
        const std::string saved = script->ImageFinalPath();
        check(!saved.empty(), "the first picture was not saved" + kind);

        full.Fill();
        t.log.Clear();
        // A new stamp, so the lost picture would need a second file. Finding one name in the
        // folder afterwards means that nothing of it stayed.
        now += std::chrono::seconds(3);
        script->TakeScreenShot();
        t.Frame();
        check(t.log.Count(LogLevel::Exception) == 1 && t.log.Count(LogLevel::Error) == 0,
              "not one line for the lost picture" + kind);
        check(t.log.Contains("screenshot not saved: cannot write "), "the line does not say why" + kind);
        check(script->ImageFinalPath() == saved, "the path moved to a picture that was not saved" + kind);
        const auto names = FilesIn(fs::path(t.dataFolder) / "Kestrelworks");
        check(names.size() == 1, "a file was left for the lost picture" + kind);
        script->ShareImage();
        check(!t.share.shared.empty() && t.share.shared.back().second == saved, "sharing offered a lost picture" + kind);

        // The write has to report failure and also leave the former contents readable, so the old
        // file must not be emptied before the new one is complete.
        check(!t.files->WriteText("more_apps.json", std::string(cake_test::FullFolder::kTooBig, 'n')),
              "a cache write reported success on a full disk" + kind);
        check(t.files->ReadText("more_apps.json") == "old document", "the old cache file was lost" + kind);
        for (const auto& entry : fs::recursive_directory_iterator(t.dataFolder))
            check(entry.path().filename().string().find(".tmp") == std::string::npos,
                  "a temporary file was left: " + entry.path().string() + kind);
    });
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

}  // namespace
