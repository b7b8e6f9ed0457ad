// The store on disk: values survive reopening and crashes, a flush is all or nothing, and a
// file that cannot be used is kept aside while the game starts afresh.
#include "engine/store/SqliteStore.h"
#include "engine/core/Log.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/WithFilePermissions.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <csignal>
#include <filesystem>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace engine;
namespace fs = std::filesystem;
using testsupport::ReadFile;
using testsupport::WriteFile;

namespace {

struct SqliteStoreTest : ::testing::Test {
    testsupport::ScratchDirectory dir;
    // Built from dir, so it has to stay declared after it.
    std::string path = dir / "polytank.db";

    // A call without messageOut also checks that the store opened without complaint; tests that
    // expect a message must pass a string to receive it.
    std::unique_ptr<SqliteStore> Open(std::string* messageOut = nullptr) {
        std::string message;
        auto store = SqliteStore::Open(path, message);
        if (messageOut)
            *messageOut = message;
        else
            EXPECT_EQ(message, "");
        return store;
    }

    // Files next to the store whose name says they were kept aside.
    std::vector<std::string> KeptAside() const {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start of the name, so polytank.db itself and
        // its journal are not listed.
        for (const auto& e : fs::directory_iterator(dir.path()))
            if (e.path().filename().string().rfind("polytank.db.damaged-", 0) == 0)
                out.push_back(e.path().string());
        return out;
    }

    // Runs `body` in a child process that then dies by SIGKILL, as a crash would end the game.
    template <class F> void InKilledChild(F&& body) {
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            body();
            // SIGKILL cannot be caught and runs no destructors, so a store still open in the body
            // gets no chance to tidy up or save.
            raise(SIGKILL);
            _exit(99);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // A body that leaves early through _exit, for example with 3 after a failed flush, ends
        // without a signal and is caught here.
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child ended some other way";
    }
};

TEST_F(SqliteStoreTest, ValuesRoundTripExactlyThroughTheFile) {
    const std::vector<std::pair<std::string, int>> ints = {
        {"min", INT_MIN}, {"max", INT_MAX}, {"zero", 0}, {"minus one", -1}, {"", 42}};
    // The value with a NUL inside is given its length of 3, since building it from the bare
    // literal would stop after "a".
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"empty", ""},
        {"quotes", "it's \"quoted\" `and` \\escaped\\"},
        {"sql", "'); DROP TABLE kv; --"},
        {"utf8", "Ünïcødé ✓ 戦車 🚀"},
        {"nul inside", std::string("a\0b", 3)},
        {"long", std::string(100000, 'x')},
        {"ключ", "value under a non-ASCII key"},
    };
    {
        auto store = Open();
        ASSERT_TRUE(store->persistent());
        for (const auto& [k, v] : ints)
            store->SetInt(k, v);
        for (const auto& [k, v] : texts)
            store->SetString(k, v);
        ASSERT_TRUE(store->Flush());
    }
    // The first store was closed at the end of the block above, so these values can come only from
    // the file.
    auto store = Open();
    for (const auto& [k, v] : ints)
        EXPECT_EQ(store->GetInt(k, 7), v) << k;
    for (const auto& [k, v] : texts)
        EXPECT_EQ(store->GetString(k, "fallback"), v) << k;
    // The type of a value survives reopening too: an int read as text still gives the fallback.
    EXPECT_EQ(store->GetString("min", "not a text"), "not a text");
}

TEST_F(SqliteStoreTest, DeletionsReachTheFile) {
    {
        auto store = Open();
        store->SetInt("a", 1);
        store->SetInt("b", 2);
        ASSERT_TRUE(store->Flush());
        // "a" is already in the file by now, so the next flush has to remove a row rather than
        // just drop a pending write.
        store->DeleteKey("a");
        ASSERT_TRUE(store->Flush());
    }
    {
        auto store = Open();
        EXPECT_FALSE(store->HasKey("a"));
        EXPECT_EQ(store->GetInt("b"), 2);
        store->DeleteAll();
        // Set after DeleteAll but before the flush, so one flush must both clear the old rows and
        // keep this new one.
        store->SetInt("c", 3);
        ASSERT_TRUE(store->Flush());
    }
    auto store = Open();
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetInt("c"), 3);
}

