#include "game/presentation/Audio_Manager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/CloneMap.h"

namespace polytank {

void Audio_Manager::Awake() {
    // Filled in with the audio feature.
}

void Audio_Manager::Audio_Init() {
    // Filled in with the audio feature.
}

void Audio_Manager::InitBackGroundMusic() {
    // Filled in with the audio feature.
}

void Audio_Manager::SetAudioListernerVolume(float value) {
    engine::AudioListener::SetVolume(value);
}

void Audio_Manager::SetBackGroundMusicVolume(float value) {
    if (BackGroundMusic_Audio) BackGroundMusic_Audio->volume = value;
}

void Audio_Manager::MenuClick() {
    // Filled in with the audio feature.
}

void Audio_Manager::PlayerSelect() {
    // Filled in with the audio feature.
}

void Audio_Manager::Upgrade() {
    // Filled in with the audio feature.
}

void Audio_Manager::Shape() {
    // Filled in with the audio feature.
}

void Audio_Manager::Lose() {
    // Filled in with the audio feature.
}

void Audio_Manager::Consumable() {
    // Filled in with the audio feature.
}

void Audio_Manager::Impact() {
    // Filled in with the audio feature.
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
