// Placeholder until audio lands: sources keep their state, nothing sounds.
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleSystem.h"

#include <map>
#include <memory>

namespace engine {

namespace AudioClipLibrary {
// The map owns the clips through pointers, so a reference from Create stays good when more names
// are added.
static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& All() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> all;
    return all;
}
// A known name gives back the existing clip with its samples untouched.
AudioClip& Create(std::string_view name) {
    auto& slot = All()[std::string(name)];
    if (!slot) slot = std::make_unique<AudioClip>();
    slot->name = std::string(name);
    return *slot;
}
AudioClip* Find(std::string_view name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.get();
}
} // namespace AudioClipLibrary

namespace {
float listenerVolume = 1.f;
AudioDevice* device = nullptr;
} // namespace
namespace AudioListener {
float volume() { return listenerVolume; }
void SetVolume(float v) { listenerVolume = v; }
} // namespace AudioListener
void SetAudioDevice(AudioDevice* d) { device = d; }
AudioDevice* GetAudioDevice() { return device; }

// Counts and stamps the time even without a clip; isPlaying tests the clip itself.
void AudioSource::Play() {
    ++playCount_;
    startedAt_ = scene().clock().time;
}
// Game time is not negative, so -1 can mark a stopped source.
void AudioSource::Stop() { startedAt_ = -1; }
// A 2 second clip started at time 10 is playing at 11.5 and no longer at 12. A looping one plays
// until Stop.
bool AudioSource::isPlaying() const {
    if (startedAt_ < 0 || !clip) return false;
    return loop || scene().clock().time - startedAt_ < clip->length();
}
// Volume 0.5 with listener volume 0.4 gives 0.2, or 0.5 when the source ignores the listener. Mute
// wins over both.
float AudioSource::EffectiveVolume() const {
    return mute ? 0.f : volume * (ignoreListenerVolume ? 1.f : listenerVolume);
}
void AudioSource::Awake() {
    if (playOnAwake) Play();
}
void AudioSource::OnDisable() { Stop(); }

// Play and Stop only switch this flag, which alone is enough to make IsAlive true.
void ParticleSystem::Play() { emitting_ = true; }
// The argument is ignored, so particles already counted keep IsAlive true until Clear.
void ParticleSystem::Stop(bool) { emitting_ = false; }
void ParticleSystem::Clear() { count_ = 0; }
bool ParticleSystem::IsAlive() const { return emitting_ || count_ > 0; }
void ParticleSystem::Awake() {}
void ParticleSystem::Update() {}
void ParticleSystem::OnDisable() {}
void ParticleSystem::Emit(int) {}

} // namespace engine
