// Whole runs in hostile surroundings: a report that cannot be written, a stored name that is
// not text, a damaged save, a stop signal mid-run. Each ends with a clear status and message,
// and nothing the player had is lost.
#include "engine/store/SqliteStore.h"
#include "tests/support/RunPolytank.h"
#include "tests/support/ScratchDirectory.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using testsupport::ProcessRun;
using testsupport::RunPolytank;

TEST(HostileRun, AReportThatCannotBeWrittenFailsTheRun) {
    testsupport::ScratchDirectory dir;
    struct Case {
        std::string target;
        const char* message;
    };
    const Case cases[] = {
        {"/dev/full", "the report could not be written to /dev/full: No space left on device"},
        {dir.path(), "Is a directory"},
        {dir / "missing/report.json", "No such file or directory"},
    };
    for (const Case& c : cases) {
        const ProcessRun r = RunPolytank("", "--headless --seconds 0.2 --report '" + c.target + "' 2>&1");
        EXPECT_EQ(r.status, 1) << c.target << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
    const ProcessRun toFullStdout = RunPolytank("", "--headless --seconds 0.2 --report - 2>&1 >/dev/full");
    EXPECT_EQ(toFullStdout.status, 1) << toFullStdout.out;
    EXPECT_NE(toFullStdout.out.find("the report could not be written to standard output"), std::string::npos)
        << toFullStdout.out;
}

void StoreName(const std::string& dataDir, const std::string& name) {
    fs::create_directories(dataDir);
    std::string message;
    auto store = engine::SqliteStore::Open(dataDir + "/polytank.db", message);
    store->SetString("PlayerName", name);
    ASSERT_TRUE(store->Flush()) << message;
}

// A name that is not UTF-8, or far longer than the name field allows, once aborted every run
// that wrote a report; it is read as the field would have taken it.
TEST(HostileRun, AStoredNameThatIsNotTextStillGivesAReport) {
    testsupport::ScratchDirectory dir;
    StoreName(dir / "saves", "\xff\xfe" + std::string((1 << 20) - 2, 'n'));
    const ProcessRun r =
        // The autoplayer presses Play, which takes the name the field was given from the save.
        RunPolytank("", "--headless --scenario game/match --autoplay --seconds 2 --data-dir '" +
                            (dir / "saves") + "' --report - 2>/dev/null");
    ASSERT_EQ(r.status, 0) << r.out.substr(0, 300);
    const nlohmann::json report = nlohmann::json::parse(r.out);
    bool named = false;
    for (const nlohmann::json& row : report["board"])
        named = named || row.get<std::string>().rfind(std::string(24, 'n') + " [", 0) == 0;
    EXPECT_TRUE(named) << report["board"].dump();
}

// The damaged save is kept aside and the player is told on the HUD once, with where it went;
// the next launch opens the fresh save quietly.
TEST(HostileRun, ADamagedSaveIsKeptAsideAndThePlayerIsToldOnce) {
    testsupport::ScratchDirectory dir;
    fs::create_directories(dir / "saves");
    testsupport::WriteFile(dir / "saves/polytank.db", std::string(9000, '\x5a'));
    const std::string run = "--headless --scenario game/match --seconds 1 --data-dir '" + (dir / "saves") +
                            "' --report - 2>/dev/null";
    ProcessRun r = RunPolytank("", run);
    ASSERT_EQ(r.status, 0);
    nlohmann::json report = nlohmann::json::parse(r.out);
    ASSERT_TRUE(report.contains("save_notice")) << r.out.substr(0, 300);
    const std::string notice = report["save_notice"];
    EXPECT_NE(notice.find("could not be read"), std::string::npos) << notice;
    std::string keptAs;
    for (const auto& e : fs::directory_iterator(dir / "saves"))
        if (e.path().filename().string().rfind("polytank.db.damaged-", 0) == 0) keptAs = e.path().string();
    ASSERT_FALSE(keptAs.empty());
    EXPECT_NE(notice.find("kept as " + keptAs), std::string::npos) << notice;
    EXPECT_EQ(testsupport::ReadFile(keptAs), std::string(9000, '\x5a'));

    r = RunPolytank("", run);
    ASSERT_EQ(r.status, 0);
    EXPECT_FALSE(nlohmann::json::parse(r.out).contains("save_notice"));
}

bool HasKey(const std::string& dbPath, const char* key) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(dbPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "SELECT 1 FROM kv WHERE key = ?1", -1, &st, nullptr);
    sqlite3_bind_text(st, 1, key, -1, SQLITE_STATIC);
    const bool found = sqlite3_step(st) == SQLITE_ROW;
    sqlite3_finalize(st);
    sqlite3_close(db);
    return found;
}

// Whether process `pid` holds `path` open.
bool HoldsOpen(pid_t pid, const std::string& path) {
    std::error_code ec;
    for (const auto& fd : fs::directory_iterator("/proc/" + std::to_string(pid) + "/fd", ec))
        if (fs::read_symlink(fd.path(), ec) == path) return true;
    return false;
}

// SIGTERM ends a long headless run after its frame: what it had not flushed is saved, the report
// says how far it got, and the exit status says it was stopped.
TEST(HostileRun, AStopSignalMidRunSavesAndReports) {
    testsupport::ScratchDirectory dir;
    const std::string saves = dir / "saves";
    const std::string db = saves + "/polytank.db";
    {
        // A store from an older launch, set up so that nothing in the run flushes on its own:
        // the options and the difficulty are there, only some skin keys are, and the progress
        // keys the match creates quietly are not.
        fs::create_directories(saves);
        std::string message;
        auto store = engine::SqliteStore::Open(db, message);
        for (const char* key :
             {"SoundSetUp", "MusicSetUp", "StartTutorial", "CanShowRatePopUp", "CanShowAIPopUp"})
            store->SetInt(key, 1);
        store->SetInt("TutorialStartMenu", 0);
        store->SetString("Difficutly", "RANKED");
        store->SetString("SelectedPlayer_Name", "a skin of an older version");
        store->SetString("PlayerName", "Ace");
        ASSERT_TRUE(store->Flush()) << message;
    }
    ASSERT_FALSE(HasKey(db, "BestScoreRANKED"));
    const std::string reportPath = dir / "report.json";

    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl(POLYTANK_BINARY, POLYTANK_BINARY, "--headless", "--scenario", "game/match", "--seconds", "600",
              "--autoplay", "--data-dir", saves.c_str(), "--report", reportPath.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // The run catches the signal from before it opens the saves, so once it holds the store open
    // the signal is one it answers.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!HoldsOpen(pid, db) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
    EXPECT_TRUE(HasKey(db, "BestScoreRANKED")) << "the keys the match created were not saved";
    const nlohmann::json report = nlohmann::json::parse(testsupport::ReadFile(reportPath));
    EXPECT_EQ(report["stopped_by"], "SIGTERM");
    EXPECT_LT(report["frames"].get<int>(), 600 * 60);
}

} // namespace
