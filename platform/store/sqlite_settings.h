#pragma once
#include <mutex>
#include <string>

#include "platform/stored_settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Stored settings in one SQLite table. Each write is its own autocommitted statement with
// synchronous=FULL, so a value is on disk when the setter returns; a batch is one
// transaction.
//
// Opening never leaves the game without its settings for good:
// - a damaged file (not a database, a failed quick check, a folder in its place, a write-ahead
//   log that is not one) is moved aside under a timestamped name, for a person to look at,
//   and a fresh database is made in its place, with one error line;
// - a file in a folder the game cannot write, or on a disk that takes no more, is read into
//   memory, so saved values still count, and changes last for this run, with one line; the
//   empty log files a failed open made beside it are taken away again;
// - anything else that keeps the file from use leaves it untouched and the store lives in
//   memory for this run, with one error line.
class SqliteSettings : public StoredSettings {
public:
    explicit SqliteSettings(const std::string& databasePath);
    // A store that keeps nothing beyond this object, opened without a word.
    SqliteSettings();
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int32_t GetInt(const std::string& key, int32_t fallback = 0) override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;
    void Write(const SettingsBatch& batch) override;

    // A disk that stops taking writes later on moves the store into memory the same way:
    // one line, and every change from then on lasts for this run.

    // True when values last only as long as this object.
    bool InMemory() const { return inMemory_; }
    // Where a damaged file was moved to when this store opened; empty otherwise.
    const std::string& MovedAside() const { return movedAside_; }

private:
    enum class Opened { Ok, Damaged, ReadOnly, Failed };
    Opened OpenFile(const std::string& path, std::string& error);
    bool StartAfresh(const std::string& path, std::string& error);
    bool ReadIntoMemory(const std::string& path, std::string& error);
    bool Open(const std::string& path, std::string& error, bool& damaged);
    bool OpenSteps(const std::string& path, std::string& error);
    bool OpenMemory(std::string& error);
    bool CopyIntoMemory(const std::string& path, std::string& error);
    bool Prepared(std::string& error);
    void Close();
    sqlite3_stmt* Prepare(const char* sql, std::string& error);
    bool Bind(sqlite3_stmt* statement, const std::string& key, const SettingsBatch::Value& value);
    int StepOnce(sqlite3_stmt* statement, const std::string& key, const SettingsBatch::Value* value,
                 std::string& error);
    void Change(sqlite3_stmt* SqliteSettings::*statement, const char* what, const std::string& key,
                const SettingsBatch::Value* value);
    int WriteTogether(const SettingsBatch& batch, std::string& error);
    bool MoveIntoMemory(const std::string& why);

    struct StraysBefore {
        bool wal = false;
        bool shm = false;
    };
    static StraysBefore StraysBeside(const std::string& path);
    static void RemoveStrays(const std::string& path, const StraysBefore& before);

    std::string path_;
    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inMemory_ = false;
    bool quickCheckFailed_ = false;
    std::string movedAside_;
};

}  // namespace platform
