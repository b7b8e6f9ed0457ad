#include "game/persistence/Prefs_Settings.h"

#include "game/persistence/StoredFlag.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

namespace polytank {

namespace {
using engine::PlayerPrefs::GetInt;
using engine::PlayerPrefs::HasKey;
using engine::PlayerPrefs::SetInt;

constexpr const char* kSoundSetUp = "SoundSetUp";
constexpr const char* kMusicSetUp = "MusicSetUp";
constexpr const char* kStartTutorial = "StartTutorial";
constexpr const char* kCanShowRatePopUp = "CanShowRatePopUp";
constexpr const char* kCanShowAIPopUp = "CanShowAIPopUp";
constexpr const char* kTutorialStartMenu = "TutorialStartMenu";

} // namespace

void Prefs_Settings::Settings_Creation() {
    int created = 0;
    for (const char* key : {kSoundSetUp, kMusicSetUp, kStartTutorial, kCanShowRatePopUp, kCanShowAIPopUp}) {
        if (HasKey(key)) continue;
        SaveFlag(key, true);
        ++created;
    }
    if (HasKey(kTutorialStartMenu)) return;
    SetInt(kTutorialStartMenu, 0);
    if (created == 5) {
        engine::Log::Info("Prefs", "settings keys created");
        engine::PlayerPrefs::Save();
    }
}

void Prefs_Settings::SaveSoundSetUp(bool status) {
    SaveFlag(kSoundSetUp, status);
}
bool Prefs_Settings::LoadSoundSetUp() {
    return LoadFlag(kSoundSetUp);
}
void Prefs_Settings::SaveMusicSetUp(bool status) {
    SaveFlag(kMusicSetUp, status);
}
bool Prefs_Settings::LoadMusicSetUp() {
    return LoadFlag(kMusicSetUp);
}
void Prefs_Settings::SaveStartTutorial(bool status) {
    SaveFlag(kStartTutorial, status);
}
bool Prefs_Settings::LoadStartTutorial() {
    return LoadFlag(kStartTutorial);
}
void Prefs_Settings::SaveCanShowRatePopUp(bool status) {
    SaveFlag(kCanShowRatePopUp, status);
}
bool Prefs_Settings::LoadShowRatePopUp() {
    return LoadFlag(kCanShowRatePopUp);
}
void Prefs_Settings::SaveCanShowAIPopUp(bool status) {
    SaveFlag(kCanShowAIPopUp, status);
}
bool Prefs_Settings::LoadShowAIPopUp() {
    return LoadFlag(kCanShowAIPopUp);
}
void Prefs_Settings::SaveTutorialStartMenu(int index) {
    SetInt(kTutorialStartMenu, index);
}
int Prefs_Settings::LoadTutorialStartMenu() {
    return GetInt(kTutorialStartMenu);
}

} // namespace polytank
