/*
 * Keeps playback state by game time and mirrors it to a device if one is installed. Play notes the
 * clock and gets a channel, Update forwards changed loudness to it, and the destructor releases
 * it.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"

#include <cmath>

namespace engine {

namespace {
float listenerVolume = 1.f;
AudioDevice* device = nullptr;
} // namespace

namespace AudioListener {
float volume() {
    return listenerVolume;
}
void SetVolume(float v) {
    // NaN would survive a clamp made of comparisons, so every non-finite value becomes silence.
    listenerVolume = std::isfinite(v) ? Mathf::Clamp01(v) : 0.f;
}
} // namespace AudioListener

void SetAudioDevice(AudioDevice* d) {
    device = d;
}
AudioDevice* GetAudioDevice() {
    return device;
}

// Members not listed take their defaults, so the copy has no channel and cannot release the
// original's.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other), clip(other.clip), volume(other.volume), pitch(other.pitch), loop(other.loop),
      playOnAwake(other.playOnAwake), ignoreListenerVolume(other.ignoreListenerVolume), mute(other.mute) {}

AudioSource::~AudioSource() {
    if (channel_ >= 0 && device) device->Release(channel_);
}

void AudioSource::Play() {
    ++playCount_;
    if (!clip) return;
    startedAt_ = scene().clock().time;
    if (!device) return;
    // Comes after the device check, so a silent run never renders a deferred clip.
    clip->EnsureSamples();
    sentVolume_ = EffectiveVolume();
    channel_ = device->Play(*clip, sentVolume_, pitch, loop, channel_);
}

void AudioSource::Stop() {
    startedAt_ = -1;
    // channel_ is kept so that the next Play can offer it for reuse.
    if (device && channel_ >= 0) device->Stop(channel_);
}

bool AudioSource::isPlaying() const {
    if (startedAt_ < 0 || !clip) return false;
    return loop || scene().clock().time - startedAt_ < static_cast<double>(clip->length());
}

float AudioSource::EffectiveVolume() const {
    if (mute) return 0.f;
    float v = std::isfinite(volume) ? Mathf::Clamp01(volume) : 0.f;
    return v * (ignoreListenerVolume ? 1.f : listenerVolume);
}

void AudioSource::Awake() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::Update() {
    if (!device || channel_ < 0 || startedAt_ < 0) return;
    float v = EffectiveVolume();
    // Calls the device only when the loudness differs from what it was last given.
    if (v != sentVolume_) {
        sentVolume_ = v;
        device->SetVolume(channel_, v);
    }
}

} // namespace engine
