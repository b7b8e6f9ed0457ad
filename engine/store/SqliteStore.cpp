#include "engine/store/SqliteStore.h"

#include "engine/core/Log.h"

#include <sqlite3.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <set>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr int kSchemaVersion = 1;
constexpr int kApplicationId = 0x504C544B; // "PLTK" in the file header marks our saves
constexpr int kBusyTimeoutMs = 200;        // another process mid-commit; never longer in a frame
constexpr int kKindInt = 0;
constexpr int kKindText = 1;
constexpr int kSkippedRowsLogged = 5;

// Rollback journal with synchronous=EXTRA: a commit is on disk, directory entry included, when
// COMMIT returns, and a crash mid-flush leaves a hot journal that SQLite rolls back at the next
// open. Flushes are rare and small, so the extra syncs cost nothing noticeable, and the store
// stays one file at rest (no -wal / -shm companions to lose when the file is copied or moved).
constexpr const char* kSettings = "PRAGMA journal_mode=DELETE; PRAGMA synchronous=EXTRA;";

// Auto-vacuum is set outright: a file rolled back to nothing by a journal would otherwise keep
// what its broken header said, and write a header that fails the next open's check.
constexpr const char* kCreateSchema = "PRAGMA auto_vacuum=NONE;"
                                      "BEGIN IMMEDIATE;"
                                      "CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL,"
                                      " int_value INTEGER, text_value TEXT) WITHOUT ROWID;"
                                      "PRAGMA application_id=1347179595;"
                                      "PRAGMA user_version=1;"
                                      "COMMIT;";
static_assert(kApplicationId == 1347179595, "the schema script spells the application id out");

// SQLite's words for an error, with the system's reason when a system call failed
// ("unable to open database file: Is a directory").
std::string ErrorText(sqlite3* db, int rc) {
    std::string text = sqlite3_errstr(rc);
    if (db) {
        const char* detail = sqlite3_errmsg(db);
        if (detail && text != detail) text += std::string(": ") + detail;
        if (const int err = sqlite3_system_errno(db); err != 0)
            text += std::string(": ") + std::strerror(err);
    }
    return text;
}