TEST_F(SqliteStoreTest, UnflushedWritesNeverReachTheFile) {
    {
        auto store = Open();
        store->SetInt("kept", 1);
        ASSERT_TRUE(store->Flush());
        // The store is destroyed with this write still pending; closing must not flush it.
        store->SetInt("lost", 2);
    }
    auto store = Open();
    EXPECT_TRUE(store->HasKey("kept"));
    EXPECT_FALSE(store->HasKey("lost"));
}

TEST_F(SqliteStoreTest, FlushWritesOnlyTheKeysThatChanged) {
    auto store = Open();
    store->SetInt("mine", 1);
    store->SetInt("theirs", 1);
    ASSERT_TRUE(store->Flush());
    // Another writer changes a key this store did not touch since.
    sqlite3* other = nullptr;
    // A second, direct connection changes the row behind the store's back, while the store still
    // remembers 1 for it.
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(
        sqlite3_exec(other, "UPDATE kv SET int_value = 5 WHERE key = 'theirs'", nullptr, nullptr, nullptr),
        SQLITE_OK);
    sqlite3_close(other);
    store->SetInt("mine", 2);
    ASSERT_TRUE(store->Flush());
    // The old store is closed before the file is opened again, so the values below are read
    // afresh.
    store.reset();
    store = Open();
    EXPECT_EQ(store->GetInt("mine"), 2);
    // A flush that rewrote every key would have put the remembered 1 back over the 5.
    EXPECT_EQ(store->GetInt("theirs"), 5);
}

TEST_F(SqliteStoreTest, AKilledProcessKeepsExactlyWhatItFlushed) {
    for (bool flushed : {true, false}) {
        {
            auto store = Open();
            // Both passes use the same file. Without this, BestScoreRANKED from the flushed pass
            // would still be there in the unflushed one and its last check would fail.
            store->DeleteAll();
            store->SetInt("Consumables", 10);
            store->SetString("PlayerName", "old");
            ASSERT_TRUE(store->Flush());
        }
        InKilledChild([&] {
            std::string message;
            // The child opens a store of its own, because an SQLite connection must not be carried
            // across a fork. The parent's store was closed by the block above.
            auto store = SqliteStore::Open(path, message);
            store->SetInt("Consumables", 25);
            store->SetString("PlayerName", "new");
            store->SetInt("BestScoreRANKED", 900);
            // Leaving by _exit(3) instead of the signal makes InKilledChild fail, so a failed
            // flush is not mistaken for a crash.
            if (flushed && !store->Flush()) _exit(3);
        });
        auto store = Open();
        EXPECT_EQ(store->GetInt("Consumables"), flushed ? 25 : 10) << "flushed " << flushed;
        EXPECT_EQ(store->GetString("PlayerName"), flushed ? "new" : "old");
        EXPECT_EQ(store->HasKey("BestScoreRANKED"), flushed);
    }
}

