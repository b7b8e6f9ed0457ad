// The synthesised sounds: every clip the game names exists, is audible without clipping, and
// starts and ends quietly (no click); the music loop is as long as announced and wraps
// around without a jump.
#include "app/art/SoundBank.h"

#include "engine/audio/AudioClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

using namespace engine;

namespace {

struct Level {
    float peak = 0.f, rms = 0.f;
    bool finite = true;
};

Level Measure(const std::vector<float>& s) {
    Level l;
    double sum = 0;
    for (float x : s) {
        l.finite = l.finite && std::isfinite(x);
        l.peak = std::max(l.peak, std::fabs(x));
        sum += static_cast<double>(x) * x;
    }
    l.rms = s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / static_cast<double>(s.size())));
    return l;
}

TEST(SoundBank, EveryEffectIsAudibleShortAndClean) {
    app::SoundBank::Load();
    for (std::string_view name : app::SoundBank::kAll) {
        if (name == app::SoundBank::kMusic) continue;
        AudioClip* clip = AudioClipLibrary::Find(name);
        ASSERT_NE(clip, nullptr) << name;
        clip->EnsureSamples();
        ASSERT_FALSE(clip->samples.empty()) << name;
        EXPECT_LE(clip->length(), 2.5f) << name;
        const Level l = Measure(clip->samples);
        EXPECT_TRUE(l.finite) << name;
        EXPECT_LE(l.peak, 1.f) << name;
        EXPECT_GE(l.peak, 0.2f) << name;
        EXPECT_LT(std::fabs(clip->samples.front()), 0.05f) << name;
        EXPECT_LT(std::fabs(clip->samples.back()), 0.02f) << name;
    }
}

TEST(SoundBank, MusicIsDeferredThenLoopsSeamlessly) {
    app::SoundBank::Load();
    AudioClip* music = AudioClipLibrary::Find(app::SoundBank::kMusic);
    ASSERT_NE(music, nullptr);
    EXPECT_FLOAT_EQ(music->length(), app::SoundBank::kMusicSeconds);
    music->EnsureSamples();
    const std::vector<float>& s = music->samples;
    ASSERT_EQ(s.size(), static_cast<std::size_t>(app::SoundBank::kMusicSeconds * AudioClip::kSampleRate));
    const Level l = Measure(s);
    EXPECT_TRUE(l.finite);
    EXPECT_LE(l.peak, 1.f);
    EXPECT_GT(l.rms, 0.03f); // background music, not silence
    // The step from the last sample to the first is no bigger than steps inside the loop.
    float largestStep = 0.f;
    for (std::size_t i = 1; i < s.size(); ++i)
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
    EXPECT_LE(std::fabs(s.front() - s.back()), largestStep * 0.5f + 1e-4f);
}

} // namespace
