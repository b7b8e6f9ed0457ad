/*
 * Runs the settings panel and the AI difficulty panel. Start fills the controls from the stored
 * preferences, then attaches the handlers, then draws the difficulty; after that, changes to
 * sound, music, full screen and touch sticks are applied at once and saved. Both panels show the
 * one difficulty held by gameController, so their arrows share NextDifficulty and
 * PreviousDifficulty, and ShowDifficulty updates the two together.
 */
#include "game/meta/SettingsScreen.h"

#include "game/core/Difficutly.h"
#include "game/match/GameController.h"
#include "game/meta/ScreenControls.h"
#include "game/persistence/Prefs_Settings.h"
#include "game/presentation/Audio_Manager.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace polytank {

namespace {

void ShowSprite(engine::Toggle* toggle, engine::Sprite* sprite) {
    if (!toggle) return;
    if (auto* image = dynamic_cast<engine::Image*>(toggle->targetGraphic)) image->sprite = sprite;
}

// Whatever is not beginner or intermediate, an empty name included, reads as Ranked, matching the
// sprite choice in ShowDifficulty.
const char* DifficultyLabel(std::string_view d) {
    if (d == Difficutly::BEGINNER) return "Beginner";
    if (d == Difficutly::INTERMEDIATE) return "Intermediate";
    return "Ranked";
}

} // namespace

void SettingsScreen::Start() {
    // A second run would attach every handler again, and one press of an arrow would then move two
    // steps.
    if (started_) return;
    started_ = true;
    InitToggles();
    BindControls();
    SetUpDifficultyImage();
}

// Values are set without notifying, so showing a stored setting does not run the handler that
// saves it.
void SettingsScreen::InitToggles() {
    Settings_Gui& g = settings_Gui;
    const bool sound = Prefs_Settings::LoadSoundSetUp();
    const bool music = Prefs_Settings::LoadMusicSetUp();
    if (g.sound_Toggle) g.sound_Toggle->SetIsOnWithoutNotify(sound);
    ShowSprite(g.sound_Toggle, sound ? g.soundIsOn : g.soundIsOff);
    if (g.music_Toggle) g.music_Toggle->SetIsOnWithoutNotify(music);
    ShowSprite(g.music_Toggle, music ? g.musicIsOn : g.musicIsOff);
    if (g.soundVolume_Slider) g.soundVolume_Slider->SetValueWithoutNotify(Prefs_Settings::LoadSoundVolume());
    if (g.musicVolume_Slider) g.musicVolume_Slider->SetValueWithoutNotify(Prefs_Settings::LoadMusicVolume());
    const bool fullscreen = Prefs_Settings::LoadFullscreen();
    if (g.fullscreen_Toggle) g.fullscreen_Toggle->SetIsOnWithoutNotify(fullscreen);
    // A window opened full screen from the command line stays so; the setting only asks for it.
    if (fullscreen) engine::Application::SetFullscreen(true);
    const bool sticks = Prefs_Settings::LoadShowTouchSticks();
    if (g.touchSticks_Toggle) g.touchSticks_Toggle->SetIsOnWithoutNotify(sticks);
    if (touchSticks) touchSticks->alpha = sticks ? 1.f : 0.f;
}

void SettingsScreen::BindControls() {
    Settings_Gui& g = settings_Gui;
    // The click handlers keep this copy of the pointer, so audio_Manager has to be set before
    // Start; a later change reaches the Handle methods but not the clicks.
    Audio_Manager* audio = audio_Manager;
    BindWithClick(
        g.music_Toggle, [this](bool v) { HandleMusic(v); }, audio);
    // The click follows the action, so it comes after HandleSound has set the new listener volume.
    BindWithClick(
        g.sound_Toggle, [this](bool v) { HandleSound(v); }, audio);
    BindWithClick(
        g.fullscreen_Toggle, [this](bool v) { HandleFullscreen(v); }, audio);
    BindWithClick(
        g.touchSticks_Toggle, [this](bool v) { HandleTouchSticks(v); }, audio);
    // Sliders report every step of a drag; they make no click sound.
    if (g.soundVolume_Slider)
        g.soundVolume_Slider->onValueChanged.AddListener([this](float v) { HandleSoundVolume(v); });
    if (g.musicVolume_Slider)
        g.musicVolume_Slider->onValueChanged.AddListener([this](float v) { HandleMusicVolume(v); });
    for (engine::Button* next : {g.nextDifficulty_Btn, aiDifficulty_Gui.nextDifficulty_Btn})
        BindWithClick(
            next, [this] { NextDifficulty(); }, audio);
    for (engine::Button* previous : {g.previousDifficulty_Btn, aiDifficulty_Gui.previousDifficulty_Btn})
        BindWithClick(
            previous, [this] { PreviousDifficulty(); }, audio);
    BindWithClick(
        g.back_Btn, [this] { CloseSettings(); }, audio);
    BindWithClick(
        aiDifficulty_Gui.ok_Btn, [this] { CloseAIDifficulty(); }, audio);
}

// Switching music off only sets the playing volume to 0; musicVolume and the saved volume are left
// alone and survive the switch.
void SettingsScreen::HandleMusic(bool status) {
    if (audio_Manager)
        audio_Manager->SetBackGroundMusicVolume(status ? audio_Manager->ConfiguredMusicVolume() : 0.f);
    ShowSprite(settings_Gui.music_Toggle, status ? settings_Gui.musicIsOn : settings_Gui.musicIsOff);
    Prefs_Settings::SaveMusicSetUp(status);
}

