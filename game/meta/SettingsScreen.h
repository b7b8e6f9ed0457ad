#pragma once
// The settings screen and the AI-difficulty pop-up. Settings: the stored sound and music
// switches with their volumes, full screen, whether the touch sticks are drawn, and the
// difficulty the menus show. The pop-up shows that difficulty with next and previous buttons
// and a don't-show-again toggle; its OK (or the back key) stores the toggle and starts a match.

#include "engine/core/Component.h"

#include <functional>
#include <string_view>

namespace engine {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Slider;
class Text;
class Toggle;
struct Sprite;
} // namespace engine

namespace polytank {

class Audio_Manager;
class GameController;

struct Settings_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::Toggle* music_Toggle = nullptr; // its target graphic is an Image showing the state
    engine::Toggle* sound_Toggle = nullptr;
    engine::Image* difficultyImage = nullptr;
    engine::Text* difficulty_Txt = nullptr; // the shown difficulty's name
    engine::Sprite* beginner = nullptr;
    engine::Sprite* intermediate = nullptr;
    engine::Sprite* ranked = nullptr;
    engine::Sprite* musicIsOn = nullptr;
    engine::Sprite* musicIsOff = nullptr;
    engine::Sprite* soundIsOn = nullptr;
    engine::Sprite* soundIsOff = nullptr;
    engine::Button* nextDifficulty_Btn = nullptr;
    engine::Button* previousDifficulty_Btn = nullptr;
    engine::Button* back_Btn = nullptr;
    engine::Slider* soundVolume_Slider = nullptr; // 0 .. 1
    engine::Slider* musicVolume_Slider = nullptr; // 0 .. 1
    engine::Toggle* fullscreen_Toggle = nullptr;
    engine::Toggle* touchSticks_Toggle = nullptr;
};

struct AIDifficulty_Gui {
    engine::GameObject* thisPanel = nullptr;
    engine::CanvasGroup* thisCanvasGroup = nullptr;
    engine::Toggle* notShowAgain_Toggle = nullptr;
    engine::Button* nextDifficulty_Btn = nullptr;
    engine::Button* previousDifficulty_Btn = nullptr;
    engine::Button* ok_Btn = nullptr;
    engine::Image* difficultyImage = nullptr;
    engine::Text* difficulty_Txt = nullptr;
};

class SettingsScreen : public engine::Component {
    POLY_COMPONENT(SettingsScreen)
public:
    Settings_Gui settings_Gui;
    AIDifficulty_Gui aiDifficulty_Gui;
    Audio_Manager* audio_Manager = nullptr;
    GameController* gameController = nullptr;   // holds the difficulty the menus show
    engine::CanvasGroup* touchSticks = nullptr; // the sticks' canvas: hidden sticks still work

    /// Starts a match (the menu controller's Play).
    std::function<void()> play;
    /// Pop-up to HUD (a cross-fade); unset, the pop-up switches off at once.
    std::function<void()> closeAIDifficultyTransition;
    /// Settings back to the main menu; unset, the panel switches off at once.
    std::function<void()> closeSettingsTransition;

    int aiDifficultyClosed = 0; // pop-ups closed with OK or back since the scene started

    /// Shows the stored switches, volumes and options on their widgets without running any
    /// handler; full screen and the sticks take their stored state.
    void InitToggles();
    /// Binds every control (each followed by the click sound).
    void BindControls();

    void HandleMusic(bool status);
    void HandleSound(bool status);
    void HandleSoundVolume(float volume);
    void HandleMusicVolume(float volume);
    void HandleFullscreen(bool status);
    void HandleTouchSticks(bool status);

    void SetUpDifficultyImage();
    void NextDifficulty();
    void PreviousDifficulty();
    /// The name after (before) `difficulty`, wrapping; an unknown name gives "BEGINNER"
    /// ("RANKED").
    static std::string_view NextDifficultyName(std::string_view difficulty);
    static std::string_view PreviousDifficultyName(std::string_view difficulty);

    /// Whether Play should offer the pop-up first: until the player ticks don't-show-again.
    static bool CanShowAIDifficulty();
    /// OK or back on the pop-up: stores the toggle, starts the match, fades to the HUD.
    void CloseAIDifficulty();
    void CloseSettings();

protected:
    void Start() override;

private:
    void ShowDifficulty(std::string_view difficulty);
    bool started_ = false;
};

} // namespace polytank
