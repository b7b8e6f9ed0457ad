#pragma once
// One audio source per sound, the saved sound and music switches, the looping music and the
// rate-limited ram impact.

#include "engine/core/Component.h"

namespace engine {
class AudioSource;
}

namespace polytank {

class Audio_Manager : public engine::Component {
    POLY_COMPONENT(Audio_Manager)
public:
    engine::AudioSource* MenuClick_Audio = nullptr;
    engine::AudioSource* PlayerSelect_Audio = nullptr;
    engine::AudioSource* Upgrade_Audio = nullptr;
    engine::AudioSource* Impact_Audio = nullptr;
    engine::AudioSource* Lose_Audio = nullptr;
    engine::AudioSource* Shape_Audio = nullptr;
    engine::AudioSource* BackGroundMusic_Audio = nullptr;
    float lastImpactTime = 0;           // game time the impact sound last started
    float backgroundMusicVolume = 0.5f; // the music's authored volume
    float soundVolume = 1.f;            // listener volume when sound is on (the player's setting)
    float musicVolume = 1.f;            // share of backgroundMusicVolume when music is on (setting)

    /// The music's volume when music is on: the authored volume times the player's share.
    float ConfiguredMusicVolume() const { return backgroundMusicVolume * musicVolume; }

    /// Reads the stored switches and volumes and applies them.
    void Audio_Init();
    void InitBackGroundMusic();
    void SetAudioListernerVolume(float value);
    void SetBackGroundMusicVolume(float value);
    void MenuClick();
    void PlayerSelect();
    void Upgrade();
    void Shape();
    void Lose();
    void Consumable();
    /// Plays the impact sound at most every 0.5 s of game time.
    void Impact();

    void RemapReferences(const engine::CloneMap& map) override;
    /// After the scene's other start-up, so the saved switches exist when they are read.
    int ExecutionOrder() const override { return 10; }

protected:
    void Awake() override;
};

} // namespace polytank
