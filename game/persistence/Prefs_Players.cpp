#include "game/persistence/Prefs_Players.h"

#include "engine/store/KeyValueStore.h"

namespace polytank {

void Prefs_Players::PlayersSave_Creation() {
    // Filled in with the skin catalogue feature.
}

void Prefs_Players::PlayersLoad_Status() {
    // Filled in with the skin catalogue feature.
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

int Prefs_Players::ReturnRotateType(std::string_view BodyName) const {
    for (const PlayersSetUp* row : AllShopPlayers)
        if (row->columnName == BodyName) return row->rotateType;
    return 1;
}

} // namespace polytank
