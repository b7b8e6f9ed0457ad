/*
 * Connects the skin sections to the key-value store. PlayersSave_Creation writes missing keys and
 * builds AllShopPlayers, the flat list that the lookups search, so it has to run before them;
 * PlayersLoad_Status then replaces the rows' default status with the stored one.
 */
#include "game/persistence/Prefs_Players.h"

#include "game/devtools/DebugCanvas.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace polytank {

void Prefs_Players::PlayersSave_Creation() {
    // Appending twice would list every skin twice; the catalogue is rebuilt from its sections.
    AllShopPlayers.clear();
    int created = 0;
    if (!engine::PlayerPrefs::HasKey(SelectedPlayer_Name)) {
        SaveSelectedPlayer_Name(DefaultColumn);
        ++created;
    }
    std::size_t rows = 0;
    for (std::vector<PlayersSetUp>* section : {&Players_SetUp, &PlayersLegendary_SetUp, &PlayersHats_SetUp})
        for (PlayersSetUp& row : *section) {
            // Writing only missing keys keeps a skin unlocked earlier from being reset to the
            // row's default status.
            if (!engine::PlayerPrefs::HasKey(row.columnName)) {
                engine::PlayerPrefs::SetString(row.columnName, row.status);
                ++created;
            }
            // The list points into the section vectors, so adding or removing rows there can leave
            // dangling pointers until it is rebuilt.
            AllShopPlayers.push_back(&row);
            ++rows;
        }
    // True when every key was new, the selection included: 12 rows need created to be 13. If only
    // some were missing, no Save is requested here.
    if (static_cast<std::size_t>(created) == rows + 1) {
        engine::Log::Info("Prefs", "skin keys created");
        engine::PlayerPrefs::Save();
    }
}

void Prefs_Players::PlayersLoad_Status() {
    for (std::vector<PlayersSetUp>* section : {&Players_SetUp, &PlayersLegendary_SetUp, &PlayersHats_SetUp})
        for (PlayersSetUp& row : *section)
            if (engine::PlayerPrefs::HasKey(row.columnName))
                row.status = engine::PlayerPrefs::GetString(row.columnName);
}

void Prefs_Players::SaveSelectedPlayer_Name(std::string_view name) {
    engine::PlayerPrefs::SetString(SelectedPlayer_Name, name);
}

std::string Prefs_Players::LoadSelectedPlayer_Name() {
    return engine::PlayerPrefs::GetString(SelectedPlayer_Name);
}

std::vector<std::string> Prefs_Players::ReturnAllPlayers() const {
    std::vector<std::string> names;
    names.reserve(AllShopPlayers.size());
    for (const PlayersSetUp* row : AllShopPlayers)
        names.push_back(row->columnName);
    return names;
}

// Compares whole names and takes the first match; before AllShopPlayers is filled, every name
// yields CANNON.
int Prefs_Players::ReturnRotateType(std::string_view BodyName) const {
    for (const PlayersSetUp* row : AllShopPlayers)
        if (row->columnName == BodyName) return row->rotateType;
    return static_cast<int>(RotateType::CANNON);
}

// An empty catalogue returns before the store is touched.
const PlayersSetUp* Prefs_Players::ResolveSelectedPlayer() {
    if (AllShopPlayers.empty()) return nullptr;
    const std::string stored = LoadSelectedPlayer_Name();
    for (const PlayersSetUp* row : AllShopPlayers)
        if (row->columnName == stored) return row;
    const PlayersSetUp* first = AllShopPlayers.front();
    // Storing the fallback lets the next call match a row directly.
    SaveSelectedPlayer_Name(first->columnName);
    DebugCanvas::Log("No Player Found");
    return first;
}

} // namespace polytank
