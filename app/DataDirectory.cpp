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

} // namespace

std::string DefaultDataDirectory() {
    std::vector<fs::path> candidates;
    if (fs::path xdg = AbsoluteFromEnvironment("XDG_DATA_HOME"); !xdg.empty())
        candidates.push_back(xdg / "polytank");
    if (fs::path home = AbsoluteFromEnvironment("HOME"); !home.empty())
        candidates.push_back(home / ".local" / "share" / "polytank");
    std::error_code ec;
    candidates.push_back(fs::absolute("polytank-data", ec));
    for (const fs::path& dir : candidates) {
        std::string why;
        if (MakeDirectory(dir, why)) return dir.string();
        engine::Log::Warning("store", "cannot use " + dir.string() + " for saves (" + why + ")");
    }
    return candidates.back().string();
}

std::unique_ptr<engine::KeyValueStore> OpenGameStore(const std::string& dataDirOrEmpty,
                                                     std::string& message) {
    message.clear();
    const fs::path dir = dataDirOrEmpty.empty() ? fs::path(DefaultDataDirectory()) : fs::path(dataDirOrEmpty);
    std::string why;
    if (!MakeDirectory(dir, why)) {
        message = "The data directory " + dir.string() + " cannot be used (" + why +
                  "); progress is kept in memory only this session.";
        engine::Log::Error("store", message);
        return engine::MakeMemoryStore();
    }
    return engine::SqliteStore::Open((dir / kStoreFile).string(), message);
}

} // namespace app