TEST_F(SqliteStoreTest, AKillDuringAFlushLeavesAllOldOrAllNewValues) {
    // Each generation writes an int and a text per key, 1200 values in one flush, which gives the
    // kill something to interrupt.
    constexpr int kKeys = 600;
    auto keyOf = [](int k) { return "skin_" + std::to_string(k); };
    // A fixed seed repeats the same waits on each run, though where the kill lands still depends
    // on timing.
    std::mt19937 random(7);
    std::vector<int> seen;
    for (int attempt = 0; attempt < 12; ++attempt) {
        int pipeFds[2];
        ASSERT_EQ(pipe(pipeFds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(pipeFds[0]);
            std::string message;
            auto store = SqliteStore::Open(path, message);
            // Carries on from what the last attempt left: an empty store reads 0 and starts at
            // generation 1, a file holding 4 starts at 5.
            const int first = store->GetInt(keyOf(0)) + 1;
            for (int generation = first;; ++generation) {
                const std::string padding(120, static_cast<char>('a' + generation % 26));
                for (int k = 0; k < kKeys; ++k) {
                    // Every key gets the same generation, so two different numbers in the file
                    // would prove that a flush was torn.
                    store->SetInt(keyOf(k), generation);
                    store->SetString(keyOf(k) + "_name", std::to_string(generation) + padding);
                }
                // The byte goes out before the flush, so the parent learns that one is starting,
                // not that it has finished.
                if (write(pipeFds[1], "f", 1) != 1) _exit(4); // about to flush
                store->Flush();
            }
        }
        // With the parent's write end closed, read returns 0 if the child dies early, instead of
        // waiting forever.
        close(pipeFds[1]);
        // Let it complete a few flushes, then kill it somewhere inside the next one.
        const int flushesToWait = 1 + static_cast<int>(random() % 3);
        char byte;
        for (int i = 0; i < flushesToWait; ++i)
            ASSERT_EQ(read(pipeFds[0], &byte, 1), 1);
        // Waits up to 5999 microseconds, so that the kills fall at different points of the flush.
        usleep(static_cast<useconds_t>(random() % 6000));
        kill(pid, SIGKILL);
        int status = 0;
        // The child must be gone before the file is opened again, or the two processes could use
        // it at once.
        waitpid(pid, &status, 0);
        close(pipeFds[0]);

        std::string message;
        auto store = SqliteStore::Open(path, message);
        ASSERT_EQ(message, "") << "attempt " << attempt;
        // Key 0 sets the generation that all the other keys must agree with; which one it is does
        // not matter.
        const int generation = store->GetInt(keyOf(0));
        for (int k = 0; k < kKeys; ++k) {
            ASSERT_EQ(store->GetInt(keyOf(k)), generation) << "attempt " << attempt << " key " << k;
            // The text is the generation followed by 120 padding letters, so cutting those off
            // "12bbb..." leaves "12" to compare.
            const std::string name = store->GetString(keyOf(k) + "_name");
            // Generation 0 means that no flush has landed yet, so the texts must be missing as
            // well.
            if (generation == 0)
                ASSERT_EQ(name, "");
            else
                ASSERT_EQ(name.substr(0, name.size() - 120), std::to_string(generation)) << "key " << k;
        }
        seen.push_back(generation);
    }
    // Were every attempt killed before its first flush landed, the checks above would have
    // compared nothing but missing values.
    EXPECT_GT(seen.back(), 0) << "no flush ever completed";
}

// ---- Files that cannot be used --------------------------------------------------------------

struct DamageCase {
    const char* name;
    std::function<void(const std::string& path)> damage;
    const char* mentions; // a word the message must contain
};

// Makes a sound save through the store itself, with keys key0, key1 and so on, for the cases to
// spoil or extend.
void WriteRealStore(const std::string& path, int keys) {
    std::string message;
    auto store = SqliteStore::Open(path, message);
    for (int k = 0; k < keys; ++k)
        store->SetString("key" + std::to_string(k), std::string(200, 'v'));
    store->Flush();
}

const DamageCase kDamageCases[] = {
    {"random bytes",
     [](const std::string& path) {
         // The fixed seed produces the same 8192 bytes on each run, so the expected message does
         // not vary.
         std::mt19937 random(3);
         std::string bytes(8192, '\0');
         for (char& c : bytes)
             c = static_cast<char>(random());
         WriteFile(path, bytes);
     },
     "not a database"},
    {"truncated store",
     [](const std::string& path) {
         WriteRealStore(path, 400);
         // 400 texts of 200 bytes are at least 80000 bytes, so cutting the file in half takes away
         // pages in use.
         fs::resize_file(path, fs::file_size(path) / 2);
     },
     "malformed"},
    {"truncated header",
     [](const std::string& path) {
         WriteRealStore(path, 10);
         // An SQLite header is 100 bytes long, so 60 bytes leave it incomplete.
         fs::resize_file(path, 60);
     },
     "polytank.db"},
    {"another program's database",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // A perfectly good database, but one that has no kv table.
         sqlite3_exec(db,
                      "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 1);",
                      nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "without the table"},
    {"table with another layout",
     [](const std::string& path) {
         sqlite3* db = nullptr;
         sqlite3_open(path.c_str(), &db);
         // The table name is right and the columns are not, so finding a table called kv is not
         // enough to accept a file.
         sqlite3_exec(db, "CREATE TABLE kv(k TEXT, v BLOB)", nullptr, nullptr, nullptr);
         sqlite3_close(db);
     },
     "column"},
    {"a directory in its place", [](const std::string& path) { fs::create_directories(path + "/inside"); },
     "polytank.db"},
    // Bytes whose pages all read, but whose keys are out of order and one of them twice: a write
    // would change one copy and the next launch read the other.
    {"keys out of order",
     [](const std::string& path) {
         WriteRealStore(path, 3);
         std::string bytes = ReadFile(path);
         const std::size_t at = bytes.find("key1");
         ASSERT_NE(at, std::string::npos);
         // Turns one stored "key1" into "key2" without changing any length, so the pages still
         // parse and only the order and uniqueness of the keys are broken.
         bytes[at + 3] = '2';
         WriteFile(path, bytes);
     },
     "integrity check failed"},
};

struct DamagedStore : SqliteStoreTest, ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStore, IsKeptAsideAndAFreshStoreStarts) {
    GetParam().damage(path);
    // Taken before the open, which moves whatever is at this path and puts a new file there.
    const bool wasDirectory = fs::is_directory(path);
    const std::string original = wasDirectory ? "" : ReadFile(path);
    // The count covers the whole test process, so the check below looks for growth and not for a
    // fixed number.
    const int errorsBefore = Log::Count(Log::Level::Error);

    std::string message;
    auto store = Open(&message);
    // The message has to name the file, say what is wrong with it and tell that a new save was
    // started; further down it must also say where the old one went.
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_NE(message.find(GetParam().mentions), std::string::npos) << message;
    EXPECT_NE(message.find("new, empty save"), std::string::npos) << message;
    EXPECT_GT(Log::Count(Log::Level::Error), errorsBefore);
    EXPECT_TRUE(store->persistent());
    // The damaged cases built by WriteRealStore held key0; none of it may leak into the fresh
    // store.
    EXPECT_FALSE(store->HasKey("key0"));

    const std::vector<std::string> aside = KeptAside();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_NE(message.find(aside[0]), std::string::npos);
    // A directory has no bytes to compare, so the folder inside it shows that it was moved whole.
    if (wasDirectory)
        EXPECT_TRUE(fs::is_directory(aside[0] + "/inside"));
    else
        EXPECT_EQ(ReadFile(aside[0]), original);

    // The fresh store works like any other.
    store->SetInt("Consumables", 5);
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetInt("Consumables"), 5);
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStore, ::testing::ValuesIn(kDamageCases), [](const auto& info) {
    // Test names may hold only letters, digits and underscores, so "random bytes" becomes
    // "random_bytes".
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

// ---- What is wrong with a file decides what happens to it ------------------------------------

void ExecOn(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    // sqlite3_open creates a missing file, which the foreign case needs after removing the save.
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Expected outcome of opening a spoiled save. A file moved aside gives up its values; of those
// left in place, only the read-only one still has them read.
struct UnusableCase {
    const char* name;
    std::function<void(const std::string& path)> spoil; // applied to a save holding Consumables = 77
    SqliteStore::Problem problem;
    bool keptAside;  // moved aside, with a fresh save started in its place
    bool valuesRead; // the old save's values still read this session
    const char* mentions;
};

const UnusableCase kUnusableCases[] = {
    {"damaged", [](const std::string& path) { fs::resize_file(path, fs::file_size(path) / 2); },
     SqliteStore::Problem::Damaged, true, false, "cannot be used"},
    {"foreign",
     [](const std::string& path) {
         // The save goes first, so that the new database holds the scores table and no kv.
         fs::remove(path);
         ExecOn(path, "CREATE TABLE scores(name TEXT, points INTEGER); INSERT INTO scores VALUES('x', 77);");
     },
     SqliteStore::Problem::Foreign, true, false, "is not a save of this game"},
    {"newer version", [](const std::string& path) { ExecOn(path, "PRAGMA user_version = 9"); },
     SqliteStore::Problem::Newer, false, false, "newer version"},
    {"unreadable", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0), 0); },
     SqliteStore::Problem::Unreadable, false, false, "cannot be read"},
    {"read-only", [](const std::string& path) { ASSERT_EQ(chmod(path.c_str(), 0444), 0); },
     SqliteStore::Problem::ReadOnly, false, true, "can be read but not written"},
    {"too large", [](const std::string& path) { fs::resize_file(path, SqliteStore::kMaxFileBytes + 1); },
     SqliteStore::Problem::TooLarge, false, false, "too large to be a save"},
    {"too many values",
     [](const std::string& path) {
         // Adds k1 to k4096 beside the Consumables row already there, which makes the 4097 values
         // named in the message.
         ExecOn(path, "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4096) "
                      "INSERT INTO kv SELECT 'k' || i, 0, i, NULL FROM n");
     },
     SqliteStore::Problem::TooLarge, false, false, "4097 values"},
};

