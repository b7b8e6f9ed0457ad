#pragma once
// The key-value store kept in one SQLite file. Reads and writes go to an in-memory copy; Flush
// writes the keys changed since the last flush in one transaction, so a crash leaves either
// the old or the new values, never a mixture. A file that cannot be used is never deleted: it
// is moved aside and the game starts on a fresh store.

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredValues.h"

#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    /// Opens the store at `path`, creating the file when it does not exist. Never fails: when
    /// the file is damaged or unreadable it is renamed to "<path>.damaged-<time>" and a fresh
    /// store is created in its place; when even that is impossible (or the file is in use or
    /// from a newer version) the store runs from memory only. Any such problem is described in
    /// `message` (empty when all went well) and logged.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& message);
    ~SqliteStore() override;
    SqliteStore(const SqliteStore&) = delete;
    SqliteStore& operator=(const SqliteStore&) = delete;

    bool HasKey(std::string_view key) const override;
    int GetInt(std::string_view key, int fallback = 0) const override;
    void SetInt(std::string_view key, int value) override;
    std::string GetString(std::string_view key, std::string_view fallback = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    /// Writes the changed keys in one transaction, durable on disk when this returns true.
    /// On failure (disk full, read-only, running from memory) returns false, keeps the
    /// changes for the next flush and logs the first failure of a run of failures.
    bool Flush() override;
    int flushCount() const override { return flushes_; }

    /// Whether flushes reach a file (false when running from memory after a problem).
    bool persistent() const { return db_ != nullptr; }
    /// The absolute path of the store's file.
    const std::string& path() const { return path_; }

private:
    enum class OpenResult { Ok, Damaged, CannotCreate, InUse, Newer };

    explicit SqliteStore(std::string path);
    OpenResult TryOpen(bool existed, std::string& problem);
    OpenResult CheckSchema(std::string& problem);
    OpenResult LoadValues(std::string& problem);
    bool Prepare(std::string& problem);
    bool WriteChanges();
    void Close();

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    sqlite3_stmt* eraseAll_ = nullptr;
    StoredValues values_;
    int flushes_ = 0;
    bool failureLogged_ = false; // the current run of flush failures was reported
    std::string lastError_;      // why the last flush failed
};

} // namespace engine
