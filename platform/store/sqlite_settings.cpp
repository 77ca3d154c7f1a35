#include "platform/store/sqlite_settings.h"

#include <sqlite3.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cctype>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>

#include "engine/log.h"
#include "engine/quoted_text.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// The value column has no declared type on purpose: SQLite then keeps each value in the
// storage class it was written with, so the text "12" stays a text and 12 stays an integer.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, value)";
// The key is parameter 1 in all three statements and the value is parameter 2, which BindKey and
// Bind rely on.
constexpr const char* kSelect = "SELECT value FROM settings WHERE key = ?1";
// excluded stands for the row that could not be inserted, so an existing key takes the new value,
// and its type, in one statement.
constexpr const char* kUpsert =
    "INSERT INTO settings (key, value) VALUES (?1, ?2) "
    "ON CONFLICT (key) DO UPDATE SET value = excluded.value";
constexpr const char* kDelete = "DELETE FROM settings WHERE key = ?1";

bool Exec(sqlite3* db, const char* sql, std::string& error) {
    char* message = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
    error = message ? message : sqlite3_errmsg(db);
    // SQLite allocated the message, so SQLite has to free it, after error has taken its copy; null
    // is fine here.
    sqlite3_free(message);
    return false;
}

bool BindKey(sqlite3_stmt* statement, const std::string& key) {
    // The length is passed, so a zero byte does not end the key early, and SQLITE_TRANSIENT makes
    // SQLite take its own copy.
    return sqlite3_bind_text64(statement, 1, key.data(), key.size(), SQLITE_TRANSIENT,
                               SQLITE_UTF8) == SQLITE_OK;
}

std::string Quoted(const std::string& name) { return engine::Quoted(name, 160); }

