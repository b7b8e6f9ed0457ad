/*
 * Picks the save directory, opens the store in it and words what the player is told when that goes
 * wrong. OpenGameStore takes the named directory or the one DefaultDataDirectory finds, makes sure
 * it exists and opens the SQLite store there; if the directory cannot be used it returns a memory
 * store instead. NoticeFor turns the opened store's problem into the player's text, while message
 * carries the text for the log.
 */
#include "app/DataDirectory.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace app {

namespace {

namespace fs = std::filesystem;

constexpr const char* kStoreFile = "polytank.db";

// Creates `dir` with its parents; false (and `why`) when it is not a usable directory.
bool MakeDirectory(const fs::path& dir, std::string& why) {
    std::error_code ec;
    // Errors come back in ec instead of being thrown. The return value is no test of success, as
    // it is also false when the directory already exists.
    fs::create_directories(dir, ec);
    if (ec) {
        why = ec.message();
        return false;
    }
    if (!fs::is_directory(dir, ec)) {
        why = "it is not a directory";
        return false;
    }
    return true;
}

// The value of an environment variable when it names an absolute path (the XDG rule: relative
// values are ignored), else empty.
fs::path AbsoluteFromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (!value || !*value) return {};
    fs::path p(value);
    return p.is_absolute() ? p : fs::path();
}

// Ends with its own full stop, so a sentence that closes with it adds none.
const char* const kNotKept = "this session's progress will not be kept.";

// The notice for the player about a store that could not be used as it was.
std::string NoticeFor(const engine::SqliteStore& store) {
    using Problem = engine::SqliteStore::Problem;
    const std::string& path = store.path();
    const std::string reason = store.systemReason().empty() ? "" : " (" + store.systemReason() + ")";
    // Only the first form lacks a full stop; the Damaged and Foreign case adds it when the store
    // is persistent.
    const std::string after = store.persistent() ? "A new save was started"
                                                 : "No new save could be made, so " + std::string(kNotKept);
    switch (store.problem()) {
    case Problem::None:
    case Problem::NoPath:
        return "";
    case Problem::Damaged:
    case Problem::Foreign: {
        const std::string what = store.problem() == Problem::Damaged
                                     ? "Your saved progress could not be read: the save file is damaged."
                                     : "The save file was not one of Polytank's.";
        // With no kept copy the old file is still at path, so the text speaks of no new save.
        if (store.keptAs().empty()) return what + " It was left as it is at " + path + ", and " + kNotKept;
        return what + " The old file was kept as " + store.keptAs() + ". " +
               (store.persistent() ? after + "." : after);
    }
    case Problem::Unreadable:
        return "Your saved progress at " + path + " could not be read" + reason +
               ". It was left as it is, and " + kNotKept;
    case Problem::ReadOnly:
        return "Your save at " + path + " can be read but not written, so " + kNotKept;
    case Problem::Newer:
        return "Your save at " + path +
               " comes from a newer version of Polytank. It was left as it is, and " + kNotKept;
    case Problem::InUse:
        return "Your save at " + path + " is in use by another program, so " + kNotKept;
    case Problem::TooLarge:
        return "The file at " + path + " is too large to be a Polytank save. It was left as it is, and " +
               kNotKept;
    case Problem::CannotCreate:
        return "No save could be made at " + path + reason + ", so " + kNotKept;
    }
    return "";
}

} // namespace

std::string DefaultDataDirectory() {
    std::vector<fs::path> candidates;
    if (fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
        candidates.push_back(xdg / "polytank");
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty())
        candidates.push_back(home / ".local" / "share" / "polytank");
    std::error_code ec;
    // Added unconditionally, so the list is never empty and back() below is valid even with both
    // variables unset.
    candidates.push_back(fs::absolute("polytank-data", ec));
    for (const fs::path& dir : candidates) {
        std::string why;
        if (MakeDirectory(dir, why)) return dir.string();
        engine::Log::Warning("store", "cannot use " + dir.string() + " for saves (" + why + ")");
    }
    // No candidate worked. The last one is returned anyway; OpenGameStore tries it once more and
    // uses a memory store if that fails too.
    return candidates.back().string();
}

std::unique_ptr<engine::KeyValueStore> OpenGameStore(const std::string& dataDirOrEmpty, std::string& message,
                                                     std::string* playerNotice) {
    message.clear();
    if (playerNotice) playerNotice->clear();
    // A directory named by the caller is the only one tried: if it fails, the default ones are not
    // searched.
    const fs::path dir = dataDirOrEmpty.empty() ? fs::path(DefaultDataDirectory()) : fs::path(dataDirOrEmpty);
    std::string why;
    if (!MakeDirectory(dir, why)) {
        message = "The data directory " + dir.string() + " cannot be used (" + why +
                  "); progress is kept in memory only this session.";
        engine::Log::Error("store", message);
        if (playerNotice)
            *playerNotice =
                "The save folder " + dir.string() + " cannot be used (" + why + "), so " + kNotKept;
        return engine::MakeMemoryStore();
    }
    std::unique_ptr<engine::SqliteStore> store =
        engine::SqliteStore::Open((dir / kStoreFile).string(), message);
    // The notice is built from the store itself, so Open has to return one even when the file has
    // a problem.
    if (playerNotice) *playerNotice = NoticeFor(*store);
    return store;
}

} // namespace app