bool IsBusy(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Steps `st` while the previous call (or its prepare) went well; `rc` ends as SQLITE_DONE after
// the last row, or as the error.
bool NextRow(sqlite3_stmt* st, int& rc) {
    if (rc != SQLITE_OK && rc != SQLITE_ROW) return false;
    rc = sqlite3_step(st);
    return rc == SQLITE_ROW;
}

// Reads the single integer a pragma such as user_version answers; false on error.
bool PragmaInt(sqlite3* db, const char* sql, long long& out, int& rc) {
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return false;
    rc = sqlite3_step(st);
    const bool ok = rc == SQLITE_ROW;
    if (ok) out = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    if (ok) rc = SQLITE_OK;
    return ok;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%d-%H%M%S", &local);
    return buffer;
}

// A key for a log line: quoted, and cut when long.
std::string ShownKey(const std::string& key) {
    constexpr std::size_t kShown = 80;
    return "\"" + (key.size() > kShown ? key.substr(0, kShown) + "..." : key) + "\"";
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// Renames the file at `path`, and any journal SQLite keeps beside it, to a free
// "<path>.damaged-<time>" name. A journal left behind would be replayed into the fresh store
// made at `path`, so failing to move it counts as failing.
bool MoveAside(const std::string& path, std::string& aside, std::string& error) {
    const std::string base = path + ".damaged-" + Timestamp();
    aside = base;
    for (int n = 2; Exists(aside) || Exists(aside + "-journal"); ++n) {
        if (n > 1000) {
            error = "no free name next to it";
            return false;
        }
        aside = base + "-" + std::to_string(n);
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = ec.message();
        return false;
    }
    for (const char* suffix : {"-journal", "-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (!Exists(side)) continue;
        fs::rename(side, aside + suffix, ec);
        if (ec) {
            error = "its companion file " + side + " could not be moved: " + ec.message();
            return false;
        }
    }
    return true;
}

} // namespace

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
    Close();
}

void SqliteStore::Close() {
    for (sqlite3_stmt** st : {&upsert_, &erase_, &eraseAll_}) {
        sqlite3_finalize(*st);
        *st = nullptr;
    }
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& requested, std::string& message) {
    message.clear();
    // An absolute path can never be read as an SQLite URI ("file:...?mode=memory"), whatever
    // the command line or environment handed us.
    std::string path = requested;
    std::error_code ec;
    if (!requested.empty())
        if (fs::path absolute = fs::absolute(requested, ec); !ec) path = absolute.string();
    std::unique_ptr<SqliteStore> store(new SqliteStore(path));
    if (requested.empty()) {
        store->problem_ = Problem::NoPath;
        message = "No save file was named; progress is kept in memory only this session.";
        Log::Warning("store", message);
        return store;
    }

    // What is at the path decides before anything reads it: a folder or a pipe is no save (and
    // reading a pipe could block for ever), and a file far larger than any save is left alone
    // unread.
    std::string problem;
    Problem result = Problem::None;
    const bool existed = Exists(path);
    const fs::file_status status = fs::status(path, ec);
    if (existed && !ec && fs::is_directory(status)) {
        result = Problem::Foreign;
        problem = "a folder is in its place";
    } else if (existed && !ec && fs::exists(status) && !fs::is_regular_file(status)) {
        result = Problem::Foreign;
        problem = "it is not a regular file";
    } else if (const std::uintmax_t size = fs::file_size(path, ec); existed && !ec && size > kMaxFileBytes) {
        result = Problem::TooLarge;
        problem = std::to_string(size) + " bytes, more than the " + std::to_string(kMaxFileBytes) +
                  " a save of this game's may hold";
    } else {
        result = store->TryOpen(existed, problem);
    }
    store->problem_ = result;
    if (result == Problem::None) return store;
    if (result == Problem::ReadOnly) {
        // Its values are read; the file stays as it is, so nothing is written to it.
        store->Close();
        message = "The save file " + path + " can be read but not written (" + problem +
                  "); it was left as it is, its progress is used, and changes are kept in memory only this "
                  "session.";
        Log::Error("store", message);
        return store;
    }
    store->Close();
    store->values_ = StoredValues{};

    const std::string inMemory = "progress is kept in memory only this session.";
    switch (result) {
    case Problem::None:
    case Problem::NoPath:
    case Problem::ReadOnly:
        break;
    case Problem::Damaged:
    case Problem::Foreign: {
        const std::string what = result == Problem::Damaged
                                     ? "The save file " + path + " cannot be used ("
                                     : "The file " + path + " is not a save of this game (";
        std::string aside, error;
        if (!MoveAside(path, aside, error)) {
            message = what + problem + ") and could not be moved aside (" + error +
                      "); it was left as it is and " + inMemory;
            break;
        }
        store->keptAs_ = aside;
        std::string again;
        if (store->TryOpen(false, again) == Problem::None) {
            message = what + problem + "); it was kept as " + aside + " and a new, empty save was started.";
            break;
        }
        store->Close();
        store->values_ = StoredValues{};
        message = what + problem + "); it was kept as " + aside + ", but no new save could be created (" +
                  again + "), so " + inMemory;
        break;
    }
    case Problem::Unreadable:
        message = "The save file " + path + " cannot be read (" + problem + "); it was left as it is and " +
                  inMemory;
        break;
    case Problem::TooLarge:
        message = "The file " + path + " is too large to be a save of this game (" + problem +
                  "); it was left as it is and " + inMemory;
        break;
    case Problem::CannotCreate:
        message = "The save file " + path + " could not be created (" + problem + "); " + inMemory;
        break;
    case Problem::InUse:
        message = "The save file " + path + " is in use by another program (" + problem +
                  "); it was left alone and " + inMemory;
        break;
    case Problem::Newer:
        message = "The save file " + path + " was written by a newer version of the game (" + problem +
                  "); it was left alone and " + inMemory;
        break;
    }
    Log::Error("store", message);
    return store;
}

SqliteStore::Problem SqliteStore::Classify(int rc, bool existed, std::string& problem) {
    problem = ErrorText(db_, rc);
    if (db_)
        if (const int err = sqlite3_system_errno(db_); err != 0) systemReason_ = std::strerror(err);
    const int primary = rc & 0xff;
    if (IsBusy(rc)) return Problem::InUse;
    // Only what the bytes themselves show to be broken is damage; anything the system refused
    // (permissions, an I/O error, a journal it may not roll back) may be fine tomorrow.
    if (primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_FORMAT)
        return Problem::Damaged;
    return existed ? Problem::Unreadable : Problem::CannotCreate;
}

SqliteStore::Problem SqliteStore::TryOpen(bool existed, std::string& problem) {
    values_ = StoredValues{};
    systemReason_.clear();
    int rc = sqlite3_open_v2(path_.c_str(), &db_,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, existed, problem);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    // The file may come from anywhere: its schema runs no code of ours and no code of its own
    // (no triggers or views, no functions with side effects), and it cannot be made to damage
    // itself.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);

    // SQLite opens lazily: the first read is where a file that is not a database, a damaged
    // one or one we may not read shows itself. The full check, not the quick one: only it finds
    // keys out of order or stored twice, where a write would change one copy and the next launch
    // read the other. A save is small, and the file's size is bounded before this.
    sqlite3_stmt* check = nullptr;
    rc = sqlite3_prepare_v2(db_, "PRAGMA integrity_check(1)", -1, &check, nullptr);
    if (rc != SQLITE_OK) return Classify(rc, existed, problem);
    rc = sqlite3_step(check);
    if (rc == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        std::string verdict = text ? text : "";
        sqlite3_finalize(check);
        if (verdict != "ok") {
            problem = "integrity check failed: " + verdict.substr(0, 200);
            return Problem::Damaged;
        }
    } else {
        sqlite3_finalize(check);
        return Classify(rc, existed, problem);
    }

    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly) {
        rc = sqlite3_exec(db_, kSettings, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) return Classify(rc, existed, problem);
    }
    const Problem schema = CheckSchema(problem);
    if (schema != Problem::None) return schema;
    if (readOnly) {
        problem = "the system allows reading it only";
        const Problem loaded = LoadValues(problem);
        return loaded == Problem::None ? Problem::ReadOnly : loaded;
    }
    if (!Prepare(problem)) return Problem::Damaged;
    return LoadValues(problem);
}