// Leaves a statement ready for its next use whatever happened to it.
struct ResetOnExit {
    sqlite3_stmt* statement;
    ~ResetOnExit() {
        // A statement stopped at a row would keep its read transaction open, and a reset alone
        // leaves the old values bound.
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
};

bool IsDamage(int code) {
    // Extended result codes carry the primary code in their low byte: 267 & 0xff is 11, which is
    // SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// The first row of "PRAGMA quick_check": "ok" for a sound file, else the first fault found.
bool QuickCheck(sqlite3* db, std::string& error, int& code) {
    sqlite3_stmt* check = nullptr;
    code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
    if (code != SQLITE_OK) {
        error = sqlite3_errmsg(db);
        return false;
    }
    code = sqlite3_step(check);
    bool ok = false;
    if (code == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        // Copied at once, because the text belongs to the statement and goes with
        // sqlite3_finalize.
        const std::string first = text ? text : "";
        ok = first == "ok";
        if (!ok) {
            error = "quick check: " + first;
            // The step itself succeeded, so the code is set by hand for IsDamage to recognise the
            // finding. In the other branch the code stays what the step returned, so a locked file
            // does not pass for a damaged one.
            code = SQLITE_CORRUPT;
        }
    } else {
        error = sqlite3_errmsg(db);
    }
    sqlite3_finalize(check);
    return ok;
}

// A write-ahead log starts with one of two magic numbers; an empty one is fine too.
bool WalLooksDamaged(const std::string& path) {
    std::error_code ec;
    const fs::path wal = path + "-wal";
    // A log that is missing, or whose size cannot be read, counts as undamaged.
    if (!fs::is_regular_file(wal, ec) || fs::file_size(wal, ec) == 0 || ec) return false;
    std::ifstream in(wal, std::ios::binary);
    std::array<unsigned char, 4> magic{};
    // A log shorter than four bytes cannot even hold its magic number.
    if (!in.read(reinterpret_cast<char*>(magic.data()), magic.size())) return true;
    return !(magic[0] == 0x37 && magic[1] == 0x7f && magic[2] == 0x06 && (magic[3] == 0x82 || magic[3] == 0x83));
}

// Empty when the process may write in the file's folder, else why not.
std::string FolderProblem(const std::string& path) {
    const fs::path folder = fs::path(path).parent_path();
    // The folder matters as well as the file, since SQLite makes its journal, log and index files
    // beside the database. A path without a folder part means the current folder.
    if (::access(folder.empty() ? "." : folder.c_str(), W_OK) == 0) return {};
    if (errno == ENOENT) return "its folder does not exist";
    if (errno == ENOTDIR) return "its folder is not a folder";
    return "no write access to its folder";
}

bool FileWritable(const std::string& path) { return ::access(path.c_str(), W_OK) == 0; }

// A free name beside `path` that says when the file was put there.
std::string AsideName(const std::string& path) {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const std::string base = path + ".damaged-" + stamp;
    std::error_code ec;
    std::string name = base;
    // Two files set aside within one second would get the same name, so the second ends in "-2"
    // and the third in "-3". The "-wal" name is tested too, because OpenFile sets a log aside
    // without its database.
    for (int n = 2; fs::exists(name, ec) || fs::exists(name + "-wal", ec); ++n) name = base + "-" + std::to_string(n);
    return name;
}

// "file:" address of a path for SQLite, with the characters URIs give a meaning escaped.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    // "/my save?.db" with the query "mode=ro" becomes "file:/my%20save%3F.db?mode=ro". The bytes
    // are unsigned because isalnum does not accept negative values and %02X would print them with
    // too many digits.
    for (const unsigned char c : fs::absolute(path).string()) {
        if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
            uri += static_cast<char>(c);
        } else {
            // Room for the percent sign, two digits and the closing zero.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?" + query;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool IsEmptyFile(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec) && fs::file_size(path, ec) == 0 && !ec;
}

// A write the disk refused (full, failing, or made read-only under the game).
bool DiskRefused(int code) {
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_READONLY;
}

}  // namespace

SqliteSettings::StraysBefore SqliteSettings::StraysBeside(const std::string& path) {
    return {Exists(path + "-wal"), Exists(path + "-shm")};
}

// The write-ahead log and its index that a failed open made beside the file, when they hold
// nothing: a log that was there before, or that holds anything, is the database's own.
void SqliteSettings::RemoveStrays(const std::string& path, const StraysBefore& before) {
    std::error_code ec;
    const std::string wal = path + "-wal", shm = path + "-shm";
    const bool walEmpty = !Exists(wal) || IsEmptyFile(wal);
    if (!before.wal && Exists(wal) && walEmpty) fs::remove(wal, ec);
    if (!before.shm && Exists(shm) && walEmpty && !Exists(wal)) fs::remove(shm, ec);
}

SqliteSettings::SqliteSettings() {
    std::string error;
    if (!OpenMemory(error)) {
        // Clears whatever was half opened, so that the null statements make each call give its
        // default.
        Close();
        engine::Log::Error("stored settings: in-memory store failed (" + error + ")");
    }
    inMemory_ = true;
}

SqliteSettings::SqliteSettings(const std::string& databasePath) : path_(databasePath) {
    std::string error;
    const StraysBefore before = StraysBeside(databasePath);
    const Opened opened = OpenFile(databasePath, error);
    if (opened == Opened::Ok) return;
    Close();
    if (opened == Opened::Damaged && StartAfresh(databasePath, error)) return;
    // A folder the game may not write, or a disk that takes no more (a full one says "disk
    // I/O error" when the shared-memory file cannot grow): what is saved is still read.
    const bool readable = opened == Opened::ReadOnly || (opened == Opened::Failed && Exists(databasePath));
    const bool read = readable && ReadIntoMemory(databasePath, error);
    RemoveStrays(databasePath, before);
    if (read) return;
    engine::Log::Error("stored settings: cannot use \"" + databasePath + "\" (" + error +
                       "); settings are kept in memory for this run");
    std::string memoryError;
    if (!OpenMemory(memoryError)) {
        // Only reachable when SQLite itself cannot allocate; every call then gives its default.
        Close();
        engine::Log::Error("stored settings: in-memory store failed too (" + memoryError + ")");
    }
    inMemory_ = true;
}

// Moves the damaged file (with its write-ahead log) aside and makes a fresh one in its place.
bool SqliteSettings::StartAfresh(const std::string& path, std::string& error) {
    std::error_code ec;
    const std::string aside = AsideName(path);
    fs::rename(path, aside, ec);
    // The log belongs to the damaged database; left in place, it would lie beside the fresh file
    // under the name SQLite looks for.
    if (!ec && fs::exists(path + "-wal")) fs::rename(path + "-wal", aside + "-wal", ec);
    fs::remove(path + "-shm", ec);
    std::string freshError;
    if (!ec && OpenFile(path, freshError) == Opened::Ok) {
        movedAside_ = aside;
        engine::Log::Error("stored settings: \"" + path + "\" was damaged (" + error + "); kept as \"" + aside +
                           "\" and started afresh");
        return true;
    }
    Close();
    error += ec ? "; moving it aside failed: " + ec.message() : "; a fresh file failed too: " + freshError;
    return false;
}

// A file the game may not write: its values are read into memory, where changes then live.
bool SqliteSettings::ReadIntoMemory(const std::string& path, std::string& error) {
    std::string copyError;
    // The memory store is opened first because the copy needs a connection to write into.
    if (OpenMemory(copyError) && CopyIntoMemory(path, copyError)) {
        inMemory_ = true;
        engine::Log::Error("stored settings: \"" + path + "\" cannot be written (" + error +
                           "); saved values are read, changes last for this run");
        return true;
    }
    Close();
    error += "; reading it failed too: " + copyError;
    return false;
}

SqliteSettings::~SqliteSettings() { Close(); }

// Sorts the path into one of four outcomes. The constructor has a recovery for Damaged and for
// ReadOnly, while Failed leads straight to an empty memory store.
SqliteSettings::Opened SqliteSettings::OpenFile(const std::string& path, std::string& error) {
    if (path.empty()) {
        error = "no file name";
        return Opened::Failed;
    }
    std::error_code ec;
    if (fs::is_directory(path, ec)) {
        error = "a folder is in its place";
        // Counted as damage so that StartAfresh renames the folder out of the way just as it would
        // a broken file.
        return Opened::Damaged;
    }
    if (WalLooksDamaged(path)) {
        // The log is kept for a person to look at; the database itself may well be sound,
        // and SQLite would only throw such a log away.
        const std::string aside = AsideName(path);
        fs::rename(path + "-wal", aside + "-wal", ec);
        fs::remove(path + "-shm", ec);
        engine::Log::Error("stored settings: the write-ahead log of \"" + path + "\" was damaged; kept as \"" +
                           aside + "-wal\"");
    }
    // Asked before opening, because the open below creates a missing file.
    const bool exists = fs::exists(path, ec);
    const std::string folderProblem = FolderProblem(path);
    if (!folderProblem.empty() || (exists && !FileWritable(path))) {
        error = folderProblem.empty() ? "no write access" : folderProblem;
        // A file that exists can still be read, even when only its folder is write-protected;
        // where there is none, nothing can be saved or read.
        return exists ? Opened::ReadOnly : Opened::Failed;
    }
    bool damaged = false;
    if (Open(path, error, damaged)) return Opened::Ok;
    return damaged ? Opened::Damaged : Opened::Failed;
}

bool SqliteSettings::Open(const std::string& path, std::string& error, bool& damaged) {
    if (OpenSteps(path, error)) return true;
    // The code is read from the connection, so this must come before Close. quickCheckFailed_ is
    // needed besides, because a fault that quick_check reports as a row is not an error of the
    // connection.
    damaged = quickCheckFailed_ || (db_ && IsDamage(sqlite3_extended_errcode(db_)));
    return false;
}

bool SqliteSettings::OpenSteps(const std::string& path, std::string& error) {
    quickCheckFailed_ = false;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the message and
        // still has to be closed, which is left to the caller.
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    sqlite3_extended_result_codes(db_, 1);
    // When another connection holds a lock, SQLite retries for up to two seconds before it reports
    // the database as busy.
    sqlite3_busy_timeout(db_, 2000);
    // WAL where the file system allows it (SQLite stays on its rollback journal otherwise);
    // FULL makes every commit reach the disk before the write returns.
    if (!Exec(db_, "PRAGMA journal_mode = WAL", error)) return false;
    if (!Exec(db_, "PRAGMA synchronous = FULL", error)) return false;
    int code = SQLITE_OK;
    // Comes before the schema, so that CREATE TABLE does not run on a damaged file.
    if (!QuickCheck(db_, error, code)) {
        quickCheckFailed_ = IsDamage(code);
        return false;
    }
    if (!Exec(db_, kSchema, error)) return false;
    return Prepared(error);
}

bool SqliteSettings::OpenMemory(std::string& error) {
    // Such a database belongs to this one connection, so its values are gone after Close.
    if (sqlite3_open_v2(":memory:", &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK) {
        error = db_ ? sqlite3_errmsg(db_) : "out of memory";
        return false;
    }
    return Exec(db_, kSchema, error) && Prepared(error);
}

// Copies a database the game may not write into the in-memory one. Read-only first; a file
// whose write-ahead log index cannot be made beside it is read as it stands on disk.
bool SqliteSettings::CopyIntoMemory(const std::string& path, std::string& error) {
    // With immutable=1 SQLite is told that the file will not change and takes no locks on it, so
    // this is only the second choice.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        sqlite3* source = nullptr;
        const int flags = SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        bool copied = false;
        if (sqlite3_open_v2(FileUri(path, query).c_str(), &source, flags, nullptr) == SQLITE_OK) {
            int code = SQLITE_OK;
            if (QuickCheck(source, error, code)) {
                if (sqlite3_backup* backup = sqlite3_backup_init(db_, "main", source, "main")) {
                    // -1 copies all pages in one step; any result other than SQLITE_DONE, such as
                    // a busy source, means the copy is not complete.
                    copied = sqlite3_backup_step(backup, -1) == SQLITE_DONE;
                    sqlite3_backup_finish(backup);
                }
                // A backup reports its errors on the connection it writes to, hence db_ and not
                // source.
                if (!copied) error = sqlite3_errmsg(db_);
            }
        } else {
            error = source ? sqlite3_errmsg(source) : "out of memory";
        }
        // Reached on each path, as a connection that failed to open has to be closed too.
        sqlite3_close_v2(source);
        if (copied) {
            // The copy brought the statements' table in anew; prepare them against it.
            sqlite3_finalize(select_);
            sqlite3_finalize(upsert_);
            sqlite3_finalize(delete_);
            select_ = upsert_ = delete_ = nullptr;
            // The copy replaced the whole memory database, and the file may not have had a
            // settings table, so the schema is run again.
            return Exec(db_, kSchema, error) && Prepared(error);
        }
    }
    return false;
}

// Each statement is prepared only when the one before it succeeded, so a set delete_ proves all
// three and error keeps the first failure. After a failure the earlier ones may still be set, and
// the caller must call Close.
bool SqliteSettings::Prepared(std::string& error) {
    select_ = Prepare(kSelect, error);
    upsert_ = select_ ? Prepare(kUpsert, error) : nullptr;
    delete_ = upsert_ ? Prepare(kDelete, error) : nullptr;
    return delete_ != nullptr;
}

// Statements are finalised before their connection closes. All these calls accept null, and the
// members are set to null afterwards, so calling this twice, or on a store that never opened, does
// no harm.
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
    // The table has to exist by now, since preparing a statement on a missing table fails. The
    // flag tells SQLite that the statement will be kept for long.
    if (sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &statement, nullptr) !=
        SQLITE_OK) {
        error = sqlite3_errmsg(db_);
        sqlite3_finalize(statement);
        return nullptr;
    }
    return statement;
}

