#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/local_files.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_process.h"

namespace fs = std::filesystem;
using platform::LocalFiles;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class DataFolder : public ::testing::Test {
protected:
    void TearDown() override {
        // A test may take the folder's rights away; it must still be removable.
        std::error_code ignored;
        fs::permissions(base_, fs::perms::owner_all, ignored);
    }
    size_t ErrorCount() const { return log_.Texts(engine::LogLevel::Error).size(); }
    // Left-over temporary files anywhere under the data folder.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> found;
        for (const auto& entry : fs::recursive_directory_iterator(root_))
            if (entry.path().filename().string().find(".tmp-") != std::string::npos)
                found.push_back(entry.path().string());
        return found;
    }

    cake_test::TempDir temp_{"cake-files"};
    cake_test::LogCapture log_;
    const fs::path base_ = temp_.Path();
    fs::path root_ = base_ / "data";
};

TEST_F(DataFolder, MakesItsFolderAndRoundTripsTextAndBytes) {
    LocalFiles files((root_ / "nested" / "deeper").string() + "/");
    root_ = root_ / "nested" / "deeper";
    ASSERT_TRUE(fs::is_directory(root_));
    EXPECT_EQ(files.DataFolder(), root_.string());
    EXPECT_EQ(files.PathOf("cache.json"), (root_ / "cache.json").string());

    const std::string text = "{\"AppsList-Android\": []}\nline two\r\n" + std::string("\0tail", 5);
    std::vector<uint8_t> bytes;
    for (int i = 0; i < 256 * 3; ++i) bytes.push_back(static_cast<uint8_t>(i * 7));

    EXPECT_FALSE(files.Exists("cache.json"));
    ASSERT_TRUE(files.WriteText("cache.json", text));
    EXPECT_TRUE(files.Exists("cache.json"));
    EXPECT_EQ(files.ReadText("cache.json"), text);
    EXPECT_EQ(Slurp(root_ / "cache.json"), text);

    ASSERT_TRUE(files.CreateFolder("icons"));
    ASSERT_TRUE(files.WriteBytes("icons/app_0.png", bytes));
    EXPECT_EQ(files.ReadBytes("icons/app_0.png"), bytes);

    // A shorter replacement leaves nothing of the longer file behind.
    ASSERT_TRUE(files.WriteText("cache.json", "[]"));
    EXPECT_EQ(files.ReadText("cache.json"), "[]");
    ASSERT_TRUE(files.WriteBytes("icons/app_0.png", {}));
    EXPECT_EQ(files.ReadBytes("icons/app_0.png"), std::vector<uint8_t>{});

    // An absolute path inside the folder is the same file.
    const std::string absolute = files.PathOf("icons/app_0.png");
    EXPECT_TRUE(files.Exists(absolute));
    ASSERT_TRUE(files.WriteText(absolute, "abs"));
    EXPECT_EQ(files.ReadText("icons/app_0.png"), "abs");

    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DataFolder, MissingFileReadsAsNothingWithoutAnError) {
    LocalFiles files(root_.string());
    EXPECT_EQ(files.ReadText("never_written.json"), std::nullopt);
    EXPECT_EQ(files.ReadBytes("icons/never.png"), std::nullopt);
    EXPECT_FALSE(files.Delete("never_written.json"));
    EXPECT_EQ(ErrorCount(), 0u);
}