struct UnusableStore : SqliteStoreTest, ::testing::WithParamInterface<UnusableCase> {};

// Only a file whose bytes are not a save of this game is moved aside; one that may be fine
// (unreadable today, read-only, newer, beyond the limits) is left exactly as it is and the
// session runs from memory, so nothing the player had is lost either way. Permissions hold
// for root too: the open runs where root has given up its power over files.
TEST_P(UnusableStore, IsMovedAsideOnlyWhenItIsNoSave) {
    const UnusableCase& c = GetParam();
    {
        auto store = Open();
        store->SetInt("Consumables", 77);
        ASSERT_TRUE(store->Flush());
    }
    // The save has been closed by now, so the file is spoiled as it would lie between two
    // launches.
    c.spoil(path);
    // Read after the spoiling: this is the state that must survive, either in place or under the
    // new name.
    const std::string original = ReadFile(path);
    std::optional<std::string> summary = testsupport::WithFilePermissions([this] {
        std::string message;
        auto store = SqliteStore::Open(path, message);
        const int problem = static_cast<int>(store->problem());
        // The fallback -1 tells a value that was not read from the saved 77.
        const int read = store->GetInt("Consumables", -1);
        const bool persistent = store->persistent();
        // A write and a flush follow the open, to show whether this session's progress may reach
        // the disk.
        store->SetInt("Consumables", 78);
        const bool flushed = store->Flush();
        // The results come back as one string: four numbers, the kept-aside path, a bar, then the
        // message. With nothing moved, a file left alone gives "-1 0 0 |" after the problem
        // number.
        return std::to_string(problem) + " " + std::to_string(read) + " " + std::to_string(persistent) + " " +
               std::to_string(flushed) + " " + store->keptAs() + "|" + message;
    });
    ASSERT_TRUE(summary) << "the open could not be run without root's powers";
    std::istringstream in(*summary);
    int problem = 0, read = 0;
    bool persistent = false, flushed = false;
    std::string keptAs, message;
    in >> problem >> read >> persistent >> flushed;
    // Drops the single space after the last number; left in, it would become the first character
    // of keptAs.
    in.get();
    std::getline(in, keptAs, '|');
    // Reading up to a NUL takes the rest of the string, even if the message runs over several
    // lines.
    std::getline(in, message, '\0');

    EXPECT_EQ(problem, static_cast<int>(c.problem)) << message;
    EXPECT_NE(message.find(c.mentions), std::string::npos) << message;
    EXPECT_NE(message.find(path), std::string::npos) << message;
    EXPECT_EQ(read, c.valuesRead ? 77 : -1);
    const std::vector<std::string> aside = KeptAside();
    // Both outcomes keep the player's bytes: either the copy aside or the file in place must equal
    // the original.
    if (c.keptAside) {
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(keptAs, aside[0]);
        EXPECT_NE(message.find(aside[0]), std::string::npos) << message;
        EXPECT_EQ(ReadFile(aside[0]), original);
        EXPECT_TRUE(persistent && flushed) << "the fresh save in its place takes the session's progress";
    } else {
        EXPECT_TRUE(aside.empty());
        EXPECT_EQ(keptAs, "");
        EXPECT_FALSE(persistent || flushed) << "nothing may be written over a file left alone";
        EXPECT_EQ(ReadFile(path), original);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, UnusableStore, ::testing::ValuesIn(kUnusableCases), [](const auto& info) {
    std::string name = info.param.name;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
});

TEST_F(SqliteStoreTest, AnUnreadableFileIsLeftAloneUntilItCanBeReadAgain) {
    WriteRealStore(path, 3);
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    std::optional<std::string> reason = testsupport::WithFilePermissions([this] {
        std::string message;
        // The reason is read from a temporary store, which is gone again before the permissions
        // are restored.
        return SqliteStore::Open(path, message)->systemReason();
    });
    ASSERT_TRUE(reason);
    EXPECT_EQ(*reason, "Permission denied");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    // key2 is the last of the three keys written, and its full text shows that the failed open
    // changed nothing.
    EXPECT_EQ(Open()->GetString("key2"), std::string(200, 'v')) << "the save came back whole";
}

TEST_F(SqliteStoreTest, TwoDamagedFilesInOneSecondAreBothKept) {
    for (int i = 0; i < 2; ++i) {
        // The two files differ in their attempt number, and each is long enough to hold a whole
        // SQLite header.
        WriteFile(path, "definitely not a database, attempt " + std::to_string(i) + std::string(600, '!'));
        std::string message;
        Open(&message);
        EXPECT_FALSE(message.empty());
    }
    // The second file must get a name of its own instead of replacing the first.
    EXPECT_EQ(KeptAside().size(), 2u);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsANewStoreNotADamagedOne) {
    WriteFile(path, "");
    // Opened without a messageOut, so any complaint about the empty file fails the test.
    auto store = Open();
    store->SetInt("a", 1);
    EXPECT_TRUE(store->Flush());
    EXPECT_TRUE(KeptAside().empty());
}

// A journal left by a crash while the file was first made rolls it back to nothing; the new save
// made in its place must not inherit settings from the broken header it replaced, or the next
// launch finds it damaged.
TEST_F(SqliteStoreTest, AFileRolledBackToNothingBecomesASoundNewSave) {
    // The page size must be set before the first table is made; it also matches the 512 in the
    // journal header below.
    ExecOn(path, "PRAGMA page_size=512; CREATE TABLE t(x);");
    std::string bytes = ReadFile(path);
    bytes[67] = 1; // incremental vacuum on, with auto-vacuum off: no database is written so
    WriteFile(path, bytes);
    // One sector of 512 bytes: the 28 header bytes are copied over its start and the rest stays
    // zero.
    std::string journal(512, '\0');
    const unsigned char header[] = {0xd9, 0xd5, 0x05, 0xf9, 0x20, 0xa1, 0x63, 0xd7, // magic
                                    0,    0,    0,    0,    0,    0,    0,    0,
                                    0,    0,    0,    0, // no pages, no checksum, size 0
                                    0,    0,    2,    0,    0,    0,    2,    0}; // sector and page of 512
    std::copy(std::begin(header), std::end(header), journal.begin());
    // SQLite looks for a journal under the database's name plus "-journal" and rolls it back when
    // the file is next read. The recorded size of 0 cuts the database down to nothing.
    WriteFile(path + "-journal", journal);

    std::string message;
    {
        auto store = Open(&message);
        EXPECT_EQ(store->problem(), SqliteStore::Problem::None) << message;
        store->SetInt("Consumables", 5);
        ASSERT_TRUE(store->Flush());
    }
    // This second open is the real check: a setting inherited from the old header would show up
    // only now.
    auto again = Open(&message);
    EXPECT_EQ(again->problem(), SqliteStore::Problem::None) << message;
    EXPECT_EQ(again->GetInt("Consumables"), 5);
    EXPECT_TRUE(KeptAside().empty());
}

TEST_F(SqliteStoreTest, AStoreFromANewerVersionIsLeftAloneAndTheGameRunsInMemory) {
    WriteRealStore(path, 2);
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // Only the version number changes; the table and its two keys stay sound, so nothing else
        // can be the reason for refusing the file.
        sqlite3_exec(db, "PRAGMA user_version = 9", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
    const std::string before = ReadFile(path);
    std::string message;
    auto store = Open(&message);
    EXPECT_NE(message.find("newer version"), std::string::npos) << message;
    EXPECT_FALSE(store->persistent());
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
    // Flush has to report failure, since the value lives in memory and will be gone after this
    // session.
    EXPECT_FALSE(store->Flush());
    EXPECT_EQ(ReadFile(path), before);
    EXPECT_TRUE(KeptAside().empty());
}

// A value the store cannot read (too large for 32 bits, of an unknown kind, a blob, too long)
// keeps its key: it reads as missing, so defaults are not written over it, and the row stays
// in the file until the game stores a value of its own under that key.
TEST_F(SqliteStoreTest, UnreadableRowsAreKeptInTheFileUntilTheGameStoresItsOwnValue) {
    // With no keys this just creates the kv table in the store's own layout, ready for the rows
    // inserted by hand.
    WriteRealStore(path, 0);
    const std::string longText(kMaxStoredTextBytes + 1, 't');
    {
        sqlite3* db = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The second column tells an int (0) from a text (1), so 7 is unknown. 1099511627776 and
        // 5000000000 both lie beyond the 2147483647 that a 32-bit int can hold.
        sqlite3_exec(db,
                     "INSERT INTO kv VALUES('good', 0, 4, NULL);"
                     "INSERT INTO kv VALUES('too big', 0, 1099511627776, NULL);"
                     "INSERT INTO kv VALUES('odd kind', 7, 1, 'x');"
                     "INSERT INTO kv VALUES('a blob', 1, NULL, x'00ff');"
                     "INSERT INTO kv VALUES('replaced', 0, 5000000000, NULL);",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO kv VALUES('too long', 1, NULL, ?1)", -1, &st, nullptr);
        // SQLITE_STATIC means SQLite does not copy the text, so longText must stay alive until the
        // statement has run.
        sqlite3_bind_text(st, 1, longText.data(), static_cast<int>(longText.size()), SQLITE_STATIC);
        sqlite3_step(st);
        sqlite3_finalize(st);
        sqlite3_close(db);
    }
    {
        auto store = Open();
        EXPECT_EQ(store->GetInt("good"), 4);
        for (const char* key : {"too big", "odd kind", "a blob", "too long", "replaced"}) {
            SCOPED_TRACE(key);
            // The key counts as present although neither getter can give its value, which is what
            // keeps defaults from being written over the row.
            EXPECT_TRUE(store->HasKey(key));
            EXPECT_EQ(store->GetInt(key, -1), -1);
            EXPECT_EQ(store->GetString(key, "none"), "none");
            // What the creation of defaults does: only a missing key is written.
            if (!store->HasKey(key)) store->SetInt(key, 0);
        }
        store->SetInt("good", 5);
        // Of the unreadable rows this is the one the game writes itself, so it alone may change in
        // the file.
        store->SetInt("replaced", 6);
        ASSERT_TRUE(store->Flush());
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_stmt* st = nullptr;
    // quote() turns a NULL into the word NULL, so the text read below is never a null pointer; the
    // length of a NULL reads back as 0.
    sqlite3_prepare_v2(db, "SELECT key, quote(int_value), length(text_value) FROM kv ORDER BY key", -1, &st,
                       nullptr);
    std::vector<std::string> rows;
    while (sqlite3_step(st) == SQLITE_ROW)
        rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 0))) + "=" +
                       reinterpret_cast<const char*>(sqlite3_column_text(st, 1)) + "/" +
                       std::to_string(sqlite3_column_int(st, 2)));
    sqlite3_finalize(st);
    sqlite3_close(db);
    // Each entry is key=int/text length. "replaced" now holds 6, "too big" keeps its
    // 1099511627776, and 1048577 is the refused text, one byte over the limit.
    EXPECT_EQ(rows, (std::vector<std::string>{"a blob=NULL/2", "good=5/0", "odd kind=1/1", "replaced=6/0",
                                              "too big=1099511627776/0", "too long=NULL/1048577"}));
}

