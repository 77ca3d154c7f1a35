/*
 * Drives SqliteSettings against real files in a throwaway folder and checks what can be read back
 * after a clean close, a kill, damage to the file, the loss of write access or a full disk. The
 * usual shape is to write in an inner scope, let that object close, then open the same path again,
 * so that the answer cannot come from the first object's memory. Cases where a process must die,
 * give up its rights or run out of space use a child process, which reports through its wait
 * status, a pipe or a list of failures. The captured log is a second result beside the values:
 * tests count Error lines, so what was logged before the step under test must be cleared or known
 * to be nothing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "platform/store/sqlite_settings.h"
#include "tests/support/full_folder.h"
#include "tests/support/log_capture.h"
#include "tests/support/test_process.h"

namespace fs = std::filesystem;
using platform::SqliteSettings;

namespace {

class SettingsFolder : public ::testing::Test {
protected:
    std::string Db() const { return (folder_ / "settings.db").string(); }
    std::vector<std::string> Errors() const { return log_.Texts(engine::LogLevel::Error); }

    cake_test::TempDir temp_{"cake-settings"};
    cake_test::LogCapture log_;
    // Bound from temp_, so temp_ must stay declared above it: members are initialised in
    // declaration order.
    const fs::path& folder_ = temp_.Path();
};

TEST_F(SettingsFolder, ValuesSurviveReopeningInANewObject) {
    // The length is given because a plain literal would end at the NUL and leave just "a".
    const std::string withNul("a\0b", 3);
    {
        SqliteSettings settings(Db());
        EXPECT_FALSE(settings.InMemory());
        settings.SetInt("ratePopupCount", 3);
        settings.SetInt("min", std::numeric_limits<int32_t>::min());
        settings.SetInt("max", std::numeric_limits<int32_t>::max());
        settings.SetString("AppTitle", "Cake Maker Kids \xF0\x9F\x8E\x82");
        settings.SetString("nul", withNul);
        settings.SetString("empty", "");
        settings.SetInt("privacy", 0);
        settings.SetInt("privacy", 1);  // overwrite, not a second row
        settings.SetInt("gone", 9);
        settings.DeleteKey("gone");
    }
    SqliteSettings reopened(Db());
    EXPECT_EQ(reopened.GetInt("ratePopupCount"), 3);
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<int32_t>::max());
    EXPECT_EQ(reopened.GetString("AppTitle"), "Cake Maker Kids \xF0\x9F\x8E\x82");
    EXPECT_EQ(reopened.GetString("nul"), withNul);
    EXPECT_TRUE(reopened.HasKey("empty"));
    // An empty text that was stored is not a missing key, so the fallback must not come back here.
    EXPECT_EQ(reopened.GetString("empty", "fallback"), "");
    EXPECT_EQ(reopened.GetInt("privacy", -1), 1);
    EXPECT_FALSE(reopened.HasKey("gone"));
    EXPECT_EQ(reopened.GetInt("gone", -5), -5);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingsFolder, KindsAndDefaults) {
    SqliteSettings settings(Db());
    // Missing keys give the caller's default for either kind.
    EXPECT_FALSE(settings.HasKey("lockAfter"));
    EXPECT_EQ(settings.GetInt("lockAfter", 4), 4);
    // Asking again without a default gives 0, not 4, so the read above did not store the default
    // it was given.
    EXPECT_EQ(settings.GetInt("lockAfter"), 0);
    EXPECT_EQ(settings.GetString("lockAfter", "none"), "none");

    // A text of digits is still a text, and an integer is never read as a text.
    settings.SetString("digits", "123");
    settings.SetInt("number", 123);
    // 7 is the default; an answer of 123 would mean the text had been converted.
    EXPECT_EQ(settings.GetInt("digits", 7), 7);
    EXPECT_EQ(settings.GetString("digits"), "123");
    EXPECT_EQ(settings.GetString("number", "d"), "d");
    EXPECT_EQ(settings.GetInt("number"), 123);

    // The last write decides the kind of a key.
    settings.SetInt("flip", 1);
    settings.SetString("flip", "one");
    EXPECT_EQ(settings.GetInt("flip", -1), -1);
    EXPECT_EQ(settings.GetString("flip"), "one");
    settings.SetInt("flip", 2);
    // The kind changes back as well: once 2 is written, the text "one" must be gone rather than
    // kept beside the number.
    EXPECT_EQ(settings.GetString("flip", "d"), "d");
    EXPECT_EQ(settings.GetInt("flip"), 2);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SettingsFolder, KeysAndValuesWithQuotesAndSqlAreStoredLiterally) {
    // Some entries differ in a way that careless matching would merge: "Plate" and "plate" if case
    // were ignored, "a\0b" and "a" if a key ended at its NUL. All are written before any is read,
    // so two merged keys would show up as the later value under the earlier key.
    const std::vector<std::pair<std::string, std::string>> entries = {
        {"it's", "o'clock"},
        {"\"quoted\"", "\"\""},
        {"'; DROP TABLE settings; --", "'); DELETE FROM settings; --"},
        {"x' OR '1'='1", "1' OR '1'='1"},
        {"?1", "?2"},
        {"%_*", "%"},
        {"", "empty key"},
        {"Plate", "upper"},
        {"plate", "lower"},
        {std::string("a\0b", 3), "with nul"},
        {"a", "plain a"},
    };
    {
        SqliteSettings settings(Db());
        for (const auto& [key, value] : entries) settings.SetString(key, value);
        settings.SetInt("x' OR '1'='1 --", 5);
    }
    SqliteSettings reopened(Db());
    for (const auto& [key, value] : entries) {
        SCOPED_TRACE(key);
        EXPECT_TRUE(reopened.HasKey(key));
        EXPECT_EQ(reopened.GetString(key), value);
    }
    // A key cut at its first quote would have been stored as "x".
    EXPECT_FALSE(reopened.HasKey("x"));
    EXPECT_EQ(reopened.GetInt("x' OR '1'='1 --"), 5);
    reopened.DeleteKey("' OR 1=1 --");  // must delete nothing
    for (const auto& [key, value] : entries) EXPECT_TRUE(reopened.HasKey(key)) << key;
    EXPECT_TRUE(Errors().empty());
}

// Gives the raw wait status, to be decoded with WIFEXITED, WIFSIGNALED and the like. A signal that
// interrupts the wait is no result, so the call is repeated.
int WaitForChild(pid_t child) {
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

TEST_F(SettingsFolder, ChildKilledRightAfterItsWritesLosesNothing) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from a parent
        // into its child.
        SqliteSettings settings(Db());
        settings.SetInt("AppRate", 1);
        settings.SetString("app_Id", "com.sweetkitchen.cakemaker");
        settings.SetInt("AppRate", 2);
        // SIGKILL cannot be caught, so no destructor runs and nothing gets a late chance to be
        // saved. The values must already have been handed to the kernel when the setters returned.
        // This covers the death of a process, not a loss of power.
        raise(SIGKILL);
        _exit(99);
    }
    const int status = WaitForChild(child);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(WTERMSIG(status), SIGKILL);

    SqliteSettings reopened(Db());
    EXPECT_FALSE(reopened.InMemory());
    EXPECT_EQ(reopened.GetInt("AppRate"), 2);
    EXPECT_EQ(reopened.GetString("app_Id"), "com.sweetkitchen.cakemaker");
}

TEST_F(SettingsFolder, ChildKilledWhileWritingKeepsEveryWriteThatReturned) {
    // The child sends a number through this pipe only after SetInt has returned for it, so a
    // number the parent receives stands for a finished write.
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        SqliteSettings settings(Db());
        for (int32_t i = 1;; ++i) {
            settings.SetInt("counter", i);
            if (write(pipeFds[1], &i, sizeof i) != sizeof i) _exit(1);
        }
    }
    // With the parent's copy of the write end closed, a child that dies early makes read return 0
    // instead of blocking for good.
    close(pipeFds[1]);
    int32_t lastReturned = 0;
    // The numbers arrive in order from 1, so after 40 full reads lastReturned is 40. A shorter
    // count means the child stopped early, which the assertion on 40 below reports.
    for (int seen = 0; seen < 40; ++seen) {
        int32_t value = 0;
        if (read(pipeFds[0], &value, sizeof value) != sizeof value) break;
        lastReturned = value;
    }
    kill(child, SIGKILL);
    const int status = WaitForChild(child);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));
    ASSERT_EQ(lastReturned, 40);

    SqliteSettings reopened(Db());
    // Not an exact match: the pipe buffers, so the child may be well past the 40th write when the
    // kill lands. A stored 57 is fine, a stored 39 is a lost write.
    EXPECT_GE(reopened.GetInt("counter"), lastReturned);
}

TEST_F(SettingsFolder, AFolderThatIsAFileMeansSettingsInMemoryWithOneErrorLine) {
    // A path below a plain file can be neither opened nor created, whoever runs the test, root
    // included.
    std::ofstream(folder_ / "plain", std::ios::binary) << "a file, not a folder";
    const std::string path = (folder_ / "plain" / "settings.db").string();
    SqliteSettings settings(path);
    EXPECT_TRUE(settings.InMemory());
    settings.SetInt("privacy", 1);
    settings.Write(platform::SettingsBatch().SetString("AppTitle", "t").SetInt("updateCounter", 2));
    EXPECT_EQ(settings.GetInt("privacy"), 1);
    EXPECT_EQ(settings.GetString("AppTitle"), "t");
    EXPECT_EQ(settings.GetInt("updateCounter"), 2);
    EXPECT_EQ(settings.GetInt("missing", 3), 3);
    const auto errors = Errors();
    // One line for the whole run: opening, the single write, the batch and the reads together.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
}

TEST_F(SettingsFolder, ABatchLandsWholeWithEachValueOfItsKind) {
    {
        SqliteSettings settings(Db());
        // Gives the batch an older value to replace, so it is tested on an existing key as well as
        // on new ones.
        settings.SetInt("updateCounter", 1);
        settings.Write(platform::SettingsBatch()
                           .SetString("AppTitle", "Cake")
                           .SetInt("updateCounter", 4)
                           .SetString("admobBanner", "12")
                           .SetInt("menu_ads_sequence", -1));
    }
    SqliteSettings reopened(Db());
    EXPECT_EQ(reopened.GetString("AppTitle"), "Cake");
    EXPECT_EQ(reopened.GetInt("updateCounter"), 4);
    EXPECT_EQ(reopened.GetString("admobBanner"), "12");
    EXPECT_EQ(reopened.GetInt("admobBanner", 7), 7) << "a text stays a text";
    EXPECT_EQ(reopened.GetInt("menu_ads_sequence"), -1);
    EXPECT_TRUE(Errors().empty());
}

// A database with enough rows to span many pages, and the consent answer not yet given.
void FillDatabase(const std::string& path) {
    SqliteSettings settings(path);
    // 200 texts of 300 bytes are 60,000 bytes, more than 14 pages of 4096. That leaves the third
    // page, which one damage case overwrites, well inside the file.
    for (int i = 0; i < 200; ++i) settings.SetString("filler" + std::to_string(i), std::string(300, 'a' + i % 26));
    settings.SetInt("privacy", 0);
}

// Opening for both reading and writing keeps the existing content; opening for writing alone would
// empty the file first. The file must already exist.
void Overwrite(const fs::path& file, std::streamoff at, const std::string& bytes) {
    std::fstream out(file, std::ios::binary | std::ios::in | std::ios::out);
    out.seekp(at);
    out << bytes;
}

// Looks at the folder's direct entries and counts files and directories alike, since a directory
// can be what was moved aside.
std::vector<fs::path> Aside(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".damaged-") != std::string::npos) found.push_back(entry.path());
    return found;
}

TEST_F(SettingsFolder, ADamagedDatabaseIsKeptAsideAndAFreshOneKeepsWhatTheGameSaves) {
    // One row for each kind of damage. The bad header replaces the first 15 bytes, where SQLite
    // keeps its format name; the damaged page replaces bytes 8192 to 12287; the garbage log is
    // 5000 bytes put beside a database that is itself untouched.
    struct Case {
        const char* name;
        std::function<void(const fs::path& db)> damage;
        bool oldValuesSurvive;  // only the log was bad: the database itself is sound
    } cases[] = {
        {"bad header", [](const fs::path& db) { Overwrite(db, 0, "This is not it!"); }, false},
        {"truncated", [](const fs::path& db) { fs::resize_file(db, fs::file_size(db) / 3); }, false},
        {"folder in its place",
         [](const fs::path& db) {
             // Makes settings.db itself a directory, and not an empty one.
             fs::create_directories(db / "inside");
         },
         false},
        {"damaged page", [](const fs::path& db) { Overwrite(db, 4096 * 2, std::string(4096, '\xAB')); }, false},
        {"garbage write-ahead log",
         [](const fs::path& db) { std::ofstream(db.string() + "-wal", std::ios::binary) << std::string(5000, 'x'); },
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, so the count of files set aside starts from nothing.
        cake_test::TempDir temp("cake-damaged");
        const fs::path db = temp.Path() / "settings.db";
        // The folder case needs the name to be free, as a directory cannot be created where a file
        // stands.
        if (std::string(c.name) != "folder in its place") FillDatabase(db.string());
        c.damage(db);
        // Drops whatever was logged while the database was being filled, so the count below
        // belongs to the opening of the damaged one.
        log_.Clear();
        {
            SqliteSettings first(db.string());
            EXPECT_FALSE(first.InMemory());
            const auto errors = Errors();
            ASSERT_EQ(errors.size(), 1u);
            EXPECT_NE(errors[0].find(db.string()), std::string::npos) << errors[0];
            EXPECT_EQ(Aside(temp.Path()).size(), 1u) << errors[0];
            // Both sides are booleans: filler7 was saved as 300 letters 'h', so anything but
            // "lost" means the old rows were still readable.
            EXPECT_EQ(first.GetString("filler7", "lost") != "lost", c.oldValuesSurvive);
            first.SetInt("privacy", 1);  // the consent panel was answered
        }
        log_.Clear();
        // The replacement must open as an ordinary database: the new answer is there, no error is
        // logged, and no second file is set aside.
        SqliteSettings second(db.string());
        EXPECT_EQ(second.GetInt("privacy"), 1);
        // Errors()[0] is evaluated only when the expectation fails, so an empty list is not
        // indexed.
        EXPECT_TRUE(Errors().empty()) << Errors()[0];
        EXPECT_EQ(Aside(temp.Path()).size(), 1u);
    }
}

TEST_F(SettingsFolder, WhatIsMovedAsideIsTheDamagedFileAsItWas) {
    const std::string garbage(4096, 'x');
    // The unnamed stream closes at the end of this statement, so the garbage is in the file before
    // the settings open it.
    std::ofstream(Db(), std::ios::binary) << garbage;
    SqliteSettings settings(Db());
    ASSERT_FALSE(settings.MovedAside().empty());
    std::ifstream in(settings.MovedAside(), std::ios::binary);
    const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, garbage);
    EXPECT_NE(settings.MovedAside().find("settings.db.damaged-20"), std::string::npos) << settings.MovedAside();
}

// Runs `check` in a child process that cannot write the folder (as nobody when the test
// runs as root, who may write anywhere) and gives its exit status.
int InAChildWithoutWriteAccess(const fs::path& folder, const std::function<int()>& check) {
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
    // The user switched to below has to pass through the parent folder, which needs the search
    // right for others.
    fs::permissions(folder.parent_path(), fs::perms::others_exec, fs::perm_options::add);
    const pid_t child = fork();
    if (child == 0) {
        // The group goes first: once the user is no longer root, the process may not change its
        // group. 90 marks a failed switch, apart from the codes the check returns.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(90);
        _exit(check());
    }
    const int status = WaitForChild(child);
    // The owner needs the rights back to use the folder again and to remove it afterwards.
    fs::permissions(folder, fs::perms::owner_all);
    // A child ended by a signal gives 100 plus its number, so SIGKILL, which is 9, reads as 109
    // and not as a code from the check.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(SettingsFolder, AReadOnlyFolderStillGivesTheSavedValues) {
    {
        SqliteSettings settings(Db());
        settings.SetInt("privacy", 1);
        settings.SetString("AppTitle", "Cake");
    }
    // The file is made read-only along with its folder, and readable by others so that the
    // switched user can still load it.
    fs::permissions(Db(), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // The child answers with a number because a gtest failure recorded there would not reach the
    // parent. 1 to 4 tell which check failed. Its log starts as a copy of the parent's, so an
    // error logged before the fork would count too.
    const int status = InAChildWithoutWriteAccess(folder_, [&] {
        SqliteSettings settings(Db());
        if (!settings.InMemory()) return 1;
        if (settings.GetInt("privacy") != 1 || settings.GetString("AppTitle") != "Cake") return 2;
        settings.SetInt("AppRate", 1);  // lasts for this run
        if (settings.GetInt("AppRate") != 1) return 3;
        if (Errors().size() != 1 || Errors()[0].find("saved values are read") == std::string::npos) return 4;
        return 0;
    });
    EXPECT_EQ(status, 0);
    // Opened once the folder's rights are back: the child's change was for its own run and must
    // not have reached the file.
    SqliteSettings after(Db());
    EXPECT_FALSE(after.HasKey("AppRate"));
}

}  // namespace

namespace {

// Names of the files SQLite keeps beside a database.
std::vector<std::string> StrayFilesBeside(const std::string& db) {
    std::vector<std::string> stray;
    // SQLite appends these to the full file name, giving settings.db-wal for the write-ahead log,
    // -shm for its shared index and -journal for the rollback journal.
    for (const char* suffix : {"-wal", "-shm", "-journal"})
        if (fs::exists(db + suffix)) stray.push_back(db + suffix);
    return stray;
}

// A full data folder (a tiny tmpfs where the test may mount one, a file-size limit otherwise):
// what was saved is read, what the game changes lasts for the run, one line says so, and
// nothing is left beside the database. Both when the disk fills while the game runs and when
// it is full at launch.
TEST_F(SettingsFolder, AFullFolderStillGivesTheSavedValuesAndKeepsChangesForTheRun) {
    const cake_test::Failures failures = cake_test::InChildProcess([&](cake_test::Failures& failures) {
        // Notes a failure and carries on, so one run can report several. The list is what brings
        // them out of the child process.
        const auto check = [&failures](bool ok, const std::string& what) {
            if (!ok) failures.push_back(what);
        };
        // Comes before the first open: a file system mounted on a folder hides what was there, so
        // a database made earlier would be out of reach.
        cake_test::FullFolder full(folder_);
        const std::string kind = std::string(" (") + full.Kind() + ")";
        {
            SqliteSettings settings(Db());
            settings.SetInt("privacy", 1);
            settings.SetString("lockAfter", "Topping_3");
        }
        // Counts since the last Clear, so exactly one line is allowed for all the failed writes of
        // a phase, not one for each.
        const auto oneLine = [&](const std::string& when) {
            check(Errors().size() == 1 && Errors()[0].find("changes last for this run") != std::string::npos,
                  "not one line for the full folder " + when + ": " + ::testing::PrintToString(Errors()) + kind);
        };
        {
            // Opened while there is still room, so that the space runs out under a working
            // connection.
            SqliteSettings running(Db());
            full.Fill();
            log_.Clear();
            running.SetInt("ratePopupCount", 2);
            running.Write(platform::SettingsBatch{}.SetInt("updateCounter", 5).SetString("vireoId", "v"));
            running.SetInt("AppRate", 1);
            check(running.GetInt("privacy") == 1, "the saved consent was lost while running" + kind);
            check(running.GetInt("ratePopupCount") == 2 && running.GetInt("AppRate") == 1,
                  "a change made on the full disk did not last for the run" + kind);
            check(running.GetInt("updateCounter") == 5 && running.GetString("vireoId") == "v",
                  "a batch made on the full disk did not last for the run" + kind);
            oneLine("while running");
        }
        log_.Clear();
        {
            // Nothing has freed any space since Fill, so this object meets the full folder from
            // its first step.
            SqliteSettings launched(Db());
            check(launched.GetInt("privacy") == 1, "the saved consent was lost at launch" + kind);
            check(launched.GetString("lockAfter") == "Topping_3", "the saved text was lost at launch" + kind);
            launched.SetInt("AppRate", 1);
            launched.SetString("lockAfter", "Topping_4");
            check(launched.GetInt("AppRate") == 1 && launched.GetString("lockAfter") == "Topping_4",
                  "a change did not last for the run" + kind);
            oneLine("at launch");
            // Checked with the object still open, and again below after it has closed, because
            // closing can itself create or remove these files.
            for (const auto& stray : StrayFilesBeside(Db())) failures.push_back("left beside it: " + stray + kind);
        }
        for (const auto& stray : StrayFilesBeside(Db())) failures.push_back("left behind: " + stray + kind);
    });
    EXPECT_TRUE(failures.empty()) << ::testing::PrintToString(failures);
}

}  // namespace
