/*
 * Applies the saved sound and music settings at start-up and plays the game's sounds on request.
 * Awake sets the volumes first and then starts the music, so the track begins at its configured
 * level. Effects follow the global listener volume, while the music ignores it and is controlled
 * through its own source's volume. A sound whose source is null is skipped.
 */
#include "game/presentation/Audio_Manager.h"

#include "game/persistence/Prefs_Settings.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"
#include "engine/core/Time.h"

namespace polytank {

namespace {
void PlayFromStart(engine::AudioSource* source) {
    if (source) source->Play();
}
} // namespace

void Audio_Manager::Awake() {
    Audio_Init();
    InitBackGroundMusic();
}

// Switching sound or music off applies volume 0 but leaves the stored level in its field. With
// music on, an authored 0.5 and a player's share of 0.8 give 0.4.
void Audio_Manager::Audio_Init() {
    const bool sound = Prefs_Settings::LoadSoundSetUp();
    const bool music = Prefs_Settings::LoadMusicSetUp();
    soundVolume = Prefs_Settings::LoadSoundVolume();
    musicVolume = Prefs_Settings::LoadMusicVolume();
    SetAudioListernerVolume(sound ? soundVolume : 0.f);
    SetBackGroundMusicVolume(music ? ConfiguredMusicVolume() : 0.f);
}

void Audio_Manager::InitBackGroundMusic() {
    if (!BackGroundMusic_Audio) return;
    // The music has its own switch: muting the sound effects must leave it playing.
    BackGroundMusic_Audio->ignoreListenerVolume = true;
    BackGroundMusic_Audio->Play();
}

void Audio_Manager::SetAudioListernerVolume(float value) {
    engine::AudioListener::SetVolume(value);
}

void Audio_Manager::SetBackGroundMusicVolume(float value) {
    if (BackGroundMusic_Audio) BackGroundMusic_Audio->volume = value;
}

void Audio_Manager::MenuClick() {
    PlayFromStart(MenuClick_Audio);
}

void Audio_Manager::PlayerSelect() {
    PlayFromStart(PlayerSelect_Audio);
}

void Audio_Manager::Upgrade() {
    PlayFromStart(Upgrade_Audio);
}

void Audio_Manager::Shape() {
    PlayFromStart(Shape_Audio);
}

void Audio_Manager::Lose() {
    PlayFromStart(Lose_Audio);
}

void Audio_Manager::Consumable() {
    PlayFromStart(PlayerSelect_Audio);
}

// A hit inside the window is dropped and does not extend it: after a sound at 10.0 s, a hit at
// 10.3 is silent and one at 10.5 plays.
void Audio_Manager::Impact() {
    const float now = engine::Time::time();
    if (now - lastImpactTime < 0.5f) return;
    lastImpactTime = now;
    PlayFromStart(Impact_Audio);
}

void Audio_Manager::RemapReferences(const engine::CloneMap& map) {
    map.Remap(MenuClick_Audio);
    map.Remap(PlayerSelect_Audio);
    map.Remap(Upgrade_Audio);
    map.Remap(Impact_Audio);
    map.Remap(Lose_Audio);
    map.Remap(Shape_Audio);
    map.Remap(BackGroundMusic_Audio);
}

} // namespace polytank
