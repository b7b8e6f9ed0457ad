#pragma once
// The key-value store kept in one SQLite file. Reads and writes go to an in-memory copy; Flush
// writes the keys changed since the last flush in one transaction, so a crash leaves either
// the old or the new values, never a mixture. A file that cannot be used is never deleted: a
// damaged one, or one that is not a save at all, is moved aside and the game starts on a fresh
// store; one that may be fine but cannot be used now (unreadable, read-only, from a newer
// version, in use, beyond the limits below) is left exactly as it is.

#include "engine/store/KeyValueStore.h"
#include "engine/store/StoredValues.h"

#include <cstdint>
#include <memory>
#include <string>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    /// Limits on a file opened as a store, far above what the game writes (a few kilobytes):
    /// a larger file, or one with more values, is left alone as not a save of this game's.
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;
    static constexpr long long kMaxValues = 4096;

    /// What Open found wrong with the file, if anything.
    enum class Problem {
        None,
        NoPath,       // no file was named: memory only
        Damaged,      // not a database, or a damaged one: moved aside, a fresh store started
        Foreign,      // a database of another program, or not a file at all: moved aside likewise
        Unreadable,   // the system refused to read it (permissions, an I/O error): left alone
        ReadOnly,     // readable but not writable: its values are read, changes stay in memory
        Newer,        // written by a newer version of the game: left alone
        InUse,        // locked by another program: left alone
        TooLarge,     // beyond kMaxFileBytes or kMaxValues: left alone
        CannotCreate, // there was no file and none could be made: memory only
    };

    /// Opens the store at `path`, creating the file when it does not exist. Never fails: a
    /// damaged or foreign file is renamed to "<path>.damaged-<time>" and a fresh store is
    /// created in its place; when that is impossible, or the file is one to leave alone (see
    /// Problem), the store runs from memory only. Any such problem is described in `message`
    /// (empty when all went well), logged, and kept in problem() and keptAs().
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
    /// What Open found wrong with the file (None when it was used as it is or created).
    Problem problem() const { return problem_; }
    /// Where the unusable file was moved, or "" when it was not moved.
    const std::string& keptAs() const { return keptAs_; }
    /// The system's reason when it refused the file ("Permission denied"), else "".
    const std::string& systemReason() const { return systemReason_; }

private:
    explicit SqliteStore(std::string path);
    Problem TryOpen(bool existed, std::string& problem);
    Problem Classify(int rc, bool existed, std::string& problem);
    Problem CheckSchema(std::string& problem);
    Problem LoadValues(std::string& problem);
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
    Problem problem_ = Problem::None;
    std::string keptAs_;
    std::string systemReason_;
};

} // namespace engine
