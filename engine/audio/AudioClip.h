#pragma once
// A sound as mono 32-bit float samples at 44.1 kHz, synthesised by the game at start-up.
// Clips are owned by the AudioClipLibrary and live for the process.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AudioClip {
    static constexpr int kSampleRate = 44100;
    std::string name;
    std::vector<float> samples;
    float length() const { return static_cast<float>(samples.size()) / kSampleRate; }
    void* backendData = nullptr; // the platform's copy, made on first play
};

namespace AudioClipLibrary {
/// Creates (or replaces) the named clip and returns it.
AudioClip& Create(std::string_view name);
AudioClip* Find(std::string_view name);
} // namespace AudioClipLibrary

} // namespace engine
