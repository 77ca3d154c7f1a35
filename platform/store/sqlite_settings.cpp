#include "platform/store/sqlite_settings.h"

#include <sqlite3.h>

#include <limits>

#include "engine/log.h"
#include "platform/log_text.h"

namespace platform {
namespace {

// The value column has no declared type on purpose: SQLite then keeps each value in the
// storage class it was written with, so the text "12" stays a text and 12 stays an integer.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return false;
}

bool BindKey(sqlite3_stmt* statement, const std::string& key) {
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::string Quoted(const std::string& name) { return QuotedForLog(name); }

// Leaves a statement ready for its next use whatever happened to it.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

}  // namespace

SqliteSettings::SqliteSettings(const std::string& databasePath) {
    std::string error;
    if (Open(databasePath, error)) return;
    Close();
    engine::Log::Error("stored settings: cannot use \"" + databasePath + "\" (" + error +
                       "); settings are kept in memory for this run");
    std::string memoryError;
    if (Open(":memory:", memoryError)) {
        inMemory_ = true;
        return;
    }
    // Only reachable when SQLite itself cannot allocate; every call then gives its default.
    Close();
    inMemory_ = true;
    engine::Log::Error("stored settings: in-memory store failed too (" + memoryError + ")");
}

SqliteSettings::~SqliteSettings() { Close(); }

bool SqliteSettings::Open(const std::string& path, std::string& error) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 2000);
    // WAL where the file system allows it (SQLite stays on its rollback journal otherwise);
    // FULL makes every commit reach the disk before the write returns.
    if (!Exec(db_, "PRAGMA journal_mode = WAL", error)) return false;
    if (!Exec(db_, "PRAGMA synchronous = FULL", error)) return false;
    if (!Exec(db_, kSchema, error)) return false;
    select_ = Prepare(kSelect, error);
    if (!select_) return false;
    upsert_ = Prepare(kUpsert, error);
    if (!upsert_) return false;
    delete_ = Prepare(kDelete, error);
    return delete_ != nullptr;
}

void SqliteSettings::Close() {
    sqlite3_finalize(select_);
    sqlite3_finalize(upsert_);
    sqlite3_finalize(delete_);
    select_ = upsert_ = delete_ = nullptr;
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

sqlite3_stmt* SqliteSettings::Prepare(const char* sql, std::string& error) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

void SqliteSettings::Run(sqlite3_stmt* statement, const char* what, const std::string& key) {
    if (sqlite3_step(statement) != SQLITE_DONE)
        engine::Log::Error(std::string("stored settings: ") + what + " " + Quoted(key) +
                           " failed: " + sqlite3_errmsg(db_));
}

int32_t SqliteSettings::GetInt(const std::string& key, int32_t fallback) {
    std::lock_guard lock(mutex_);
    if (!select_) return fallback;
    ResetOnExit reset{select_};
    if (!BindKey(select_, key)) return fallback;
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return fallback;
        return static_cast<int32_t>(value);
    }
    if (step != SQLITE_DONE)
        engine::Log::Error("stored settings: reading " + Quoted(key) + " failed: " +
                           sqlite3_errmsg(db_));
    return fallback;
}

std::string SqliteSettings::GetString(const std::string& key, const std::string& fallback) {
    std::lock_guard lock(mutex_);
    if (!select_) return fallback;
    ResetOnExit reset{select_};
    if (!BindKey(select_, key)) return fallback;
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        if (sqlite3_column_type(select_, 0) != SQLITE_TEXT) return fallback;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        const int size = sqlite3_column_bytes(select_, 0);
        return text ? std::string(text, static_cast<size_t>(size)) : std::string();
    }
    if (step != SQLITE_DONE)
        engine::Log::Error("stored settings: reading " + Quoted(key) + " failed: " +
                           sqlite3_errmsg(db_));
    return fallback;
}

void SqliteSettings::SetInt(const std::string& key, int32_t value) {
    std::lock_guard lock(mutex_);
    if (!upsert_) return;
    ResetOnExit reset{upsert_};
    if (!BindKey(upsert_, key) || sqlite3_bind_int64(upsert_, 2, value) != SQLITE_OK) return;
    Run(upsert_, "writing", key);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    if (!upsert_) return;
    ResetOnExit reset{upsert_};
    if (!BindKey(upsert_, key) ||
        sqlite3_bind_text64(upsert_, 2, value.data(), value.size(), SQLITE_TRANSIENT,
                            SQLITE_UTF8) != SQLITE_OK)
        return;
    Run(upsert_, "writing", key);
}

bool SqliteSettings::HasKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!select_) return false;
    ResetOnExit reset{select_};
    if (!BindKey(select_, key)) return false;
    const int step = sqlite3_step(select_);
    if (step != SQLITE_ROW && step != SQLITE_DONE)
        engine::Log::Error("stored settings: reading " + Quoted(key) + " failed: " +
                           sqlite3_errmsg(db_));
    return step == SQLITE_ROW;
}

void SqliteSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    if (!delete_) return;
    ResetOnExit reset{delete_};
    if (!BindKey(delete_, key)) return;
    Run(delete_, "deleting", key);
}

}  // namespace platform