SqliteStore::Problem SqliteStore::CheckSchema(std::string& problem) {
    std::set<std::string> objects;
    bool hasKv = false;
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT name, type FROM sqlite_schema", -1, &st, nullptr);
    while (NextRow(st, rc)) {
        const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const auto* type = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
        if (name) objects.insert(name);
        if (name && type && std::string(name) == "kv" && std::string(type) == "table") hasKv = true;
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(rc, true, problem);

    if (objects.empty()) {
        if (sqlite3_db_readonly(db_, "main") == 1) {
            problem = "it is empty and the system allows reading it only";
            return Problem::ReadOnly;
        }
        // A new (or empty) file: lay the table out.
        rc = sqlite3_exec(db_, kCreateSchema, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            problem = ErrorText(db_, rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return IsBusy(rc) ? Problem::InUse : Problem::CannotCreate;
        }
        return Problem::None;
    }

    long long applicationId = 0, version = 0;
    if (!PragmaInt(db_, "PRAGMA application_id", applicationId, rc) ||
        !PragmaInt(db_, "PRAGMA user_version", version, rc))
        return Classify(rc, true, problem);
    if (applicationId != 0 && applicationId != kApplicationId) {
        problem =
            "it is an SQLite file of another program (application id " + std::to_string(applicationId) + ")";
        return Problem::Foreign;
    }
    if (!hasKv) {
        problem = "it is an SQLite file without the table of saved values";
        return Problem::Foreign;
    }
    if (version > kSchemaVersion) {
        problem = "format version " + std::to_string(version) + ", this game reads up to " +
                  std::to_string(kSchemaVersion);
        return Problem::Newer;
    }
    std::set<std::string> columns;
    rc = sqlite3_prepare_v2(db_, "PRAGMA table_info(kv)", -1, &st, nullptr);
    while (NextRow(st, rc))
        if (const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 1)))
            columns.insert(name);
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(rc, true, problem);
    for (const char* needed : {"key", "kind", "int_value", "text_value"})
        if (!columns.count(needed)) {
            problem = std::string("its table of saved values has no column \"") + needed + "\"";
            return Problem::Damaged;
        }
    return Problem::None;
}

