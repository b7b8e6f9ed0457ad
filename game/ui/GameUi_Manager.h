#pragma once
// The in-match HUD: the match's score and gem counters, the level-up panel, the class and buff
// choice panel, and the rate link.

#include "game/ui/Game_Gui.h"

#include "engine/core/Component.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace polytank {

class GameController;
class PackagesManager;
class Audio_Manager;
class UpgradeManager;
struct BaseUpgrade;
struct BuffInfo;

class GameUi_Manager : public engine::Component {
    POLY_COMPONENT(GameUi_Manager)
public:
    GameController* gameController = nullptr;
    PackagesManager* packagesManager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    Game_Gui game_Gui;
    int Score = 0;           // score of the match just ended
    int Consumables = 0;     // gems collected in this match
    bool stateClose = false; // the level-up panel is out of view

    /// First frame: panel positions, choice buttons and their handlers.
    void CanvasInitialize();
    void ResetLevelUpPanel();
    /// Slides the level-up panel in when closed, out when open.
    void LevelUpPanelAnimation();
    /// Offers the given classes on the choice panel.
    void OpenUpgradesButtons(const std::vector<BaseUpgrade*>& upgradesList);
    /// Offers the given buffs on the choice panel.
    void OpenBuffsButtons(const std::vector<BuffInfo>& buffs);
    void CloseUpgradePanel();
    void ResetUpgradePanel();
    /// All stat bars to 0, all stat buttons pressable.
    void ResetEnergyBars();
    /// Opens the store's rating link.
    void Rate();
    void OpenRatePopUp(int Level);
    void NativeRatePopUp();
    void RatePopUpClosed(std::string_view _buttonPressed);

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;

private:
    /// The player's experience component, which takes the chosen class or buff.
    UpgradeManager* PlayerUpgrades() const;
    /// Shows the choice panel with every choice button switched off.
    void OpenChoicePanel();
    /// How many of `offered` choices the `buttons` can show.
    int FitOffer(std::size_t offered, std::size_t buttons, const char* kind) const;
};

} // namespace polytank