void SettingsScreen::HandleSound(bool status) {
    if (audio_Manager) audio_Manager->SetAudioListernerVolume(status ? audio_Manager->soundVolume : 0.f);
    ShowSprite(settings_Gui.sound_Toggle, status ? settings_Gui.soundIsOn : settings_Gui.soundIsOff);
    Prefs_Settings::SaveSoundSetUp(status);
}

void SettingsScreen::HandleSoundVolume(float volume) {
    Prefs_Settings::SaveSoundVolume(volume);
    if (!audio_Manager) return;
    // Read back after saving, so the manager holds the value as the preferences return it. This
    // happens even while sound is off: if a drag leaves 0.4 here, a later HandleSound(true)
    // applies 0.4.
    audio_Manager->soundVolume = Prefs_Settings::LoadSoundVolume();
    // A switched-off sound stays silent; the new volume waits for the switch.
    if (Prefs_Settings::LoadSoundSetUp()) audio_Manager->SetAudioListernerVolume(audio_Manager->soundVolume);
}

void SettingsScreen::HandleMusicVolume(float volume) {
    Prefs_Settings::SaveMusicVolume(volume);
    if (!audio_Manager) return;
    audio_Manager->musicVolume = Prefs_Settings::LoadMusicVolume();
    if (Prefs_Settings::LoadMusicSetUp())
        audio_Manager->SetBackGroundMusicVolume(audio_Manager->ConfiguredMusicVolume());
}

void SettingsScreen::HandleFullscreen(bool status) {
    engine::Application::SetFullscreen(status);
    Prefs_Settings::SaveFullscreen(status);
}

void SettingsScreen::HandleTouchSticks(bool status) {
    if (touchSticks) touchSticks->alpha = status ? 1.f : 0.f;
    Prefs_Settings::SaveShowTouchSticks(status);
}

void SettingsScreen::ShowDifficulty(std::string_view difficulty) {
    engine::Sprite* sprite = difficulty == Difficutly::BEGINNER       ? settings_Gui.beginner
                             : difficulty == Difficutly::INTERMEDIATE ? settings_Gui.intermediate
                                                                      : settings_Gui.ranked;
    for (engine::Image* image : {settings_Gui.difficultyImage, aiDifficulty_Gui.difficultyImage})
        if (image) image->sprite = sprite;
    for (engine::Text* label : {settings_Gui.difficulty_Txt, aiDifficulty_Gui.difficulty_Txt})
        if (label) label->text = DifficultyLabel(difficulty);
}

void SettingsScreen::SetUpDifficultyImage() {
    ShowDifficulty(gameController ? std::string_view(gameController->currentDifficultyUI)
                                  : std::string_view());
}

// The steps form a ring: beginner, intermediate, ranked, beginner. An unknown name goes to
// beginner, as if it were ranked, which is also how it is displayed.
std::string_view SettingsScreen::NextDifficultyName(std::string_view difficulty) {
    if (difficulty == Difficutly::BEGINNER) return Difficutly::INTERMEDIATE;
    if (difficulty == Difficutly::INTERMEDIATE) return Difficutly::RANKED;
    return Difficutly::BEGINNER;
}

// The same ring backwards, except that an unknown name goes to ranked, so its label does not
// change on that press.
std::string_view SettingsScreen::PreviousDifficultyName(std::string_view difficulty) {
    if (difficulty == Difficutly::INTERMEDIATE) return Difficutly::BEGINNER;
    if (difficulty == Difficutly::RANKED) return Difficutly::INTERMEDIATE;
    return Difficutly::RANKED;
}

void SettingsScreen::NextDifficulty() {
    if (!gameController) return;
    // The returned view refers to a Difficutly constant, not to currentDifficultyUI, so it stays
    // valid when the controller overwrites that string. The display then uses the controller's
    // value rather than the requested one.
    gameController->SetDifficultyUI(NextDifficultyName(gameController->currentDifficultyUI));
    ShowDifficulty(gameController->currentDifficultyUI);
}

void SettingsScreen::PreviousDifficulty() {
    if (!gameController) return;
    gameController->SetDifficultyUI(PreviousDifficultyName(gameController->currentDifficultyUI));
    ShowDifficulty(gameController->currentDifficultyUI);
}

bool SettingsScreen::CanShowAIDifficulty() {
    return Prefs_Settings::LoadShowAIPopUp();
}

void SettingsScreen::CloseAIDifficulty() {
    const bool notAgain =
        aiDifficulty_Gui.notShowAgain_Toggle && aiDifficulty_Gui.notShowAgain_Toggle->isOn();
    Prefs_Settings::SaveCanShowAIPopUp(!notAgain);
    // The flag decides whether the next Play asks again, so it must survive a crash.
    engine::PlayerPrefs::Save();
    ++aiDifficultyClosed;
    // `play` runs while the panel is still up; interactable is cleared next, so a second press
    // cannot run this method again during the transition.
    if (play) play();
    if (aiDifficulty_Gui.thisCanvasGroup) aiDifficulty_Gui.thisCanvasGroup->interactable = false;
    if (closeAIDifficultyTransition) {
        closeAIDifficultyTransition();
    } else {
        if (aiDifficulty_Gui.thisPanel) aiDifficulty_Gui.thisPanel->SetActive(false);
        // With no transition the panel is hidden at once, so the group is made interactable again
        // for its next opening; on the other branch this method leaves it off.
        if (aiDifficulty_Gui.thisCanvasGroup) aiDifficulty_Gui.thisCanvasGroup->interactable = true;
    }
}

void SettingsScreen::CloseSettings() {
    // The last argument is null, so the direct swap only hides the panel and opens nothing in its
    // place.
    ChangeScreen(closeSettingsTransition, settings_Gui.thisPanel, nullptr);
}

} // namespace polytank
