#pragma once
// Audio through SDL2_mixer: every source gets a mixing channel of its own for its whole life,
// so one source never stops or reports another's sound. Clips are converted to the device's
// format on first play. Internal to the SDL backend.

#include "engine/audio/AudioSource.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    /// Opens the sound device. False (with the reason) when there is none; then nothing sounds.
    bool Open(std::string& error);
    void Close();

    int Play(AudioClip& clip, float volume, float pitch, bool loop, int channel) override;
    void Stop(int channel) override;
    void SetVolume(int channel, float volume) override;
    bool IsPlaying(int channel) const override;
    void Release(int channel) override;

    /// Pauses or resumes every channel (the app went to the background or came back).
    void SetPaused(bool paused) override;

    /// Channels handed out and not released.
    int channelsInUse() const;

private:
    struct Converted {
        Mix_Chunk* chunk = nullptr;
        std::vector<std::uint8_t> bytes; // the chunk points into these
        const float* source = nullptr;   // the samples it was made from, to notice replacement
        std::size_t sourceSize = 0;
    };
    Mix_Chunk* ChunkFor(AudioClip& clip);
    int ReserveChannel();

    bool open_ = false;
    int frequency_ = 44100, channels_ = 2;
    Uint16 format_ = AUDIO_S16SYS;
    std::vector<bool> reserved_;
    std::unordered_map<const AudioClip*, Converted> converted_;
};

} // namespace engine
