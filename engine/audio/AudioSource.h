#pragma once
// Plays one clip at a time. Its loudness is volume x the global listener volume, unless it
// ignores the listener volume (music). Headless, sources keep the same state without sound.

#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
    POLY_COMPONENT(AudioSource)
public:
    AudioClip* clip = nullptr;
    float volume = 1.f;
    float pitch = 1.f;
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;
    bool mute = false;

    /// Plays the clip from its start (restarting it if it is playing).
    void Play();
    void Stop();
    bool isPlaying() const;
    /// How many times Play has been called (diagnostics and tests).
    int playCount() const { return playCount_; }
    /// The effective loudness now (0 .. 1).
    float EffectiveVolume() const;

protected:
    void Awake() override;
    void OnDisable() override;

private:
    double startedAt_ = -1; // game time of the last Play, -1 when stopped
    int playCount_ = 0;
    int channel_ = -1; // platform mixing channel
};

namespace AudioListener {
/// The global volume (0 .. 1) applied to every source that does not ignore it.
float volume();
void SetVolume(float v);
} // namespace AudioListener

/// The platform side of audio. The headless platform uses one that plays nothing.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts `clip` on a channel (reusing `channel` when >= 0) and returns the channel, or -1.
    virtual int Play(AudioClip& clip, float volume, float pitch, bool loop, int channel) = 0;
    virtual void Stop(int channel) = 0;
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
};
/// Installs the device sources play through (nullptr: silent).
void SetAudioDevice(AudioDevice* device);
AudioDevice* GetAudioDevice();

} // namespace engine
