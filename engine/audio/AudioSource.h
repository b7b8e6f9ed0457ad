#pragma once
// Plays one clip at a time. Its loudness is volume x the global listener volume, unless it
// ignores the listener volume (music). Headless, sources keep the same state without sound:
// whether a source is playing follows game time (from Play, for the clip's length, or until
// Stop when looping), so the state is the same with and without a sound device.

#include "engine/core/Component.h"

namespace engine {

struct AudioClip;

class AudioSource : public Component {
    POLY_COMPONENT(AudioSource)
public:
    AudioSource() = default;
    /// Copies the authored settings; play state and the mixing channel are not copied.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    AudioClip* clip = nullptr;
    float volume = 1.f; // 0 .. 1; changes reach a playing sound within the frame
    float pitch = 1.f;  // playback speed (the desktop mixer ignores it)
    bool loop = false;
    bool playOnAwake = false;
    bool ignoreListenerVolume = false;
    bool mute = false;

    /// Plays the clip from its start (restarting it if it is playing). Without a clip it only
    /// counts the call.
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
    /// Passes volume, mute and listener changes on to a sounding channel.
    void Update() override;

private:
    double startedAt_ = -1; // game time of the last Play, -1 when stopped
    int playCount_ = 0;
    int channel_ = -1;        // platform mixing channel, kept for the source's life
    float sentVolume_ = -1.f; // last volume given to the channel
};

namespace AudioListener {
/// The global volume (0 .. 1) applied to every source that does not ignore it.
float volume();
/// Clamped to 0 .. 1.
void SetVolume(float v);
} // namespace AudioListener

/// The platform side of audio. The headless platform uses none (silent).
class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    /// Starts `clip` on a channel (reusing `channel` when >= 0) and returns the channel, or -1.
    /// A channel returned here stays reserved for its caller until Release.
    virtual int Play(AudioClip& clip, float volume, float pitch, bool loop, int channel) = 0;
    virtual void Stop(int channel) = 0;
    /// Volume 0 .. 1 of a sounding channel.
    virtual void SetVolume(int channel, float volume) = 0;
    virtual bool IsPlaying(int channel) const = 0;
    /// Stops the channel and gives it back (its source is gone).
    virtual void Release(int channel) { Stop(channel); }
    /// Holds every sounding channel where it is (the application is paused), or lets them go on.
    virtual void SetPaused(bool /*paused*/) {}
};
/// Installs the device sources play through (nullptr: silent).
void SetAudioDevice(AudioDevice* device);
AudioDevice* GetAudioDevice();

} // namespace engine
