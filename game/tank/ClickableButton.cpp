/*
 * Routes a press on a stat button to the upgrade manager of the player's tank and answers with a
 * sound. Awake looks up the two services, and OnPointerDown passes them to the static Press.
 */
#include "game/tank/ClickableButton.h"

#include "game/core/ServiceLookup.h"
#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace polytank {

void ClickableButton::Awake() {
    gameController = FindService<GameController>(scene(), "GameController");
    audio_Manager = FindService<Audio_Manager>(scene(), "Audio_Manager");
}

void ClickableButton::OnPointerDown(engine::PointerEventData&) {
    Press(gameController, audio_Manager, type);
}

void ClickableButton::Press(GameController* gameController, Audio_Manager* audio_Manager, UpgradeType type) {
    // The player is read from the controller at each press rather than cached; without a
    // controller or a tank the upgrade is skipped and the sound can still play.
    AllReferencesManager* player = gameController ? gameController->playerReferencesManager : nullptr;
    if (player && player->upgradeManager) player->upgradeManager->Upgrade(type);
    // The sound answers every press, also one that spent nothing.
    if (audio_Manager) audio_Manager->Upgrade();
}

} // namespace polytank
