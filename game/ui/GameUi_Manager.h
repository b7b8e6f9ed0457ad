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
    /// Opens this build's store rating link through the system's link handler (never a
    /// shell); with no packages manager, an unknown store or an empty app identifier it opens
    /// nothing and logs why.
    void Rate();
    /// Called when the player dies, with the level reached: from `rateLevel` on it reads whether
    /// the prompt may still be shown. No prompt exists yet, so it shows nothing and changes
    /// nothing.
    void OpenRatePopUp(int Level);
    /// The system's own rating prompt; none is offered, so it does nothing.
    void NativeRatePopUp();
    /// The prompt's close handler, by the pressed button's exact text: "Rate App" stops the
    /// prompt for good and opens the link; "No,Thanks" and "Later" stop it for good; any other
    /// text does nothing. Stores without flushing.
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
