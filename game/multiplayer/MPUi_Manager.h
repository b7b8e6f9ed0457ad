#pragma once
// The screens of the multiplayer scene: the match starts at once with the HUD fading in; a
// death fades it out and shows the multiplayer game-over screen with score, best score and
// reward, from where the player restarts in place or goes back to the main scene. The back
// key during play goes back too.

#include "game/core/GameTypes.h"
#include "game/multiplayer/MPGameOver_Gui.h"

#include "engine/core/Component.h"

namespace engine {
class Button;
}

namespace polytank {

class Audio_Manager;
class GameController;
class GameUi_Manager;
class GameValues_Manager;
class PackagesManager;
class Prefs_Players;
class SmoothCameraFollow;

class MPUi_Manager : public engine::Component {
    POLY_COMPONENT(MPUi_Manager)
public:
    GameValues_Manager* gameValues_Manager = nullptr;
    GameUi_Manager* gameUi_Manager = nullptr;
    GameController* gameController = nullptr;
    Prefs_Players* prefs_Players = nullptr;
    PackagesManager* packagesManager = nullptr;
    Audio_Manager* audio_Manager = nullptr;
    SmoothCameraFollow* smoothCameraFollow = nullptr;
    MPGameOver_Gui mpGameOver_Gui;
    WhichGuiIsOpen whichGuiIsOpen = WhichGuiIsOpen::CanQuit; // CanQuit: playing; Between: game over

    // What the flow did since the scene began (reports).
    int matches = 0;
    int gameOvers = 0;
    int restarts = 0;

    /// Stores and applies the difficulty the menus show, names the player and spawns it.
    void Play();
    /// The stored name, or "Zelkor" when it is blank (then nothing is stored), on the HUD and
    /// the player's tank.
    void SetPlayerName();
    /// Places the tank, has the camera follow it, starts its life and fades the HUD in.
    void SpawnPlayer();
    /// The player's tank died: fade the HUD out, then GameOverEnd.
    void GameOverBegin();
    /// Saves, fills and shows the game-over screen.
    void GameOverEnd();
    /// Adds the match's gems to the saved ones, shows the badge on a new best, and flushes.
    void SaveGameOver();
    /// The score, best score and reward texts.
    void SetGameOver();
    /// A new life in place: the game-over screen fades out and the HUD back in.
    void Restart();
    /// Saves the best score and loads the main scene. A match left while it runs keeps its gems
    /// and counts its score, as its game over would have.
    void Menu();
    /// Dresses the player's tank in the selected skin.
    void SetSelectedBody();

    /// The screen now up, as the headless report names it: "mp_match" or "mp_game_over".
    const char* ScreenName() const;

    void RemapReferences(const engine::CloneMap& map) override;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    /// Quitting during a match keeps what it earned.
    void OnApplicationQuit() override;

private:
    /// While a match runs: its gems added to the saved ones (and taken off the HUD) and its
    /// score offered as the best. Nothing once it has ended.
    void SaveRunningMatch();
    /// Places, follows, activates and initialises the player's tank.
    void PlaceTank();
    /// Shows the HUD at alpha 0, interactable, and raises it to 1 over `seconds`.
    void FadeHudIn(float seconds);
    engine::Routine FadeHudIn_CR(float seconds);
    engine::Routine Restart_CR();
    void Bind(engine::Button* button, void (MPUi_Manager::*action)());
    void RestartPressed();
    void RatePressed();
};

} // namespace polytank
