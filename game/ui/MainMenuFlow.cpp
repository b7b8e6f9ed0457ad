// The main menu's side of a match: the play button, the player's name, the spawn, and the
// selected skin on the player's tank and the shop's model.
#include "game/ui/Ui_Manager.h"

#include "game/match/AllReferencesManager.h"
#include "game/match/GameController.h"
#include "game/match/GameValues_Manager.h"
#include "game/persistence/PlayersSetUp.h"
#include "game/persistence/Prefs_Players.h"
#include "game/persistence/Prefs_Saves.h"
#include "game/presentation/SmoothCameraFollow.h"
#include "game/tank/PlayerMovement.h"
#include "game/ui/GameUi_Manager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RichText.h"

namespace polytank {

void Ui_Manager::PressPlay() {
    Resets();
    Play();
    ++flow.matches;
    CloseMainMenu();
}

void Ui_Manager::StartMatchAtOnce() {
    StopRoutine("CloseMainMenu_CR");
    Resets();
    Play();
    ++flow.matches;
    if (main_Gui.thisPanel) main_Gui.thisPanel->SetActive(false);
    if (main_Gui.thisCanvasGroup) {
        main_Gui.thisCanvasGroup->interactable = true;
        main_Gui.thisCanvasGroup->alpha = 1.f;
    }
    if (gameUi_Manager) {
        if (gameUi_Manager->game_Gui.thisPanel) gameUi_Manager->game_Gui.thisPanel->SetActive(true);
        if (gameUi_Manager->game_Gui.thisCanvasGroup) {
            gameUi_Manager->game_Gui.thisCanvasGroup->alpha = 1.f;
            gameUi_Manager->game_Gui.thisCanvasGroup->interactable = true;
        }
    }
}

void Ui_Manager::Resets() {
    if (!gameUi_Manager) return;
    gameUi_Manager->ResetUpgradePanel();
    gameUi_Manager->ResetEnergyBars();
    gameUi_Manager->ResetLevelUpPanel();
}

void Ui_Manager::Play() {
    // Input stops at once, before the fade-out has run.
    if (main_Gui.thisCanvasGroup) main_Gui.thisCanvasGroup->interactable = false;
    if (main_Gui.playerNameInput && main_Gui.playerNameInput->isFocused())
        main_Gui.playerNameInput->DeactivateInputField();
    SetPlayerName();
    SpawnPlayer();
    ShowDisplayTank();
}

void Ui_Manager::CheckCanPlay() {
    Play();
    CloseMainMenu();
}

namespace {
/// Only the emptiness test trims, and only at the end: a name keeps the spaces it was typed with.
bool IsBlank(std::string_view text) {
    return text.find_last_not_of(" \t\r\n\v\f") == std::string_view::npos;
}
} // namespace

std::string Ui_Manager::ChooseDisplayName(std::string_view typed, std::string_view fallback) {
    return std::string(IsBlank(typed) ? fallback : typed);
}

void Ui_Manager::OpenMultiplayer() {
    // The multiplayer scene greets the player by the stored name, so a name just typed is stored
    // first; nothing else of this scene outlives the switch.
    SetPlayerName();
    if (main_Gui.thisCanvasGroup) main_Gui.thisCanvasGroup->interactable = false;
    engine::SceneManager::LoadScene("MultiplayerScene");
}

void Ui_Manager::SetPlayerName() {
    const std::string typed = main_Gui.playerNameInput ? main_Gui.playerNameInput->text() : std::string();
    const std::string title = main_Gui.titleText ? main_Gui.titleText->text : std::string("Player");
    const std::string name = ChooseDisplayName(typed, title);
    if (!IsBlank(typed)) {
        Prefs_Saves::SavePlayer_Name(name);
        FlushStore();
    }
    if (gameUi_Manager)
        if (engine::Text* label = gameUi_Manager->game_Gui.playerNameText)
            // What a player typed is shown as typed, never read as markup.
            label->text = label->richText ? engine::EscapeRichText(name) : name;
    if (PlayerMovement* movement = PlayerController()) movement->displayName = name;
}

void Ui_Manager::SpawnPlayer() {
    engine::GameObject* tank = player();
    if (!tank) return;
    if (gameValues_Manager)
        // SetPlayer settles for the least crowded spot after a bounded number of draws.
        while (!gameValues_Manager->SetPlayer(*tank)) {
        }
    if (smoothCameraFollow) smoothCameraFollow->SetPlayer(&tank->transform());
    tank->SetActive(true);
    if (PlayerMovement* movement = PlayerController()) movement->InitializeValues();
    matchUnsaved_ = true;
}

void Ui_Manager::DeactivateChilds(engine::Transform& parent) {
    for (int i = 0; i < parent.childCount(); ++i) {
        engine::Transform& child = *parent.GetChild(i);
        DeactivateChilds(child);
        child.gameObject().SetActive(false);
    }
}

void Ui_Manager::ActivateChilds(engine::Transform& parent) {
    parent.gameObject().SetActive(true);
    for (int i = 0; i < parent.childCount(); ++i)
        ActivateChilds(*parent.GetChild(i));
}

void Ui_Manager::SetSelectedBody() {
    if (!prefs_Players) return;
    // A stored skin that is gone falls back to the first, which is then stored.
    const PlayersSetUp* row = prefs_Players->ResolveSelectedPlayer();
    if (!row) return;
    const std::string path = "Mesh/Bodies/" + row->columnName;
    auto dress = [&](engine::GameObject* model) -> engine::Transform* {
        if (!model) return nullptr;
        engine::Transform* bodies = model->transform().Find("Mesh/Bodies");
        engine::Transform* body = model->transform().Find(path);
        if (!bodies || !body) return nullptr;
        DeactivateChilds(*bodies);
        ActivateChilds(*body);
        return body;
    };
    engine::Transform* body = dress(player());
    dress(shopUnlock_Gui.shopPlayer);
    dress(menuTank);
    if (!body) return;
    if (PlayerMovement* movement = PlayerController()) movement->SetUpMeshValues(body);
    if (AllReferencesManager* hub = gameController ? gameController->playerReferencesManager : nullptr) {
        hub->SetRotationType(static_cast<RotateType>(prefs_Players->ReturnRotateType(row->columnName)), body);
        hub->InitiazeTransforms();
    }
}

} // namespace polytank