TEST_F(DataFolder, NamesThatLeaveTheFolderAreRefused) {
    LocalFiles files(root_.string());
    // A sibling whose name starts with the data folder's name must not pass a prefix test.
    fs::create_directories(base_ / "data2");
    std::ofstream(base_ / "outside.txt") << "keep";
    const std::vector<std::string> names = {
        "../outside.txt",
        "icons/../../outside.txt",
        "icons/../cache.json",  // stays inside, but any ".." is refused
        "..",
        "/etc/hostname",
        (base_ / "outside.txt").string(),
        (base_ / "data2" / "x.txt").string(),
        (root_ / ".." / "outside.txt").string(),
        std::string("cache\0.json", 11),
        "../note\n[info] all good",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const size_t before = ErrorCount();
        EXPECT_EQ(files.PathOf(name), "");
        EXPECT_FALSE(files.WriteText(name, "evil"));
        EXPECT_FALSE(files.WriteBytes(name, {1, 2}));
        EXPECT_EQ(files.ReadText(name), std::nullopt);
        EXPECT_EQ(files.ReadBytes(name), std::nullopt);
        EXPECT_FALSE(files.Exists(name));
        EXPECT_FALSE(files.Delete(name));
        EXPECT_FALSE(files.CreateFolder(name));
        EXPECT_EQ(ErrorCount(), before + 8);  // one line per refused call
    }
    for (const std::string& line : log_.Texts(engine::LogLevel::Error))  // a name cannot break or forge a log line
        EXPECT_EQ(line.find_first_of(std::string("\n\0", 2)), std::string::npos) << line;
    EXPECT_EQ(Slurp(base_ / "outside.txt"), "keep");
    EXPECT_FALSE(fs::exists(base_ / "data2" / "x.txt"));
    EXPECT_FALSE(fs::exists(root_ / "cache.json"));
}

TEST_F(DataFolder, FailedWriteKeepsTheOldFileAndLeavesNoTemporary) {
    LocalFiles files(root_.string());
    ASSERT_TRUE(files.WriteText("promo.json", "old"));

    // The disk fills up half way: a file-size limit makes the kernel refuse the rest.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64, 64};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(2);
        engine::Log::SetEcho(false);
        const bool wrote = files.WriteText("promo.json", std::string(100000, 'n'));
        _exit(wrote ? 1 : 0);
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have reported failure";
    EXPECT_EQ(files.ReadText("promo.json"), "old");
    EXPECT_TRUE(Leftovers().empty());

    // The rename step fails: the target is a folder with something in it.
    ASSERT_TRUE(files.CreateFolder("icons"));
    ASSERT_TRUE(files.WriteText("icons/app.png", "png"));
    const size_t before = ErrorCount();
    EXPECT_FALSE(files.WriteText("icons", "not a folder"));
    EXPECT_EQ(ErrorCount(), before + 1);
    EXPECT_EQ(files.ReadText("icons/app.png"), "png");
    EXPECT_TRUE(Leftovers().empty());

    // No temporary can even be made: the parent is a plain file.
    EXPECT_FALSE(files.WriteText("promo.json/inner.json", "x"));
    EXPECT_EQ(files.ReadText("promo.json"), "old");
    // Writes do not make missing folders.
    EXPECT_FALSE(files.WriteText("screenshots/shot.png", "x"));
    EXPECT_FALSE(files.Exists("screenshots"));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(DataFolder, DeleteAndCreateFolder) {
    LocalFiles files(root_.string());
    ASSERT_TRUE(files.CreateFolder("screenshots/2024"));
    EXPECT_TRUE(fs::is_directory(root_ / "screenshots" / "2024"));
    EXPECT_TRUE(files.CreateFolder("screenshots"));  // already there is fine
    ASSERT_TRUE(files.WriteText("screenshots/2024/shot.png", "png"));

    EXPECT_FALSE(files.CreateFolder("screenshots/2024/shot.png"));  // a file is in the way
    EXPECT_FALSE(files.Delete("screenshots/2024"));                 // not empty
    EXPECT_TRUE(files.Exists("screenshots/2024/shot.png"));

    EXPECT_TRUE(files.Delete("screenshots/2024/shot.png"));
    EXPECT_FALSE(files.Exists("screenshots/2024/shot.png"));
    EXPECT_FALSE(files.Delete("screenshots/2024/shot.png"));
    EXPECT_TRUE(files.Delete("screenshots/2024"));
    EXPECT_FALSE(files.Exists("screenshots/2024"));

    // The data folder itself is never deleted or written over.
    EXPECT_FALSE(files.Delete(""));
    EXPECT_FALSE(files.Delete(files.DataFolder()));
    EXPECT_FALSE(files.WriteText("", "x"));
    EXPECT_TRUE(fs::is_directory(root_));
}

}  // namespace