bool SqliteStore::Prepare(std::string& problem) {
    struct Statement {
        sqlite3_stmt** out;
        const char* sql;
    };
    const Statement statements[] = {
        {&upsert_,
         "INSERT INTO kv(key, kind, int_value, text_value) VALUES(?1, ?2, ?3, ?4) ON CONFLICT(key) DO "
         "UPDATE SET kind = excluded.kind, int_value = excluded.int_value, text_value = excluded.text_value"},
        {&erase_, "DELETE FROM kv WHERE key = ?1"},
        {&eraseAll_, "DELETE FROM kv"},
    };
    for (const Statement& s : statements) {
        const int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, s.out, nullptr);
        if (rc != SQLITE_OK) {
            problem = "its table of saved values has an unexpected layout (" + ErrorText(db_, rc) + ")";
            return false;
        }
    }
    return true;
}

SqliteStore::Problem SqliteStore::LoadValues(std::string& problem) {
    long long count = 0;
    int rc = SQLITE_OK;
    if (!PragmaInt(db_, "SELECT count(*) FROM kv", count, rc)) return Classify(rc, true, problem);
    if (count > kMaxValues) {
        problem = std::to_string(count) + " values, more than the " + std::to_string(kMaxValues) +
                  " a save of this game's may hold";
        return Problem::TooLarge;
    }
    sqlite3_stmt* st = nullptr;
    rc = sqlite3_prepare_v2(db_, "SELECT key, kind, int_value, text_value FROM kv", -1, &st, nullptr);
    int skipped = 0;
    while (NextRow(st, rc)) {
        const auto keyBytes = static_cast<std::size_t>(sqlite3_column_bytes(st, 0));
        if (sqlite3_column_type(st, 0) != SQLITE_TEXT || keyBytes > kMaxStoredKeyBytes) {
            // Not a key the game could ask for: nothing to hold it under.
            ++skipped;
            continue;
        }
        std::string key(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)), keyBytes);
        const long long kind = sqlite3_column_int64(st, 1);
        bool read = false;
        if (kind == kKindInt && sqlite3_column_type(st, 2) == SQLITE_INTEGER) {
            const long long v = sqlite3_column_int64(st, 2);
            if (v >= INT_MIN && v <= INT_MAX) {
                values_.Load(key, static_cast<int>(v));
                read = true;
            }
        } else if (kind == kKindText && sqlite3_column_type(st, 3) == SQLITE_TEXT &&
                   static_cast<std::size_t>(sqlite3_column_bytes(st, 3)) <= kMaxStoredTextBytes) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 3));
            values_.Load(key, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(st, 3))));
            read = true;
        }
        if (read) continue;
        // The key exists, so nothing re-creates it with a default over the row; it reads as
        // missing until the game stores a value of its own there.
        values_.Load(key, StoredValues::Unreadable{});
        if (++skipped <= kSkippedRowsLogged)
            Log::Warning("store",
                         path_ + ": the stored value of " + ShownKey(key) +
                             " is not a 32-bit integer or a text of at most " +
                             std::to_string(kMaxStoredTextBytes) +
                             " bytes; it reads as missing, and its row is left in the file until the "
                             "game stores a new value under that key");
    }
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE) return Classify(rc, true, problem);
    if (skipped > kSkippedRowsLogged)
        Log::Warning("store",
                     path_ + ": " + std::to_string(skipped) + " stored values in all could not be read");
    return Problem::None;
}

