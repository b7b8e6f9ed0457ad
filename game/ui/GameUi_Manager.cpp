#include "game/ui/GameUi_Manager.h"

#include "engine/core/CloneMap.h"

namespace polytank {

void GameUi_Manager::Awake() {
    Score = 0;
    Consumables = 0;
}

void GameUi_Manager::Start() {
    CanvasInitialize();
}

void GameUi_Manager::CanvasInitialize() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::ResetLevelUpPanel() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::LevelUpPanelAnimation() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::OpenUpgradesButtons(const std::vector<BaseUpgrade*>&) {
    // Filled in with the HUD feature.
}

void GameUi_Manager::OpenBuffsButtons(const std::vector<BuffInfo>&) {
    // Filled in with the HUD feature.
}

void GameUi_Manager::CloseUpgradePanel() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::ResetUpgradePanel() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::ResetEnergyBars() {
    // Filled in with the HUD feature.
}

void GameUi_Manager::Rate() {
    // Filled in with the rate link feature.
}

void GameUi_Manager::OpenRatePopUp(int) {
    // Filled in with the rate link feature.
}

void GameUi_Manager::NativeRatePopUp() {}

void GameUi_Manager::RatePopUpClosed(std::string_view) {
    // Filled in with the rate link feature.
}

void GameUi_Manager::RemapReferences(const engine::CloneMap&) {}

} // namespace polytank