bool SqliteSettings::Bind(sqlite3_stmt* statement, const std::string& key, const SettingsBatch::Value& value) {
    if (!BindKey(statement, key)) return false;
    if (const auto* text = std::get_if<std::string>(&value))
        return sqlite3_bind_text64(statement, 2, text->data(), text->size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
               SQLITE_OK;
    // A value that is not text must be an int32_t, as std::get throws on anything else.
    return sqlite3_bind_int64(statement, 2, std::get<int32_t>(value)) == SQLITE_OK;
}

int SqliteSettings::StepOnce(sqlite3_stmt* statement, const std::string& key, const SettingsBatch::Value* value,
                             std::string& error) {
    ResetOnExit reset{statement};
    if (!(value ? Bind(statement, key, *value) : BindKey(statement, key))) {
        error = sqlite3_errmsg(db_);
        return SQLITE_MISUSE;
    }
    const int code = sqlite3_step(statement);
    if (code != SQLITE_DONE) error = sqlite3_errmsg(db_);
    return code;
}

// One change of one key. A disk that stops taking writes moves the store into memory, and
// the change is made there: it lasts for the run, and only the move is logged.
void SqliteSettings::Change(sqlite3_stmt* SqliteSettings::*statement, const char* what, const std::string& key,
                            const SettingsBatch::Value* value) {
    for (bool retried = false;; retried = true) {
        if (!(this->*statement)) return;
        std::string error;
        const int code = StepOnce(this->*statement, key, value, error);
        if (code == SQLITE_DONE) return;
        if (!retried && DiskRefused(code) && MoveIntoMemory(error)) continue;
        engine::Log::Error(std::string("stored settings: ") + what + " " + Quoted(key) + " failed: " + error);
        return;
    }
}

// Copies what the file holds into a store in memory and carries on there, with one line.
bool SqliteSettings::MoveIntoMemory(const std::string& why) {
    if (inMemory_) return false;
    sqlite3* memory = nullptr;
    bool copied = sqlite3_open_v2(":memory:", &memory, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
    if (copied) {
        sqlite3_backup* backup = sqlite3_backup_init(memory, "main", db_, "main");
        copied = backup && sqlite3_backup_step(backup, -1) == SQLITE_DONE;
        sqlite3_backup_finish(backup);
    }
    if (!copied) {
        sqlite3_close_v2(memory);
        return false;
    }
    Close();
    db_ = memory;
    inMemory_ = true;
    std::string error;
    if (!Exec(db_, kSchema, error) || !Prepared(error)) {
        engine::Log::Error("stored settings: the in-memory copy failed (" + error + ")");
        return false;
    }
    engine::Log::Error("stored settings: " + Quoted(path_) + " cannot be written (" + why +
                       "); saved values are kept, changes last for this run");
    return true;
}

int32_t SqliteSettings::GetInt(const std::string& key, int32_t fallback) {
    std::lock_guard lock(mutex_);
    if (!select_) return fallback;
    // Declared after the lock and so destroyed before it: the statement is reset while the mutex
    // is still held.
    ResetOnExit reset{select_};
    if (!BindKey(select_, key)) return fallback;
    const int step = sqlite3_step(select_);
    if (step == SQLITE_ROW) {
        // Without this test SQLite would convert, and a saved text "12" would read as the number
        // 12.
        if (sqlite3_column_type(select_, 0) != SQLITE_INTEGER) return fallback;
        const sqlite3_int64 value = sqlite3_column_int64(select_, 0);
        // The column holds 64-bit integers. A stored 3000000000 gives the fallback, where a plain
        // cast would turn it into -1294967296.
        if (value < std::numeric_limits<int32_t>::min() ||
            value > std::numeric_limits<int32_t>::max())
            return fallback;
        return static_cast<int32_t>(value);
    }
    // SQLITE_DONE only means that the key has no row, which is an ordinary case and is not logged.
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
        // A stored integer is not turned into text; it gives the fallback.
        if (sqlite3_column_type(select_, 0) != SQLITE_TEXT) return fallback;
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select_, 0));
        // Asked after the text, so that it is the byte length of that same UTF-8 text. Both are
        // used before the reset, which ends the life of the pointer.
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
    const SettingsBatch::Value v = value;
    Change(&SqliteSettings::upsert_, "writing", key, &v);
}

