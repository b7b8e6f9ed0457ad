#pragma once
// A sound as mono 32-bit float samples at 44.1 kHz, synthesised by the game at start-up.
// Clips are owned by the AudioClipLibrary and live for the process. A long clip (music) may be
// deferred: it declares its length and is rendered the first time a sounding device needs its
// samples, so headless runs never pay for it.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<float> samples; // -1 .. 1
    /// Fills `samples` on first use when set; cleared once it has run.
    std::function<void(std::vector<float>&)> deferredRender;
    std::size_t deferredSampleCount = 0; // the length a deferred clip will have
    void* backendData = nullptr;         // the platform's copy, made on first play

    /// Seconds of sound (known before a deferred clip is rendered).
    float length() const {
        std::size_t n = deferredRender ? deferredSampleCount : samples.size();
        return static_cast<float>(n) / kSampleRate;
    }
    /// Renders a deferred clip now (no-op otherwise).
    void EnsureSamples();
};

namespace AudioClipLibrary {
/// Creates (or replaces) the named clip and returns it.
AudioClip& Create(std::string_view name);
/// Creates (or replaces) a clip of `seconds` whose samples `render` fills on first use.
AudioClip& CreateDeferred(std::string_view name, float seconds,
                          std::function<void(std::vector<float>&)> render);
AudioClip* Find(std::string_view name);
} // namespace AudioClipLibrary

} // namespace engine
