// Audio sources: playing state follows game time with or without a device, the global
// listener volume scales every source but music that ignores it, and a sounding device gets
// volume changes, restarts on the same channel and the channel back when the source goes.
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/Scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

using namespace engine;

namespace {

/// Records what sources ask of a sound device.
class FakeDevice : public AudioDevice {
public:
    // Volume holds the last value asked for, whether it came with Play or through SetVolume. The
    // starts count tells a restart from a sound that simply kept playing.
    struct Channel {
        float volume = 0.f;
        bool loop = false, playing = false;
        int starts = 0;
    };
    std::map<int, Channel> channels;
    int released = 0;

    // A negative channel asks for a new one, numbered from 0 upwards. Any other number is started
    // again in place, which is how a restart shows as a second start and not as a second entry.
    int Play(AudioClip&, float volume, float, bool loop, int channel) override {
        if (channel < 0) channel = next_++;
        Channel& c = channels[channel];
        c.volume = volume;
        c.loop = loop;
        c.playing = true;
        ++c.starts;
        return channel;
    }
    void Stop(int channel) override { channels[channel].playing = false; }
    void SetVolume(int channel, float volume) override { channels[channel].volume = volume; }
    // Unlike Stop and SetVolume, which would create a missing entry through operator[], this
    // throws for a channel that was released or never started.
    bool IsPlaying(int channel) const override { return channels.at(channel).playing; }
    void Release(int channel) override {
        channels.erase(channel);
        ++released;
    }

private:
    int next_ = 0;
};

struct Audio : ::testing::Test {
    Scene scene{"audio", 1};
    AudioClip& clip = AudioClipLibrary::Create("test/half-second");
    AudioSource& source = scene.CreateGameObject("effect").AddComponent<AudioSource>();
    AudioSource& music = scene.CreateGameObject("music").AddComponent<AudioSource>();

    void SetUp() override {
        // Half a second of samples: a one-shot is still playing at 0.4 s and over at 0.6 s.
        clip.samples.assign(AudioClip::kSampleRate / 2, 0.1f);
        source.clip = &clip;
        music.clip = &clip;
        music.loop = true;
        music.ignoreListenerVolume = true;
        AudioListener::SetVolume(1.f);
    }
    // The device and the listener volume are global, so both are put back for the next test. This
    // runs before the fixture's scene is destroyed, so the sources no longer have a device set
    // when they go.
    void TearDown() override {
        SetAudioDevice(nullptr);
        AudioListener::SetVolume(1.f);
    }
    // Adding 0.5 rounds to the nearest whole frame, so a product just under 24 for 0.4 s still
    // gives 24 ticks, and 1/60 s gives one.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.f + 0.5f); ++i)
            scene.Tick(1.f / 60.f);
    }
};

TEST_F(Audio, PlayingLastsTheClipOrUntilStopWhenLooping) {
    source.Play();
    music.Play();
    Run(0.4f);
    EXPECT_TRUE(source.isPlaying());
    Run(0.2f);
    EXPECT_FALSE(source.isPlaying());
    EXPECT_TRUE(music.isPlaying());
    music.Stop();
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(Audio, PlayStartsAgainFromTheBeginning) {
    source.Play();
    Run(0.4f);
    source.Play();
    Run(0.4f);
    EXPECT_TRUE(source.isPlaying()); // 0.8 s after the first start, 0.4 s after the second
    EXPECT_EQ(source.playCount(), 2);
}

TEST_F(Audio, ListenerVolumeMutesEffectsButNotMusic) {
    source.volume = 0.8f;
    music.volume = 0.5f;
    AudioListener::SetVolume(0.f);
    EXPECT_EQ(source.EffectiveVolume(), 0.f);
    EXPECT_EQ(music.EffectiveVolume(), 0.5f);
    AudioListener::SetVolume(1.f);
    EXPECT_FLOAT_EQ(source.EffectiveVolume(), 0.8f);
    music.mute = true;
    EXPECT_EQ(music.EffectiveVolume(), 0.f);
}

TEST_F(Audio, OutOfRangeVolumesAreClamped) {
    // NaN compares false with everything, so a clamp made of plain comparisons can let it through;
    // here it has to come out as silence.
    const float cases[][2] = {{-1.f, 0.f}, {2.f, 1.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f}};
    for (const auto& c : cases) {
        source.volume = c[0];
        EXPECT_EQ(source.EffectiveVolume(), c[1]) << c[0];
        AudioListener::SetVolume(c[0]);
        EXPECT_EQ(AudioListener::volume(), c[1]) << c[0];
        // Full volume again before the next row: the first row leaves the listener at 0, which
        // would scale the second row's source to 0 instead of 1.
        AudioListener::SetVolume(1.f);
    }
}

TEST_F(Audio, ADeviceHearsVolumeChangesRestartsAndRelease) {
    FakeDevice device;
    SetAudioDevice(&device);
    source.volume = 0.6f;
    source.Play();
    ASSERT_EQ(device.channels.size(), 1u);
    // A reference into the map stays valid while other channels come and go, but not after its own
    // is released, so it isn't used past the Destroy below.
    FakeDevice::Channel& ch = device.channels.begin()->second;
    EXPECT_FLOAT_EQ(ch.volume, 0.6f);

    AudioListener::SetVolume(0.5f); // the settings screen switching sound down
    // A source passes a changed listener volume on as the scene ticks, so one frame is enough: 0.6
    // * 0.5 = 0.3.
    Run(1.f / 60.f);
    EXPECT_FLOAT_EQ(ch.volume, 0.3f);

    source.Play();
    EXPECT_EQ(device.channels.size(), 1u); // the same channel, started again
    EXPECT_EQ(ch.starts, 2);

    scene.Destroy(source.gameObject());
    Run(1.f / 60.f);
    EXPECT_EQ(device.released, 1);
    EXPECT_TRUE(device.channels.empty());
}

} // namespace
