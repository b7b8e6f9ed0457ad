/*
 * Stores the player's options as integers: on/off flags through SaveFlag and LoadFlag, volumes as
 * whole percent, and the tutorial tab as an index. Settings_Creation fills in missing keys and
 * flushes only on a first launch. The Save and Load pairs work directly on the store and hold
 * nothing in memory.
 */
#include "game/persistence/Prefs_Settings.h"

#include "game/persistence/StoredFlag.h"

#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

#include <algorithm>
#include <cmath>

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
constexpr const char* kSoundVolume = "SoundVolume";
constexpr const char* kMusicVolume = "MusicVolume";
constexpr const char* kFullscreen = "Fullscreen";
constexpr const char* kShowTouchSticks = "ShowTouchSticks";

// Clamps before scaling, so 1.7 is stored as 100, and rounds to the nearest percent, so 0.256 is
// stored as 26.
void SavePercent(const char* key, float volume) {
    SetInt(key, static_cast<int>(std::lround(std::clamp(volume, 0.f, 1.f) * 100.f)));
}
// The key is tested apart from the value, so a missing volume is full while a stored 0 stays
// silent. A stored 250 is clamped and reads as 1.
float LoadPercent(const char* key) {
    if (!HasKey(key)) return 1.f;
    return static_cast<float>(std::clamp(GetInt(key), 0, 100)) / 100.f;
}

} // namespace

void Prefs_Settings::Settings_Creation() {
    // These four options stay out of the count below, so they have no part in deciding whether
    // this is a first launch.
    if (!HasKey(kSoundVolume)) SetInt(kSoundVolume, 100);
    if (!HasKey(kMusicVolume)) SetInt(kMusicVolume, 100);
    if (!HasKey(kFullscreen)) SaveFlag(kFullscreen, false);
    if (!HasKey(kShowTouchSticks)) SaveFlag(kShowTouchSticks, true);
    int created = 0;
    for (const char* key : {kSoundSetUp, kMusicSetUp, kStartTutorial, kCanShowRatePopUp, kCanShowAIPopUp}) {
        if (HasKey(key)) continue;
        SaveFlag(key, true);
        ++created;
    }
    // This key doubles as the first-launch marker, so it is tested after the flags are created and
    // set before the flush.
    if (HasKey(kTutorialStartMenu)) return;
    SetInt(kTutorialStartMenu, 0);
    // Five is the length of the list above and must change with it. With fewer created, the store
    // already held settings and is not flushed here.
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

void Prefs_Settings::SaveSoundVolume(float volume) {
    SavePercent(kSoundVolume, volume);
}
float Prefs_Settings::LoadSoundVolume() {
    return LoadPercent(kSoundVolume);
}
void Prefs_Settings::SaveMusicVolume(float volume) {
    SavePercent(kMusicVolume, volume);
}
float Prefs_Settings::LoadMusicVolume() {
    return LoadPercent(kMusicVolume);
}
void Prefs_Settings::SaveFullscreen(bool status) {
    SaveFlag(kFullscreen, status);
}
bool Prefs_Settings::LoadFullscreen() {
    return LoadFlag(kFullscreen);
}
void Prefs_Settings::SaveShowTouchSticks(bool status) {
    SaveFlag(kShowTouchSticks, status);
}
bool Prefs_Settings::LoadShowTouchSticks() {
    // LoadFlag is true only for a stored 1, so the key test comes first to make a missing key read
    // as true.
    return !HasKey(kShowTouchSticks) || LoadFlag(kShowTouchSticks);
}

} // namespace polytank
