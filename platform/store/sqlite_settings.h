#pragma once
#include <mutex>
#include <string>

#include "platform/stored_settings.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

// Stored settings in one SQLite table. Each write is its own autocommitted statement with
// synchronous=FULL, so a value is on disk when the setter returns. If the database file
// cannot be opened or is damaged, the store logs one error and lives in memory for this run,
// leaving the file untouched: losing this run's changes beats crashing on a child's tablet.
class SqliteSettings : public StoredSettings {
public:
    explicit SqliteSettings(const std::string& databasePath);
    ~SqliteSettings() override;
    SqliteSettings(const SqliteSettings&) = delete;
    SqliteSettings& operator=(const SqliteSettings&) = delete;

    int32_t GetInt(const std::string& key, int32_t fallback = 0) override;
    std::string GetString(const std::string& key, const std::string& fallback = {}) override;
    void SetInt(const std::string& key, int32_t value) override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) override;
    void DeleteKey(const std::string& key) override;

    // True when the file could not be used and values last only as long as this object.
    bool InMemory() const { return inMemory_; }

private:
    bool Open(const std::string& path, std::string& error);
    void Close();
    sqlite3_stmt* Prepare(const char* sql, std::string& error);
    void Run(sqlite3_stmt* statement, const char* what, const std::string& key);

    std::mutex mutex_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* select_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* delete_ = nullptr;
    bool inMemory_ = false;
};

}  // namespace platform
