/*
 * Plays clips on mixer channels that callers own by number. Play takes the caller's channel or
 * reserves one, fetches the clip's converted chunk from a cache, and returns the number for the
 * caller to pass back to later calls until Release. The reservation table is as long as the
 * mixer's channel list, and its size is the bounds check for channel arguments. Open must succeed
 * before anything sounds, and Close stops playback before it frees the sample memory.
 */
#include "engine/backend/sdl/SdlAudioDevice.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {

namespace {
// Channels start at 32 and double on demand: 64, 128, then the limit of 256.
constexpr int kInitialChannels = 32;
constexpr int kMaxChannels = 256;
} // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& error) {
    if (open_) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // On failure the audio subsystem is shut down again, so a later Open starts from the same
    // state.
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 1024) != 0) {
        error = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    int channels = 0;
    // The device's actual format is read back because ChunkFor converts to these values, not to
    // the ones requested above.
    Mix_QuerySpec(&frequency_, &format_, &channels);
    channels_ = std::max(1, channels);
    Mix_AllocateChannels(kInitialChannels);
    reserved_.assign(kInitialChannels, false);
    open_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (!open_) return;
    // Channels read straight from the chunks, so they must be halted before the loop frees them.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : converted_) {
        // A quick-loaded chunk does not own its samples, so this frees only the header; the bytes
        // go with converted_.clear() below.
        if (c.chunk) Mix_FreeChunk(c.chunk);
        const_cast<AudioClip*>(clip)->backendData = nullptr;
    }
    converted_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    open_ = false;
}

void SdlAudioDevice::SetPaused(bool paused) {
    if (!open_) return;
    if (paused)
        Mix_Pause(-1);
    else
        Mix_Resume(-1);
}

// Returns the clip's chunk in device format, converting on first use or when the sample pointer or
// length differs from the one recorded. Returns null for an empty clip or a failed conversion.
Mix_Chunk* SdlAudioDevice::ChunkFor(AudioClip& clip) {
    Converted& c = converted_[&clip];
    if (c.chunk && c.source == clip.samples.data() && c.sourceSize == clip.samples.size()) return c.chunk;
    if (c.chunk) {
        // The clip's samples were replaced: its channels must let go of the old chunk first.
        for (int ch = 0; ch < static_cast<int>(reserved_.size()); ++ch)
            if (Mix_GetChunk(ch) == c.chunk) Mix_HaltChannel(ch);
        Mix_FreeChunk(c.chunk);
        c.chunk = nullptr;
    }
    if (clip.samples.empty()) return nullptr;

    // Mono float at 44.1 kHz -> the device's rate, format and channel count.
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, 1, AudioClip::kSampleRate, format_,
                          static_cast<Uint8>(channels_), frequency_) < 0) {
        Log::Warning("audio", std::string("cannot convert clip ") + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    const std::size_t inBytes = clip.samples.size() * sizeof(float);
    // SDL converts in place and intermediate steps can be larger than the input, so the buffer
    // gets len_mult times the input size. For example, 1000 mono float samples take 4000 bytes
    // before that factor.
    c.bytes.assign(inBytes * static_cast<std::size_t>(std::max(1, cvt.len_mult)), 0);
    std::memcpy(c.bytes.data(), clip.samples.data(), inBytes);
    cvt.buf = c.bytes.data();
    cvt.len = static_cast<int>(inBytes);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
        Log::Warning("audio", std::string("cannot convert clip ") + clip.name + ": " + SDL_GetError());
        return nullptr;
    }
    // The converted length can differ from both the input length and the buffer size, so playback
    // must use len_cvt or it would run into leftover bytes.
    const auto outBytes = static_cast<Uint32>(cvt.needed ? cvt.len_cvt : cvt.len);
    // The mixer keeps this pointer without copying, so c.bytes must not be resized or freed while
    // the chunk is in use.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), outBytes);
    c.source = clip.samples.data();
    c.sourceSize = clip.samples.size();
    clip.backendData = c.chunk;
    return c.chunk;
}

// Hands out the lowest free channel. When all are taken it doubles the pool and returns the first
// new one, so growing from 32 to 64 returns 32. Returns -1 once 256 are reserved.
int SdlAudioDevice::ReserveChannel() {
    for (std::size_t i = 0; i < reserved_.size(); ++i)
        if (!reserved_[i]) {
            reserved_[i] = true;
            return static_cast<int>(i);
        }
    if (static_cast<int>(reserved_.size()) >= kMaxChannels) return -1;
    int grown = std::min(kMaxChannels, static_cast<int>(reserved_.size()) * 2);
    Mix_AllocateChannels(grown);
    std::size_t first = reserved_.size();
    reserved_.resize(static_cast<std::size_t>(grown), false);
    reserved_[first] = true;
    return static_cast<int>(first);
}

// Callers must keep the returned number, since an invalid or unreserved channel is replaced by a
// new one. If the clip yields no chunk, the reserved channel is still returned so that the caller
// can release it.
int SdlAudioDevice::Play(AudioClip& clip, float volume, float /*pitch*/, bool loop, int channel) {
    if (!open_) return channel;
    if (channel < 0 || channel >= static_cast<int>(reserved_.size()) ||
        !reserved_[static_cast<std::size_t>(channel)]) {
        channel = ReserveChannel();
        if (channel < 0) {
            Log::Warning("audio", "out of mixing channels; " + clip.name + " stays silent");
            return -1;
        }
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return channel;
    // Set before playback starts, so the first samples do not sound at the channel's previous
    // volume.
    SetVolume(channel, volume);
    // For the mixer, -1 repeats without end and 0 plays once.
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0)
        Log::Warning("audio", std::string("cannot play ") + clip.name + ": " + Mix_GetError());
    return channel;
}

void SdlAudioDevice::Stop(int channel) {
    if (open_ && channel >= 0 && channel < static_cast<int>(reserved_.size())) Mix_HaltChannel(channel);
}

void SdlAudioDevice::SetVolume(int channel, float volume) {
    if (!open_ || channel < 0 || channel >= static_cast<int>(reserved_.size())) return;
    // A NaN would pass through clamp unchanged, so non-finite volumes become silence. A volume of
    // 0.5 maps to 64 of the mixer's 128.
    float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

bool SdlAudioDevice::IsPlaying(int channel) const {
    return open_ && channel >= 0 && channel < static_cast<int>(reserved_.size()) && Mix_Playing(channel) != 0;
}

void SdlAudioDevice::Release(int channel) {
    if (channel < 0 || channel >= static_cast<int>(reserved_.size())) return;
    // Stopped before it is freed, so the next owner does not inherit a playing sound.
    Stop(channel);
    reserved_[static_cast<std::size_t>(channel)] = false;
}

int SdlAudioDevice::channelsInUse() const {
    return static_cast<int>(std::count(reserved_.begin(), reserved_.end(), true));
}

} // namespace engine
