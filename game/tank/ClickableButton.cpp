#include "game/tank/ClickableButton.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/presentation/Audio_Manager.h"
#include "game/tank/UpgradeManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace polytank {

void ClickableButton::Awake() {
    engine::GameObject* rules = scene().FindWithTag("GameController");
    gameController = rules ? rules->GetComponent<GameController>() : nullptr;
    engine::GameObject* audio = scene().FindWithTag("Audio_Manager");
    audio_Manager = audio ? audio->GetComponent<Audio_Manager>() : nullptr;
}

void ClickableButton::OnPointerDown(engine::PointerEventData&) {
    Press(gameController, audio_Manager, type);
}

void ClickableButton::Press(GameController* gameController, Audio_Manager* audio_Manager, UpgradeType type) {
    AllReferencesManager* player = gameController ? gameController->playerReferencesManager : nullptr;
    if (player && player->upgradeManager) player->upgradeManager->Upgrade(type);
    // The sound answers every press, also one that spent nothing.
    if (audio_Manager) audio_Manager->Upgrade();
}

} // namespace polytank
