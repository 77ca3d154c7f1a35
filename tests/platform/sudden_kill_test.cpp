// A process killed at any moment while it writes settings and cache files leaves a sound
// database in which every key holds its old or its new value, a record written as a batch
// whole, and no cache file cut short.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <thread>

#include "platform/local_files.h"
#include "platform/store/sqlite_settings.h"
#include "tests/support/test_process.h"

namespace fs = std::filesystem;

namespace {

// The keys of the ad configuration record, written together.
const char* const kRecordTexts[] = {"AppTitle",        "app_Id",          "admobBanner",    "admobInterstial",
                                    "admobRewarded",   "vireoId",         "LovinID",        "ironSourceId",
                                    "chartboostAppID", "chartboostAppSignature"};
const char* const kRecordInts[] = {"updateCounter",         "pause_ads_sequence",   "menu_ads_sequence",
                                   "selection_ads_sequence", "gameEnd_ads_sequence", "rewarded_ads_sequence"};

// The ranges of two rounds do not overlap, so a value tells which round wrote it: 3,000,007 is the
// seventh of round 3. Round 300 stays below 301,000,000, well inside int32_t.
constexpr int32_t kPerRound = 1'000'000;  // the values of round n are n * kPerRound + 1, + 2, ...

// Length and letter both follow the generation, so a file cut short or mixed from two generations
// differs from the text its header calls for. Generation 1,000,001 has a body of 6001 letters 'p':
// the remainder is 1 for 5000 and 15 for 26.
std::string CacheText(int32_t generation) {
    const std::string body(6000 + generation % 5000, static_cast<char>('a' + generation % 26));
    return "generation " + std::to_string(generation) + " length " + std::to_string(body.size()) + "\n" + body +
           "\nend " + std::to_string(generation) + "\n";
}

// The generation a cache file was written for, or nullopt when it is not whole.
std::optional<int32_t> CacheGeneration(const std::string& text) {
    int32_t generation = 0;
    size_t length = 0;
    int header = 0;
    if (std::sscanf(text.c_str(), "generation %d length %zu\n%n", &generation, &length, &header) != 2 || header <= 0)
        return std::nullopt;
    // Rebuilding the text from its generation checks the length, the body and the end mark in one
    // comparison.
    if (text != CacheText(generation)) return std::nullopt;
    return generation;
}

// Tells the parent through `ready` once the first value is written, so that a loaded machine's
// slow start does not use up the kill's delay before anything is written.
[[noreturn]] void WriteUntilKilled(const fs::path& folder, int32_t round, int ready) {
    platform::SqliteSettings settings((folder / "settings.db").string());
    platform::LocalFiles files(folder.string());
    for (int32_t generation = round * kPerRound + 1;; ++generation) {
        settings.SetInt("privacy", generation);
        if (ready >= 0) {
            const char written = 1;
            if (write(ready, &written, 1) != 1) _exit(3);
            close(ready);
            ready = -1;
        }
        platform::SettingsBatch record;
        for (const char* key : kRecordTexts) record.SetString(key, std::string(key) + " " + std::to_string(generation));
        for (const char* key : kRecordInts) record.SetInt(key, generation);
        settings.Write(record);
        files.WriteText("more_apps.json", CacheText(generation));
    }
}

// Gives SQLite's own verdict, "ok" for a sound file. A failure to open, prepare or step leaves the
// starting text, so the caller needs only one comparison.
std::string IntegrityCheck(const fs::path& db) {
    sqlite3* handle = nullptr;
    std::string result = "cannot open";
    // Without the create flag a missing file is an error, not a new empty database. Write access
    // lets SQLite roll back a journal the killed writer left.
    if (sqlite3_open_v2(db.c_str(), &handle, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(handle, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            result = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        sqlite3_finalize(check);
    }
    // A failed open can still hand out a handle, so it is closed on that path too; closing null
    // does nothing.
    sqlite3_close_v2(handle);
    return result;
}

// The value is the one from before this round, or one this round wrote.
bool OldOrNew(int32_t value, int32_t before, int32_t round) {
    // With before 2,000,417 in round 3, this takes 2,000,417 and 3,000,001 to 3,999,999, and
    // refuses 2,000,416, a step back to an older value.
    return value == before || (value > round * kPerRound && value < (round + 1) * kPerRound);
}

TEST(SuddenKill, EveryKillLeavesOldOrNewValuesAWholeRecordAndWholeCacheFiles) {
    cake_test::TempDir temp("cake-kill");
    const fs::path& folder = temp.Path();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int32_t privacy = 0, record = 0, cache = 0;  // what the last check found
    int roundsThatWrote = 0;
    const int kRounds = 300;
    for (int32_t round = 1; round <= kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) WriteUntilKilled(folder, round, ready[1]);
        close(ready[1]);
        char written = 0;
        while (read(ready[0], &written, 1) < 0 && errno == EINTR) {
        }
        close(ready[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;

        const fs::path db = folder / "settings.db";
        if (fs::exists(db)) {
            ASSERT_EQ(IntegrityCheck(db), "ok");
        }
        platform::SqliteSettings settings(db.string());
        ASSERT_FALSE(settings.InMemory());
        ASSERT_TRUE(settings.MovedAside().empty()) << "a killed writer left a file taken for damaged";

        const int32_t nowPrivacy = settings.GetInt("privacy");
        ASSERT_TRUE(OldOrNew(nowPrivacy, privacy, round)) << nowPrivacy << " after " << privacy;
        const int32_t nowRecord = settings.GetInt("updateCounter");
        ASSERT_TRUE(OldOrNew(nowRecord, record, round)) << nowRecord << " after " << record;
        for (const char* key : kRecordInts) ASSERT_EQ(settings.GetInt(key), nowRecord) << key;
        for (const char* key : kRecordTexts)
            ASSERT_EQ(settings.GetString(key, "none"), nowRecord ? std::string(key) + " " + std::to_string(nowRecord) : "none")
                << key;

        if (fs::exists(folder / "more_apps.json")) {
            const auto text = platform::LocalFiles(folder.string()).ReadText("more_apps.json");
            ASSERT_TRUE(text.has_value());
            const auto generation = CacheGeneration(*text);
            ASSERT_TRUE(generation.has_value()) << "torn cache file of " << text->size() << " bytes";
            ASSERT_TRUE(OldOrNew(*generation, cache, round)) << *generation << " after " << cache;
            cache = *generation;
        }
        if (nowPrivacy != privacy) ++roundsThatWrote;
        privacy = nowPrivacy;
        record = nowRecord;
    }
    // Every round wrote before its kill, and the kills landed among the later writes too.
    EXPECT_EQ(roundsThatWrote, kRounds);
    EXPECT_GT(record, 0);
    EXPECT_GT(cache, 0);
}

}  // namespace
