/*
 * Prepares settings and saves first, then, if a skin catalogue is assigned, creates its keys
 * before reading their stored status back into the rows.
 */
#include "game/persistence/FirstSave_SetUp.h"

#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/persistence/Prefs_Settings.h"

namespace polytank {

void FirstSave_SetUp::Awake() {
    Prefs_Settings::Settings_Creation();
    Prefs_Saves::Saves_Creation();
    if (prefs_Players) {
        prefs_Players->PlayersSave_Creation();
        prefs_Players->PlayersLoad_Status();
    }
}

} // namespace polytank