bool SqliteStore::HasKey(std::string_view key) const {
    return values_.Has(key);
}
int SqliteStore::GetInt(std::string_view key, int fallback) const {
    return values_.GetInt(key, fallback);
}
void SqliteStore::SetInt(std::string_view key, int value) {
    values_.Set(key, value);
}
std::string SqliteStore::GetString(std::string_view key, std::string_view fallback) const {
    return values_.GetString(key, fallback);
}
void SqliteStore::SetString(std::string_view key, std::string_view value) {
    values_.Set(key, std::string(value));
}
void SqliteStore::DeleteKey(std::string_view key) {
    values_.Erase(key);
}
void SqliteStore::DeleteAll() {
    values_.Clear();
}

bool SqliteStore::WriteChanges() {
    lastError_.clear();
    auto step = [this](sqlite3_stmt* st) {
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) lastError_ = ErrorText(db_, rc);
        sqlite3_reset(st);
        sqlite3_clear_bindings(st);
        return rc == SQLITE_DONE;
    };
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        lastError_ = ErrorText(db_, sqlite3_extended_errcode(db_));
        return false;
    }
    bool ok = !values_.cleared() || step(eraseAll_);
    for (auto it = values_.changed().begin(); ok && it != values_.changed().end(); ++it) {
        const std::string& key = *it;
        const StoredValues::Value* value = values_.Find(key);
        // Never set by the game, so its row stays as the file has it.
        if (value && std::holds_alternative<StoredValues::Unreadable>(*value)) continue;
        sqlite3_stmt* st = value ? upsert_ : erase_;
        ok = sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC) == SQLITE_OK;
        if (ok && value) {
            if (const int* i = std::get_if<int>(value)) {
                ok = sqlite3_bind_int(st, 2, kKindInt) == SQLITE_OK &&
                     sqlite3_bind_int64(st, 3, *i) == SQLITE_OK && sqlite3_bind_null(st, 4) == SQLITE_OK;
            } else {
                const std::string& s = std::get<std::string>(*value);
                ok = s.size() <= static_cast<std::size_t>(INT_MAX) &&
                     sqlite3_bind_int(st, 2, kKindText) == SQLITE_OK &&
                     sqlite3_bind_null(st, 3) == SQLITE_OK &&
                     sqlite3_bind_text(st, 4, s.data(), static_cast<int>(s.size()), SQLITE_STATIC) ==
                         SQLITE_OK;
            }
        }
        if (ok) {
            ok = step(st);
        } else {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
        }
    }
    if (ok && sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK) return true;
    if (lastError_.empty()) lastError_ = ErrorText(db_, sqlite3_extended_errcode(db_));
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
}

bool SqliteStore::Flush() {
    if (!values_.dirty()) return true;
    if (!db_) {
        if (!failureLogged_)
            Log::Warning("store", "changes are kept in memory only: the save file " + path_ + " is not open");
        failureLogged_ = true;
        return false;
    }
    if (!WriteChanges()) {
        if (!failureLogged_)
            Log::Error("store", "could not write the save file " + path_ + " (" + lastError_ +
                                    "); the changes are kept and written at the next save");
        failureLogged_ = true;
        return false;
    }
    values_.MarkFlushed();
    ++flushes_;
    failureLogged_ = false;
    return true;
}

} // namespace engine
