#pragma once
// The skin catalogue (classic, legendary and hats sections) and its stored unlock state and
// selection.

#include "game/core/GameTypes.h"
#include "game/persistence/PlayersSetUp.h"

#include "engine/core/Component.h"

#include <string>
#include <string_view>
#include <vector>

namespace polytank {

class Prefs_Players : public engine::Component {
    POLY_COMPONENT(Prefs_Players)
public:
    std::string DefaultColumn;                        // the skin selected on a first launch
    std::vector<PlayersSetUp> Players_SetUp;          // classic section, shop order
    std::vector<PlayersSetUp> PlayersLegendary_SetUp; // legendary section
    std::vector<PlayersSetUp> PlayersHats_SetUp;      // hats section
    /// Every row of the three sections (pointers to the section rows), classic first.
    std::vector<PlayersSetUp*> AllShopPlayers;
    static constexpr std::string_view SelectedPlayer_Name = "SelectedPlayer_Name";

    /// Creates missing skin keys and fills AllShopPlayers (once per scene load).
    void PlayersSave_Creation();
    /// Copies the stored unlock state into the rows.
    void PlayersLoad_Status();
    static void SaveSelectedPlayer_Name(std::string_view name);
    static std::string LoadSelectedPlayer_Name();
    /// Every row's columnName, in AllShopPlayers order.
    std::vector<std::string> ReturnAllPlayers() const;
    /// The rotate type of the named skin; CANNON (1) when no row has that name.
    int ReturnRotateType(std::string_view BodyName) const;
    /// The selected skin's row: the stored selection, or, when it names no row, the first row,
    /// which is then stored as the selection (not flushed). None for an empty catalogue.
    const PlayersSetUp* ResolveSelectedPlayer();
};

} // namespace polytank
