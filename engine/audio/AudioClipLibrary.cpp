/*
 * Holds clips by name for the whole process and renders deferred ones on demand. CreateDeferred
 * stores a length and a render function; EnsureSamples later runs that function once, after which
 * the real samples give the length.
 */
#include "engine/audio/AudioClip.h"

#include "engine/core/Log.h"

#include <cmath>
#include <map>
#include <memory>

namespace engine {

void AudioClip::EnsureSamples() {
    if (!deferredRender) return;
    // Taken out and cleared before it runs, so a nested EnsureSamples call returns at once.
    auto render = std::move(deferredRender);
    deferredRender = nullptr;
    samples.clear();
    render(samples);
    if (samples.size() != deferredSampleCount)
        Log::Warning("audio", "clip " + name + " rendered " + std::to_string(samples.size()) +
                                  " samples, declared " + std::to_string(deferredSampleCount));
    deferredSampleCount = 0;
}

namespace AudioClipLibrary {
namespace {
// Clips sit behind unique_ptr, so their addresses stay fixed while the map grows.
std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& All() {
    static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> all;
    return all;
}
} // namespace

// An existing clip is reused in place, which keeps pointers to it valid.
AudioClip& Create(std::string_view name) {
    auto& slot = All()[std::string(name)];
    if (!slot) slot = std::make_unique<AudioClip>();
    slot->name = std::string(name);
    slot->deferredRender = nullptr;
    slot->deferredSampleCount = 0;
    return *slot;
}

AudioClip& CreateDeferred(std::string_view name, float seconds,
                          std::function<void(std::vector<float>&)> render) {
    AudioClip& clip = Create(name);
    clip.samples.clear();
    // Negative seconds count as 0; 1.5 seconds declare 66150 samples.
    clip.deferredSampleCount =
        static_cast<std::size_t>(std::lround(std::max(0.f, seconds) * AudioClip::kSampleRate));
    clip.deferredRender = std::move(render);
    return clip;
}

AudioClip* Find(std::string_view name) {
    auto it = All().find(name);
    return it == All().end() ? nullptr : it->second.get();
}
} // namespace AudioClipLibrary

} // namespace engine