TEST_F(SqliteStoreTest, AKeyOrTextLongerThanAStoreKeepsIsRefusedNotWritten) {
    auto store = Open();
    store->SetString("PlayerName", "Ace");
    const int errors = Log::Count(Log::Level::Error);
    store->SetString("PlayerName", std::string(kMaxStoredTextBytes + 1, 'x'));
    store->SetInt(std::string(kMaxStoredKeyBytes + 1, 'k'), 1);
    // One error for the text and one for the key: a refusal is logged, not passed over in silence.
    EXPECT_EQ(Log::Count(Log::Level::Error), errors + 2);
    // A refused write leaves the earlier value in place rather than clearing or shortening it.
    EXPECT_EQ(store->GetString("PlayerName"), "Ace");
    // Exactly at the limit is still accepted, so the bound is inclusive.
    store->SetString("PlayerName", std::string(kMaxStoredTextBytes, 'x'));
    ASSERT_TRUE(store->Flush());
    store.reset();
    EXPECT_EQ(Open()->GetString("PlayerName").size(), kMaxStoredTextBytes) << "what was accepted reads back";
}

TEST_F(SqliteStoreTest, AFileThatCannotBeCreatedRunsInMemory) {
    std::string message;
    // The folders in this path do not exist, and the store is expected to report that and go on in
    // memory.
    auto store = SqliteStore::Open(dir / "missing/folder/polytank.db", message);
    EXPECT_NE(message.find("could not be created"), std::string::npos) << message;
    EXPECT_FALSE(store->persistent());
    store->SetString("PlayerName", "kept for the session");
    EXPECT_EQ(store->GetString("PlayerName"), "kept for the session");
    EXPECT_FALSE(store->Flush());

    auto unnamed = SqliteStore::Open("", message);
    EXPECT_FALSE(message.empty());
    EXPECT_FALSE(unnamed->persistent());
}