void SqliteSettings::SetString(const std::string& key, const std::string& value) {
    std::lock_guard lock(mutex_);
    const SettingsBatch::Value v = value;
    Change(&SqliteSettings::upsert_, "writing", key, &v);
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
    // The type is not looked at, so this can be true for a key whose GetInt or GetString still
    // gives the fallback.
    return step == SQLITE_ROW;
}

void SqliteSettings::DeleteKey(const std::string& key) {
    std::lock_guard lock(mutex_);
    Change(&SqliteSettings::delete_, "deleting", key, nullptr);
}

// All of a batch in one transaction, or none of it; SQLite's code of what failed, or OK.
int SqliteSettings::WriteTogether(const SettingsBatch& batch, std::string& error) {
    if (!Exec(db_, "BEGIN IMMEDIATE", error)) return sqlite3_extended_errcode(db_);
    int code = SQLITE_DONE;
    for (const auto& [key, value] : batch.writes) {
        code = StepOnce(upsert_, key, &value, error);
        if (code != SQLITE_DONE) {
            error = Quoted(key) + ": " + error;
            break;
        }
    }
    if (code == SQLITE_DONE && Exec(db_, "COMMIT", error)) return SQLITE_OK;
    if (code == SQLITE_DONE) code = sqlite3_extended_errcode(db_);
    std::string ignored;
    Exec(db_, "ROLLBACK", ignored);
    return code;
}

void SqliteSettings::Write(const SettingsBatch& batch) {
    std::lock_guard lock(mutex_);
    if (!upsert_ || batch.writes.empty()) return;
    std::string error;
    int code = WriteTogether(batch, error);
    if (code != SQLITE_OK && DiskRefused(code) && MoveIntoMemory(error)) code = WriteTogether(batch, error);
    if (code == SQLITE_OK) return;
    engine::Log::Error("stored settings: writing " + std::to_string(batch.writes.size()) +
                       " values together failed (" + error + "); none of them was kept");
}

}  // namespace platform
