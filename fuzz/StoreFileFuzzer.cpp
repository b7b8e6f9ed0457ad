// The save store's open and read path on any file bytes, as a disk fault or a hostile file
// would leave them, with a journal beside it when the input holds one (a crash mid-flush
// leaves one, which the next open replays). Whatever the bytes, the store opens, reads and
// writes without crashing or hanging, and never loses the file: one it cannot use is either
// left exactly as it was or kept aside whole, and a save it wrote reads back.
#include "fuzz/FuzzCheck.h"

#include "engine/core/Log.h"
#include "engine/store/SqliteStore.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace {

namespace fs = std::filesystem;
using Problem = engine::SqliteStore::Problem;

// Separates the file's bytes from the journal's in an input.
constexpr std::string_view kJournalMarker{"\0JOURNAL\0", 9};

// One folder for the whole run, in memory where the system offers it, emptied before each input.
const fs::path& Folder() {
    static const fs::path folder = [] {
        std::error_code ec;
        fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "polytank-fuzz-store-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        FUZZ_CHECK(made != nullptr, "a scratch folder");
        return fs::path(made);
    }();
    return folder;
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::Log::SetMinimumLevel(engine::Log::Level::Off);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t marker = input.find(kJournalMarker);
    const std::string_view file = input.substr(0, marker);
    const bool withJournal = marker != std::string_view::npos;

    const fs::path& folder = Folder();
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec))
        fs::remove_all(entry.path(), ec);
    const fs::path path = folder / "polytank.db";
    Write(path, file);
    if (withJournal) Write(folder / "polytank.db-journal", input.substr(marker + kJournalMarker.size()));

    std::string message;
    auto store = engine::SqliteStore::Open(path.string(), message);
    const Problem problem = store->problem();
    if (problem == Problem::Damaged || problem == Problem::Foreign) {
        // Kept aside means kept whole (a replayed journal may have changed it first).
        FUZZ_CHECK(!store->keptAs().empty() || !store->persistent(),
                   "a fresh store only once the old one is aside");
        if (!store->keptAs().empty() && !withJournal)
            FUZZ_CHECK(Read(store->keptAs()) == file, "kept aside whole");
    } else if (problem != Problem::None && !withJournal) {
        FUZZ_CHECK(Read(path) == file, "a file left alone is left exactly as it was");
    }
    FUZZ_CHECK(problem == Problem::None || !message.empty(), "every problem is told");

    // What the game does with a store: read, write, flush, delete.
    for (const char* key : {"Consumables", "PlayerName", "Difficutly", "SelectedPlayer_Name", ""}) {
        (void)store->HasKey(key);
        (void)store->GetInt(key, -1);
        (void)store->GetString(key, "none");
    }
    store->SetInt("Consumables", 5);
    store->SetString("PlayerName", "Fuzz");
    store->DeleteKey("BestScore");
    const bool flushed = store->Flush();
    const bool persistent = store->persistent();
    store.reset();

    if (persistent && flushed) {
        auto again = engine::SqliteStore::Open(path.string(), message);
        FUZZ_CHECK(again->problem() == Problem::None, "a save the store wrote opens again");
        FUZZ_CHECK(again->GetInt("Consumables") == 5 && again->GetString("PlayerName") == "Fuzz",
                   "a save the store wrote reads back");
    }
    return 0;
}