TEST_F(SqliteStoreTest, AFailedFlushKeepsTheChangesForTheNextOne) {
    {
        auto store = Open();
        store->SetInt("Consumables", 1);
        ASSERT_TRUE(store->Flush());
    }
    // A full disk, played by a file-size limit in a child process.
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Going over the file-size limit normally kills the process; with the signal ignored the
        // write fails instead, as it would on a full disk.
        signal(SIGXFSZ, SIG_IGN);
        std::string message;
        // Opened before the limit is set, so that only the flush can run into it.
        auto store = SqliteStore::Open(path, message);
        store->SetInt("Consumables", 2);
        // 1048576 bytes, sixteen times the 65536 that the limit below allows.
        store->SetString("big", std::string(1 << 20, 'z'));
        rlimit limit{};
        getrlimit(RLIMIT_FSIZE, &limit);
        rlimit small = limit;
        // Only the soft limit is lowered. The hard one stays, so the process may raise it again
        // without special rights.
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const bool first = store->Flush();
        // After the failed flush both values must still read as set, for the next flush to write
        // them.
        const bool stillThere =
            store->GetInt("Consumables") == 2 && store->GetString("big").size() == (1u << 20);
        setrlimit(RLIMIT_FSIZE, &limit);
        const bool second = store->Flush();
        // The child has no other way to report, so its checks are folded into the exit status. A
        // flushCount of 1 means that the failed flush was not counted.
        _exit(!first && stillThere && second && store->flushCount() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed flush was not reported, or its changes were lost";
    // Nothing is set again here: both values must have reached the file through the child's second
    // flush.
    auto store = Open();
    EXPECT_EQ(store->GetInt("Consumables"), 2);
    EXPECT_EQ(store->GetString("big").size(), 1u << 20);
}

TEST_F(SqliteStoreTest, ARelativePathIsAFileNameNeverAnSqliteUri) {
    const fs::path previous = fs::current_path();
    // The name has to begin with "file:" to look like a URI, which an absolute path cannot do, so
    // the test moves into the scratch directory.
    fs::current_path(dir.path());
    std::string message;
    {
        // Taken as a URI, mode=memory would ask for a database in memory, and no file would
        // appear.
        auto store = SqliteStore::Open("file:save.db?mode=memory", message);
        store->SetInt("a", 1);
        EXPECT_TRUE(store->Flush());
    }
    // The working directory belongs to the whole process, so it is put back before the checks and
    // the tests that follow.
    fs::current_path(previous);
    EXPECT_EQ(message, "");
    EXPECT_TRUE(fs::exists(dir / "file:save.db?mode=memory"));
}

} // namespace
