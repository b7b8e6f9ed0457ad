#include "game/persistence/Prefs_Settings.h"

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

bool LoadBool(const char* key) {
    return GetInt(key) == 1;
}
void SaveBool(const char* key, bool status) {
    SetInt(key, status ? 1 : 0);
}
} // namespace

void Prefs_Settings::Settings_Creation() {
    int created = 0;
    for (const char* key : {kSoundSetUp, kMusicSetUp, kStartTutorial, kCanShowRatePopUp, kCanShowAIPopUp}) {
        if (HasKey(key)) continue;
        SaveBool(key, true);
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
    SaveBool(kSoundSetUp, status);
}
bool Prefs_Settings::LoadSoundSetUp() {
    return LoadBool(kSoundSetUp);
}
void Prefs_Settings::SaveMusicSetUp(bool status) {
    SaveBool(kMusicSetUp, status);
}
bool Prefs_Settings::LoadMusicSetUp() {
    return LoadBool(kMusicSetUp);
}
void Prefs_Settings::SaveStartTutorial(bool status) {
    SaveBool(kStartTutorial, status);
}
bool Prefs_Settings::LoadStartTutorial() {
    return LoadBool(kStartTutorial);
}
void Prefs_Settings::SaveCanShowRatePopUp(bool status) {
    SaveBool(kCanShowRatePopUp, status);
}
bool Prefs_Settings::LoadShowRatePopUp() {
    return LoadBool(kCanShowRatePopUp);
}
void Prefs_Settings::SaveCanShowAIPopUp(bool status) {
    SaveBool(kCanShowAIPopUp, status);
}
bool Prefs_Settings::LoadShowAIPopUp() {
    return LoadBool(kCanShowAIPopUp);
}
void Prefs_Settings::SaveTutorialStartMenu(int index) {
    SetInt(kTutorialStartMenu, index);
}
int Prefs_Settings::LoadTutorialStartMenu() {
    return GetInt(kTutorialStartMenu);
}

} // namespace polytank
